#pragma once

#include <string>

// The name an image's files go under when they are taken out together (a folder of their
// own, an archive): the image file's name without its folders and its last extension,
// "demo" for "disks/demo.dsk"; "_" when nothing is left.
std::string imageStem(const std::string& path);
