#include "win32_console.h"

#include <algorithm>
#include <optional>

#include "console_window.h"
#include "cp866.h"
#include "utf8.h"

namespace {

constexpr std::uint8_t REDIRECTED_ATTRIBUTE = 0x07;
constexpr std::size_t FLUSH_THRESHOLD = 1 << 16;
constexpr char BACKSPACE = '\b';
constexpr wchar_t ENTER = L'\r';
constexpr wchar_t ESCAPE = 0x1B;
// The only input mode the programs read in: keys one at a time, no echo by the console,
// Ctrl-C still a signal.
constexpr DWORD KEY_INPUT_MODE = ENABLE_PROCESSED_INPUT;

// What a Ctrl-C or Ctrl-Break handler needs to put the console back. It runs on a thread
// of its own, so it is the one piece of process-wide state of the console.
struct RestoreState {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    bool inputIsConsole = false;
    bool outputIsConsole = false;
    DWORD inputMode = 0;
    WORD attribute = 0;
};

RestoreState state;

void restoreConsole() {
    if (state.inputIsConsole) SetConsoleMode(state.input, state.inputMode);
    if (state.outputIsConsole) SetConsoleTextAttribute(state.output, state.attribute);
}

// Puts the console back, then ends the process with the status Windows gives a program
// that Ctrl-C ends.
BOOL WINAPI onCtrlEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    restoreConsole();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool isConsole(HANDLE handle) {
    DWORD mode;
    return GetConsoleMode(handle, &mode) != 0;
}

// The attribute of the character at the cursor, which is what the user sees the program
// start in; the attribute for new text may differ. Blink has no place on the console.
std::uint8_t attributeAtCursor(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return REDIRECTED_ATTRIBUTE;
    WORD shown = info.wAttributes;
    DWORD read = 0;
    ReadConsoleOutputAttribute(output, &shown, 1, info.dwCursorPosition, &read);
    return std::uint8_t(shown & 0x7F);
}

std::size_t readRedirected(HANDLE input, char* into, std::size_t size) {
    DWORD got = 0;
    if (!ReadFile(input, into, DWORD(size), &got, nullptr)) return 0;
    return got;
}

bool isModifierKey(WORD key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
            return true;
        default:
            return false;
    }
}

}  // namespace

Win32Console::Win32Console()
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      inputIsConsole_(isConsole(input_)),
      outputIsConsole_(isConsole(output_)),
      redirectedInput_(
          [this](char* into, std::size_t size) { return readRedirected(input_, into, size); }),
      attribute_(outputIsConsole_ ? attributeAtCursor(output_) : REDIRECTED_ATTRIBUTE) {
    state.input = input_;
    state.output = output_;
    state.inputIsConsole = inputIsConsole_;
    state.outputIsConsole = outputIsConsole_;
    if (inputIsConsole_) GetConsoleMode(input_, &state.inputMode);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (outputIsConsole_ && GetConsoleScreenBufferInfo(output_, &info)) {
        state.attribute = info.wAttributes;
    }
    SetConsoleCtrlHandler(onCtrlEvent, TRUE);
}

Win32Console::~Win32Console() {
    finish();
    SetConsoleCtrlHandler(onCtrlEvent, FALSE);
}

void Win32Console::showAttribute() {
    if (!outputIsConsole_ || shownAttribute_ == attribute_) return;
    flush();
    SetConsoleTextAttribute(output_, attribute_ & 0x7F);
    shownAttribute_ = attribute_;
}

void Win32Console::appendGlyph(std::uint8_t cp866Code) {
    pendingText_ += wchar_t(cp866ToUnicode(cp866Code));
}

void Win32Console::write(std::string_view cp866Text) {
    if (!outputIsConsole_) {
        pendingBytes_ += cp866Text;
    } else {
        showAttribute();
        for (char c : cp866Text) appendGlyph(std::uint8_t(c));
    }
    if (pendingText_.size() + pendingBytes_.size() >= FLUSH_THRESHOLD) flush();
}

void Win32Console::writeHostText(std::string_view hostText) {
    if (!outputIsConsole_) {
        write(cp866FromUtf8(hostText));
        return;
    }
    showAttribute();
    const std::u16string wide = utf8::toUtf16(hostText);
    pendingText_.append(wide.begin(), wide.end());
}

