#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The programs think in code page 866; the host's terminal and file names use an encoding
// of their own: UTF-8 everywhere today, or code page 866 itself, in which case bytes pass
// unchanged. The console backend finds out which.
class HostEncoding {
  public:
    static HostEncoding utf8() { return HostEncoding(false); }
    static HostEncoding cp866() { return HostEncoding(true); }

    bool isUtf8() const { return !passThrough_; }
    void appendHost(std::string& out, std::uint8_t cp866Code) const;
    // Text to show: the control codes as the pictures the PC's screen shows for them.
    std::string toHost(std::string_view cp866Text) const;
    // Text for a file or a file name: the inverse of what fromHost made of typed text, so a
    // control character stays that character, whatever its picture on screen.
    std::string toHostPlain(std::string_view cp866Text) const;
    // Characters the code page lacks, and bytes that are not valid UTF-8, become "?".
    std::string fromHost(std::string_view hostText) const;
    // The first maxCharacters characters of host text (an invalid byte counts as one).
    std::string_view firstCharacters(std::string_view hostText, std::size_t maxCharacters) const;

  private:
    explicit HostEncoding(bool passThrough) : passThrough_(passThrough) {}
    bool passThrough_;
};
