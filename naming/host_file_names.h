#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "host_encoding.h"

// The host file name of an Agat name, in the host's encoding: one name inside the folder
// whatever the Agat name holds, and one that Windows takes as it is on every platform, so
// that the files travel. A character Windows refuses, DEL, and the blanks and dots at the
// end, which Windows drops, become "_"; a device's name (CON, LPT1, ...) gets "_" after
// it; an empty name is "_".
std::string safeFileName(const HostEncoding& encoding, std::span<const std::uint8_t> agatName);

// File names made unique within one folder, without regard to case, as a case-blind file
// system sees them: a second LETTER becomes LETTER~2.
class UniqueNames {
  public:
    std::string claim(const std::string& name);

  private:
    std::set<std::string> taken_;
};

// The host file names of the Agat names of one folder's files, in turn: safeFileName made
// unique within the folder by UniqueNames.
class FileNamesInFolder {
  public:
    explicit FileNamesInFolder(const HostEncoding& encoding) : encoding_(encoding) {}
    std::string of(std::span<const std::uint8_t> agatName) {
        return unique_.claim(safeFileName(encoding_, agatName));
    }

  private:
    HostEncoding encoding_;  // a copy: one flag, and no reference to outlive
    UniqueNames unique_;
};

// The name an image's files go under when they are taken out together (a folder of their
// own, an archive): the image file's name without its folders and its last extension,
// "demo" for "disks/demo.dsk"; "_" when nothing is left.
std::string imageStem(const std::string& path);

// A name or title of the image for a listing, so that no byte of an image can steer the
// terminal: in UTF-8 each control code (0x00-0x1F, 0x7F) is its Unicode control picture,
// U+2400 + code (U+2421 for 0x7F); in code page 866 BEL, LF and CR, the control codes an
// Agat name can hold, are "?".
std::string shownName(const HostEncoding& encoding, std::string_view cp866Name);
