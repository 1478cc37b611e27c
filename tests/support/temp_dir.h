#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A fresh directory under the system's temporary folder, removed with all it holds.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  private:
    std::string path_;
};

// Makes the folder at a UTF-8 path.
void makeFolder(const std::string& path);

std::vector<std::uint8_t> readFileBytes(const std::string& path);
bool fileExists(const std::string& path);

// The names in a folder, each with what its file holds.
std::map<std::string, std::string> folderFiles(const std::string& folder);