void Win32Console::clearScreen() {
    if (!outputIsConsole_) return;
    showAttribute();
    flush();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    const DWORD cells = DWORD(info.dwSize.X) * DWORD(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', cells, {0, 0}, &done);
    FillConsoleOutputAttribute(output_, WORD(attribute_ & 0x7F), cells, {0, 0}, &done);
    SetConsoleCursorPosition(output_, {0, 0});
}

void Win32Console::flush() {
    if (!pendingText_.empty()) {
        std::wstring_view text = pendingText_;
        while (!text.empty()) {
            DWORD written = 0;
            const DWORD asked = DWORD(std::min<std::size_t>(text.size(), 1 << 14));
            if (!WriteConsoleW(output_, text.data(), asked, &written, nullptr) || written == 0) {
                break;  // nowhere left to show it
            }
            text.remove_prefix(written);
        }
        pendingText_.clear();
    }
    std::string_view bytes = pendingBytes_;
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(output_, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
            written == 0) {
            break;
        }
        bytes.remove_prefix(written);
    }
    pendingBytes_.clear();
    schedule_.flushed(FlushSchedule::Clock::now());
}

void Win32Console::showSoon() {
    if (schedule_.due(FlushSchedule::Clock::now())) flush();
}

// Anything written after, the prompt that holds a window open, is in the attribute given back.
void Win32Console::finish() {
    flush();
    restoreConsole();
    shownAttribute_ = -1;
    if (outputIsConsole_) {
        attribute_ = std::uint8_t(state.attribute & 0x7F);
        shownAttribute_ = attribute_;
    }
}

unsigned Win32Console::programsSharingWindow() const {
    return HostConsoleWindow().programsSharing();
}

// The next key pressed, in key-input mode; Shift, Ctrl and the like alone are no key.
// Nothing when the console cannot be read any more.
std::optional<KEY_EVENT_RECORD> Win32Console::nextKeyDown() {
    SetConsoleMode(input_, KEY_INPUT_MODE);
    std::optional<KEY_EVENT_RECORD> pressed;
    while (!pressed) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, &record, 1, &read) || read == 0) break;
        if (record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (key.bKeyDown && !isModifierKey(key.wVirtualKeyCode)) pressed = key;
    }
    SetConsoleMode(input_, state.inputMode);
    return pressed;
}

void Win32Console::readKey() {
    // A pause on redirected input takes nothing, so that the input stays for the prompts.
    if (!inputIsConsole_) return;
    flush();
    nextKeyDown();
}

// A line as typed on the console: characters echoed as typed, Backspace takes the last one
// back, Enter ends the line; arrows, function keys and Esc do nothing. False when the
// console cannot be read any more, which ends the input as it does on a pipe.
bool Win32Console::editLine(std::string& cp866Line) {
    cp866Line.clear();
    for (;;) {
        flush();
        const std::optional<KEY_EVENT_RECORD> pressed = nextKeyDown();
        if (!pressed) {
            write("\r\n");
            return false;
        }
        const KEY_EVENT_RECORD& key = *pressed;
        const wchar_t typed = key.uChar.UnicodeChar;
        if (typed == ENTER) break;
        for (WORD repeat = 0; repeat < std::max<WORD>(key.wRepeatCount, 1); ++repeat) {
            if (typed == BACKSPACE) {
                if (cp866Line.empty()) continue;
                cp866Line.pop_back();
                eraseLastEcho();
            } else if (typed != 0 && typed != ESCAPE) {
                const char code = char(unicodeToCp866(char32_t(typed)));
                cp866Line += code;
                write(code);
            }
        }
    }
    write("\r\n");
    return true;
}

// Back over the last character echoed, blank it and back again: the console's own control
// codes, not the glyphs code page 866 shows for them.
void Win32Console::eraseLastEcho() {
    if (outputIsConsole_) {
        pendingText_ += L"\b \b";
    } else {
        pendingBytes_ += "\b \b";
    }
}

bool Win32Console::readLine(std::string& cp866Line) {
    flush();
    if (inputIsConsole_) return editLine(cp866Line);
    const bool got = redirectedInput_.next(cp866Line);
    write(cp866Line);
    write("\r\n");
    return got;
}
