#pragma once

#include <string>
#include <vector>

class VolumeUsage;
struct Vtoc;

// What is wrong with a volume, one line a finding, naming the entry and the sector (names
// in code page 866): sectors a file uses that the map calls free, sectors used twice,
// sectors the map holds in use that nothing uses (track 0, the boot track, aside), chains
// of catalog sectors or lists that loop, leave the volume or run past the end of the
// image (an entry whose list is missing among them), later parts of a split text whose part 0
// is not there. Nothing is written.
std::vector<std::string> findDamage(const Vtoc& vtoc, const VolumeUsage& usage);
