// The host layer on Windows: files by handle through the wide-character calls, so that any
// path the command line can carry opens; positioned 64-bit transfers; the system's own
// error numbers (2 file not found, 3 path not found, 5 access denied are Windows' codes
// already); "\", "/" and the drive's ":" as path separators.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console_window.h"
#include "file_patterns.h"
#include "hold_range.h"
#include "host_file.h"
#include "host_locale.h"
#include "host_paths.h"
#include "standard_input.h"
#include "standard_output.h"
#include "utf8.h"
#include "windows_file_names.h"

namespace {

// One transfer moves at most this much, so that its length fits a DWORD.
constexpr std::size_t LARGEST_TRANSFER = 1u << 30;

std::wstring widePath(const std::string& path) {
    const std::u16string wide = utf8::toUtf16(path);
    return std::wstring(wide.begin(), wide.end());
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t openFile(const std::string& path, DWORD disposition, int& error,
                       DWORD access = GENERIC_READ | GENERIC_WRITE) {
    const HANDLE file = CreateFileW(widePath(path).c_str(), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? int(GetLastError()) : 0;
    return reinterpret_cast<std::intptr_t>(file);
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = DWORD(offset & 0xFFFFFFFF);
    position.OffsetHigh = DWORD(offset >> 32);
    return position;
}

// Repeats a positioned transfer until the block has moved whole, the file ends or an error
// stops it, whose number `error` receives. A write that moves nothing without an error has
// found no room.
template <typename Transfer>
std::size_t transferWhole(std::uint64_t offset, std::size_t size, Transfer transfer, int& error) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED position = at(offset + done);
        DWORD moved = 0;
        const DWORD asked = DWORD(std::min(size - done, LARGEST_TRANSFER));
        if (!transfer(done, asked, &moved, &position)) {
            error = int(GetLastError());
            break;
        }
        if (moved == 0) {
            error = ERROR_DISK_FULL;
            break;
        }
        done += moved;
    }
    return done;
}

// Reads from the handle's position until the block is whole, the stream ends or an error
// stops it. A pipe whose writer has closed it ends with ERROR_BROKEN_PIPE, the console with
// a read of nothing (Ctrl+Z).
std::size_t readOnward(HANDLE handle, void* into, std::size_t size, bool& failed) {
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    failed = false;
    while (done < size) {
        DWORD moved = 0;
        const DWORD asked = DWORD(std::min(size - done, LARGEST_TRANSFER));
        if (!ReadFile(handle, bytes + done, asked, &moved, nullptr)) {
            failed = GetLastError() != ERROR_BROKEN_PIPE;
            break;
        }
        if (moved == 0) break;
        done += moved;
    }
    return done;
}

// The last part of a path: all after its last separator.
std::string_view nameOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !isHostPathSeparator(path[start - 1])) --start;
    return path.substr(start);
}

bool holdsPattern(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// A name with * or ? in it is no file's on Windows but a pattern that matched none (see
// expandFilePattern): the error is the search's for it, no such file or no such folder,
// which says more than that the name is malformed; `error` for any other path.
int unmatchedPatternError(const std::string& path, int error) {
    if (!holdsPattern(nameOf(path))) return error;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(widePath(path).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);  // "." or "..", or a file made since: none is the path's
        return ERROR_FILE_NOT_FOUND;
    }
    const DWORD why = GetLastError();
    return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? int(why) : error;
}

}  // namespace

HostFile HostFile::openExisting(const std::string& path, int& error) {
    return HostFile(openFile(path, OPEN_EXISTING, error));
}

HostFile HostFile::openForReading(const std::string& path, int& error) {
    HostFile file(openFile(path, OPEN_EXISTING, error, GENERIC_READ));
    if (error == ERROR_INVALID_NAME) error = unmatchedPatternError(path, error);
    return file;
}

HostFile HostFile::createNew(const std::string& path, int& error) {
    return HostFile(openFile(path, CREATE_NEW, error));
}

HostFile HostFile::create(const std::string& path, int& error) {
    return HostFile(openFile(path, CREATE_ALWAYS, error));
}

// ERROR_LOCK_VIOLATION is another's lock; anything else says that this file system gives none.
HoldOutcome HostFile::tryHold(HoldKind kind) {
    OVERLAPPED range = at(HOLD_OFFSET);
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (kind == HoldKind::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(handleOf(handle_), flags, 0, DWORD(HOLD_LENGTH), 0, &range)) {
        return HoldOutcome::held;
    }
    return GetLastError() == ERROR_LOCK_VIOLATION ? HoldOutcome::heldByAnother
                                                  : HoldOutcome::unsupported;
}

void HostFile::release() {
    if (!isOpen()) return;
    OVERLAPPED range = at(HOLD_OFFSET);
    UnlockFileEx(handleOf(handle_), 0, DWORD(HOLD_LENGTH), 0, &range);
}

