#include "terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "ansi_colours.h"
#include "host_locale.h"
#include "key_bytes.h"
#include "standard_output.h"

namespace {

constexpr std::size_t FLUSH_THRESHOLD = 1 << 16;
// The bytes of one escape sequence arrive together; a lone ESC waits this long for more.
constexpr int ESCAPE_TAIL_WAIT_MS = 30;

// Reads what standard input has, at most `size` bytes; a signal that interrupts the read
// is not the end of the input.
std::size_t readStandardInput(char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, into, size);
        if (got >= 0) return std::size_t(got);
        if (errno != EINTR) return 0;
    }
}

}  // namespace

TerminalConsole::TerminalConsole()
    : encoding_(localeEncoding()),
      guard_(STDIN_FILENO, STDOUT_FILENO),
      input_(readStandardInput),
      attribute_(TERMINAL_DEFAULT_ATTRIBUTE),
      shownAttribute_(TERMINAL_DEFAULT_ATTRIBUTE) {}

TerminalConsole::~TerminalConsole() {
    finish();
}

void TerminalConsole::showAttribute() {
    if (!guard_.outputIsTerminal() || shownAttribute_ == attribute_) return;
    const std::string sgr = sgrForAttribute(attribute_);
    output_ += sgr;
    shownAttribute_ = attribute_;
    guard_.noteColours(attribute_ != TERMINAL_DEFAULT_ATTRIBUTE ? sgr : std::string());
}

void TerminalConsole::write(std::string_view cp866Text) {
    showAttribute();
    for (char c : cp866Text) encoding_.appendHost(output_, std::uint8_t(c));
    if (output_.size() >= FLUSH_THRESHOLD) flush();
}

void TerminalConsole::writeHostText(std::string_view hostText) {
    showAttribute();
    output_ += hostText;
}

void TerminalConsole::clearScreen() {
    if (!guard_.outputIsTerminal()) return;
    showAttribute();
    output_ += ERASE_DISPLAY;
}

void TerminalConsole::flush() {
    writeStandardOutput(output_);
    output_.clear();
    schedule_.flushed(FlushSchedule::Clock::now());
}

void TerminalConsole::showSoon() {
    if (schedule_.due(FlushSchedule::Clock::now())) flush();
}

void TerminalConsole::finish() {
    if (guard_.outputIsTerminal() && shownAttribute_ != TERMINAL_DEFAULT_ATTRIBUTE) {
        output_ += sgrForAttribute(TERMINAL_DEFAULT_ATTRIBUTE);
        shownAttribute_ = TERMINAL_DEFAULT_ATTRIBUTE;
    }
    flush();
    guard_.noteColours({});
    guard_.leaveKeyMode();
}

// Reads what the keyboard has sent, at least one byte, waiting for the first.
std::string TerminalConsole::readKeyBytes() {
    char block[64];
    std::string bytes;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got > 0) {
            bytes.assign(block, std::size_t(got));
            break;
        }
        if (got < 0 && errno == EINTR) continue;
        return bytes;  // end of input: nothing will come
    }
    pollfd more{STDIN_FILENO, POLLIN, 0};
    if (bytes == "\x1b" && poll(&more, 1, ESCAPE_TAIL_WAIT_MS) > 0) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got > 0) bytes.append(block, std::size_t(got));
    }
    return bytes;
}

void TerminalConsole::readKey() {
    // A pause on piped input takes nothing, so that the input stays for the prompts.
    if (!guard_.inputIsTerminal()) return;
    flush();
    if (keysAhead_.empty()) {
        guard_.enterKeyMode();
        keysAhead_ = readKeyBytes();
        guard_.leaveKeyMode();
    }
    keysAhead_.erase(0, firstKeyLength(keysAhead_));
}

bool TerminalConsole::readLine(std::string& cp866Line) {
    if (!keysAhead_.empty()) {
        // Typed during a pause without echo: show them now as the start of the line.
        const std::string typed = withoutEscapeSequences(keysAhead_);
        write(encoding_.fromHost(typed));
        input_.putBack(typed);
        keysAhead_.clear();
    }
    flush();
    std::string hostLine;
    const bool got = input_.next(hostLine);
    // Arrows and function keys typed at a prompt do nothing; what a pipe brings is taken
    // as it stands.
    if (guard_.inputIsTerminal()) hostLine = withoutEscapeSequences(hostLine);
    cp866Line = encoding_.fromHost(hostLine);
    if (!guard_.inputIsTerminal()) write(cp866Line);
    if (!guard_.inputIsTerminal() || !got) write("\r\n");
    return got;
}
