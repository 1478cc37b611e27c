#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_lookup.h"
#include "volume_change.h"
#include "volume_words.h"

class ProgressBar;
struct ToolContext;

// The volume of an image a command is at, as its messages name it: "IMAGE", or
// "IMAGE part N" when the image holds two volumes and the command is one that goes over
// both, also when --part names the one it is at.
struct VolumeAt {
    const std::string& image;
    unsigned part;
    bool oneOfTwo;
    std::string shortness;  // what is wrong with a volume read though short; empty if whole
    std::string subject() const;
};

// What a check does with a volume cut so short that it cannot be read at all (before the
// end of its table of contents): `at.shortness` says how short, and the cut is a finding
// like any other.
using CutVisit = std::function<void(const VolumeAt& at)>;

// Opens each volume of each image for reading and hands it to `visit`, which gives whether
// all went well with it: the volume --part names, or without it the first, or with
// `everyVolume` each one the image holds. An image that cannot be opened or turns out
// damaged is reported, and the others are still visited; `progress`, when given, shows the
// images done; with `cut` given, a volume cut short is visited as far as it goes, and one
// too short for that handed to `cut`. Gives the exit status.
int forEachVolume(ToolContext& tool, const std::vector<std::string>& images,
                  const CommandLine& line, bool everyVolume,
                  const std::function<bool(const VolumeAt& at, Volume& volume)>& visit,
                  ProgressBar* progress = nullptr, const CutVisit& cut = {});
// Volume `part` of the image at `image` opened for reading, held as a reader while `visit`
// reads it, as forEachVolume opens each; false when it could not be opened (reported) or
// `visit` says so.
bool readVolume(ToolContext& tool, const std::string& image, unsigned part,
                const std::function<bool(const VolumeAt& at, Volume& volume)>& visit);
// Volume `part` of the image at `path` for reading and writing, held exclusively until it is
// closed; nothing, the reason reported, when it cannot be had.
std::optional<Volume> openVolumeForWriting(ToolContext& tool, const std::string& path,
                                           unsigned part);
// Volume `part` of the image at `path` opened for writing and handed to `write`, which gives
// the exit status, whatever the scan's verdict (for what every volume takes, a repair that
// marks sectors in use); then closed as changeVolume closes it.
int writeVolume(ToolContext& tool, const std::string& path, unsigned part,
                const std::function<int(Volume& volume)>& write);
// Volume `part` of the image at `path` opened for writing and its change handed to `change`,
// which gives the exit status; then closed, with its last barrier and a checked close. A
// volume the scan does not find writable is refused, nothing written. A fault of the image
// on the way is reported against it and ends with EXIT_REFUSED.
int changeVolume(ToolContext& tool, const std::string& path, unsigned part,
                 const std::function<int(VolumeChange& change)>& change);
// Names the break of the volume's catalog chain (see Volume::catalogBreak) against the
// volume, once, after a reader has given what came before it; false when there is one.
bool noCatalogBreak(ToolContext& tool, const VolumeAt& at, const Volume& volume);
// Reports what kept names from being found; false when there was anything.
bool reportProblems(ToolContext& tool, const std::string& subject, const Lookup& lookup);
// The volume a name is looked up on: the image's path and the part of it the command works
// on, so that a name it lacks can be looked for on the image's other volume.
struct VolumePlace {
    const std::string& image;
    unsigned part;
};
// What the name (as typed) stands for on the volume at `place`; a name found nowhere there
// is looked for on the image's other volume, if it has one, and the problem says so when
// that volume has it (see noteOtherVolume).
Lookup findOn(ToolContext& tool, Volume& volume, const VolumePlace& place, const std::string& name,
              const NameQuery& query);
// The files the names (as typed) stand for, name after name, each found as findOn finds it;
// what kept any from being found is reported against `subject`, and `allFound` is then
// cleared.
std::vector<StoredFile> findNamed(ToolContext& tool, Volume& volume, const VolumePlace& place,
                                  std::span<const std::string> names, const NameQuery& query,
                                  const std::string& subject, bool& allFound);