// A device or a share that keeps no cache of its own to flush says ERROR_INVALID_FUNCTION.
BarrierOutcome HostFile::sync(int& error) {
    error = 0;
    if (FlushFileBuffers(handleOf(handle_))) return BarrierOutcome::done;
    error = int(GetLastError());
    return error == ERROR_INVALID_FUNCTION ? BarrierOutcome::unsupported : BarrierOutcome::failed;
}

// The folder's entry for a new name lives in the folder, as on POSIX: its handle, opened as a
// folder is, takes a flush of its own on NTFS. A folder that cannot be opened or flushed (FAT,
// a share) is no failure of the file in it.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const HANDLE handle = CreateFileW(widePath(folder).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    FlushFileBuffers(handle);
    CloseHandle(handle);
}

bool HostFile::close(int& error) {
    error = 0;
    if (isOpen() && !CloseHandle(handleOf(std::exchange(handle_, NO_FILE)))) {
        error = int(GetLastError());
    }
    return error == 0;
}

std::uint64_t HostFile::length() const {
    LARGE_INTEGER size{};
    if (!isOpen() || !GetFileSizeEx(handleOf(handle_), &size) || size.QuadPart < 0) return 0;
    return std::uint64_t(size.QuadPart);
}

std::size_t HostFile::readAt(std::uint64_t offset, void* into, std::size_t size) const {
    auto* bytes = static_cast<char*>(into);
    int error = 0;  // the caller sees a read that stops short, whatever stopped it
    return transferWhole(
        offset, size,
        [&](std::size_t done, DWORD asked, DWORD* moved, OVERLAPPED* position) {
            return ReadFile(handleOf(handle_), bytes + done, asked, moved, position) != 0;
        },
        error);
}

HostFile::Shape HostFile::shape() const {
    // Only a file on a disk has a length; a pipe and a character device (the console, NUL)
    // are streams.
    const DWORD type = isOpen() ? GetFileType(handleOf(handle_)) : FILE_TYPE_UNKNOWN;
    return {type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR, length()};
}

std::size_t HostFile::readNext(void* into, std::size_t size, bool& failed) const {
    return readOnward(handleOf(handle_), into, size, failed);
}

void HostFile::stopWriting(const std::string&) {}

std::size_t HostFile::writeAt(std::uint64_t offset, const void* from, std::size_t size,
                              int& error) {
    const auto* bytes = static_cast<const char*>(from);
    return transferWhole(
        offset, size,
        [&](std::size_t done, DWORD asked, DWORD* moved, OVERLAPPED* position) {
            return WriteFile(handleOf(handle_), bytes + done, asked, moved, position) != 0;
        },
        error);
}

bool removeFile(const std::string& path) {
    return DeleteFileW(widePath(path).c_str()) != 0;
}

bool pathExists(const std::string& path) {
    return GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int pathTakenError() {
    return ERROR_FILE_EXISTS;
}

// A creation that finds the path taken says ERROR_FILE_EXISTS, a move ERROR_ALREADY_EXISTS.
bool isPathTaken(int error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Without MOVEFILE_REPLACE_EXISTING the system itself refuses a path that is taken, however
// late the file there appeared. The file must be closed: an open one is not moved. With
// MOVEFILE_WRITE_THROUGH the move is on the medium when the call returns.
bool moveFile(const std::string& from, const std::string& to, bool replace, int& error) {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), flags)) return true;
    error = int(GetLastError());
    return false;
}

namespace {

// The names in a folder that match a pattern, as the system's search gives them, "." and
// ".." left out.
std::vector<std::wstring> namesMatching(const std::string& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(widePath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Names in the order of a case-blind file system, the same whatever order the search gave
// (NTFS gives them sorted, FAT in the order they were made); names that differ in case
// alone, which a case-sensitive folder can hold, in the order of their code units.
bool listedBefore(const std::wstring& a, const std::wstring& b) {
    const auto compare = [&](bool ignoreCase) {
        return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()),
                                    ignoreCase ? TRUE : FALSE);
    };
    const int blind = compare(true);
    return blind == CSTR_EQUAL ? compare(false) == CSTR_LESS_THAN : blind == CSTR_LESS_THAN;
}

}  // namespace

std::vector<std::string> expandFilePattern(const std::string& argument) {
    const std::string_view name = nameOf(argument);
    if (!holdsPattern(name)) return {argument};
    std::vector<std::wstring> names = namesMatching(argument);
    if (names.empty()) return {argument};
    std::sort(names.begin(), names.end(), listedBefore);
    const std::string folder = argument.substr(0, argument.size() - name.size());
    std::vector<std::string> paths;
    for (const std::wstring& found : names) {
        paths.push_back(folder + utf8::fromUtf16(std::u16string(found.begin(), found.end())));
    }
    return paths;
}

