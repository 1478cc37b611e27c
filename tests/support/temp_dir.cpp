/*
 * Gives each test a folder of its own and the means to fill and inspect it. Callers pass and
 * receive paths as UTF-8 strings; pathOf turns them into filesystem paths at each call. The
 * constructor makes the folder and the destructor removes it, so files in it last only as long as
 * the TempDir.
 */
#include "temp_dir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Paths in the tests are UTF-8, as the programs take them on Windows and as they are on a
// UTF-8 system elsewhere.
fs::path pathOf(const std::string& utf8) {
    // A char8_t string is read as UTF-8 on every platform, where a plain char string would be
    // taken in the native narrow encoding.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string randomName() {
    static std::mt19937_64 generator = [] {
        std::random_device seed;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // The clock is mixed in because the standard lets random_device repeat its values from run
        // to run.
        return std::mt19937_64(seed() ^ std::uint64_t(now));
    }();
    return "agat-test-" + std::to_string(generator());
}

}  // namespace

TempDir::TempDir() {
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / randomName();
        std::error_code error;
        // False also means that the name was already there, so a folder made by someone else is
        // never adopted, nor removed later.
        if (fs::create_directory(candidate, error)) {
            const std::u8string utf8 = candidate.u8string();
            path_.assign(utf8.begin(), utf8.end());
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken away the folder's permissions, which would block the removal. Failures
    // go to the error code, as a destructor must not throw.
    fs::permissions(pathOf(path_), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(pathOf(path_), ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string target = file(name);
    std::ofstream out(pathOf(target), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + target);
    return target;
}

void makeFolder(const std::string& path) {
    fs::create_directory(pathOf(path));
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(pathOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) {
    std::error_code error;
    // The link itself is examined, so a symbolic link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(pathOf(path), error));
}

std::map<std::string, std::string> folderFiles(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(pathOf(folder))) {
        const std::u8string name8 = entry.path().filename().u8string();
        const std::string name(name8.begin(), name8.end());
        const std::vector<std::uint8_t> bytes = readFileBytes(folder + "/" + name);
        found[name] = std::string(bytes.begin(), bytes.end());
    }
    return found;
}