std::string hostFileName(std::string name) {
    return windowsFileName(std::move(name));
}

unsigned long processId() {
    return GetCurrentProcessId();
}

int hostOpenErrorCode(int error, const std::string&) {
    return error;
}

bool isHostPathSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

namespace {

// A console on the oldest systems takes no more characters than this in one call.
constexpr std::size_t CONSOLE_PIECE = 1 << 13;

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

HANDLE standardHandle(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Moves the bytes to the handle; the Windows error of the write that failed, or 0 when all
// arrived.
DWORD writeAll(HANDLE output, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD asked = DWORD(std::min(bytes.size(), LARGEST_TRANSFER));
        if (!WriteFile(output, bytes.data(), asked, &written, nullptr)) {
            const DWORD error = GetLastError();
            return error != 0 ? error : ERROR_WRITE_FAULT;
        }
        // A write that succeeds with nothing moved sets no error; it is a fault of the device.
        if (written == 0) return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

// Shows UTF-8 text on the console through its Unicode call: bytes written to a console are
// read in its code page (437 shows "Д" as "╨ö"), its characters are shown as they are. The
// Windows error of the write that failed, or 0 when all was shown.
DWORD writeConsole(HANDLE console, std::string_view utf8Text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::u16string wide = utf8::toUtf16(utf8Text);
    std::u16string_view rest = wide;
    while (!rest.empty()) {
        std::size_t piece = std::min(rest.size(), CONSOLE_PIECE);
        // The two halves of a character beyond U+FFFF go in one call.
        if (piece < rest.size() && rest[piece - 1] >= 0xD800 && rest[piece - 1] < 0xDC00) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(rest.data()), DWORD(piece),
                           &written, nullptr)) {
            const DWORD error = GetLastError();
            return error != 0 ? error : ERROR_WRITE_FAULT;
        }
        if (written == 0) return ERROR_WRITE_FAULT;
        rest.remove_prefix(written);
    }
    return 0;
}

}  // namespace

bool writeStandardStream(StandardStream stream, std::string_view bytes, std::string& why) {
    const HANDLE output = standardHandle(stream);
    const DWORD error = isConsole(output) ? writeConsole(output, bytes) : writeAll(output, bytes);
    if (error != 0) why = hostErrorText(int(error));
    return error == 0;
}

bool standardStreamIsConsole(StandardStream stream) {
    return isConsole(standardHandle(stream));
}

void writeStandardOutput(std::string_view bytes) {
    writeAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

unsigned HostConsoleWindow::programsSharing() const {
    if (!isConsole(GetStdHandle(STD_INPUT_HANDLE)) || !isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
        return 0;
    }
    DWORD programs[2];  // the count comes back even when the list does not fit
    return unsigned(GetConsoleProcessList(programs, 2));
}

// The run's last output need not have ended its line (a text without a line end, say), so
// the line begins with one where the cursor is not at the start of a line.
bool HostConsoleWindow::showLine(std::string_view line) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    const bool midLine =
        GetConsoleScreenBufferInfo(output, &screen) && screen.dwCursorPosition.X != 0;
    return writeConsole(output, (midLine ? "\r\n" : "") + std::string(line) + "\r\n") == 0;
}

namespace {

// A key that is pressed, not let go; Shift, Ctrl and the like alone are no key.
bool isKeyPress(const INPUT_RECORD& record) {
    constexpr WORD MODIFIERS[] = {VK_SHIFT,   VK_CONTROL, VK_MENU, VK_CAPITAL,
                                  VK_NUMLOCK, VK_SCROLL,  VK_LWIN, VK_RWIN};
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    return record.EventType == KEY_EVENT && key.bKeyDown &&
           std::find(std::begin(MODIFIERS), std::end(MODIFIERS), key.wVirtualKeyCode) ==
               std::end(MODIFIERS);
}

}  // namespace

// Keys are read one at a time without echo, Ctrl-C still a signal; the console's own mode
// is given back.
void HostConsoleWindow::waitForKey() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    GetConsoleMode(input, &mode);
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) && read != 0 && !isKeyPress(record)) {
    }
    SetConsoleMode(input, mode);
}

std::size_t readStandardInput(void* into, std::size_t size, bool& failed) {
    return readOnward(GetStdHandle(STD_INPUT_HANDLE), into, size, failed);
}

bool standardErrorIsTerminal() {
    return standardStreamIsConsole(StandardStream::error);
}

std::string hostErrorText(int error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return "error " + std::to_string(error);
    std::u16string wide(text, text + length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r' || wide.back() == u'.')) {
        wide.pop_back();
    }
    return utf8::fromUtf16(wide);
}

HostEncoding localeEncoding() {
    return HostEncoding::utf8();
}
