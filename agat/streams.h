#pragma once

#include <optional>
#include <string>
#include <string_view>

// What became of the words sent to the two streams: for each, the reason the first write
// of it was lost, or nothing when all of it arrived.
struct StreamsDelivery {
    std::optional<std::string> outputLost;
    std::optional<std::string> errorLost;

    bool complete() const { return !outputLost && !errorLost; }
};

// Where a command-line tool's words go: results to standard output, diagnostics to
// standard error. Output is gathered and written in large pieces; diagnostics at once, on
// a line of their own even while a progress display is shown. Once a write of standard
// output is lost, nothing more goes there: what followed would sit past a hole in it.
// The words are in the terminal's encoding (UTF-8 on Windows), and so are the texts of the
// image unless code page 866 is asked for; a console that is written characters is only
// ever handed UTF-8.
class Streams {
  public:
    virtual ~Streams() = default;
    virtual void out(std::string_view text) = 0;
    virtual void err(std::string_view text) = 0;
    // Whether standard output is a console that is written characters (Windows'): what
    // goes to it is UTF-8, whatever encoding a pipe or a file would be given.
    virtual bool outputIsConsole() const = 0;
    // A progress display goes to standard error only when a person watches it there.
    virtual bool showsProgress() const = 0;
    virtual void progress(std::string_view text) = 0;
    // Writes what is still gathered for standard output and gives what became of all that
    // was sent so far. Diagnostics may still follow; output may not.
    virtual StreamsDelivery finish() = 0;
};

class StandardStreams final : public Streams {
  public:
    StandardStreams();
    void out(std::string_view text) override;
    void err(std::string_view text) override;
    bool outputIsConsole() const override { return outputIsConsole_; }
    bool showsProgress() const override { return errorIsTerminal_; }
    void progress(std::string_view text) override;
    StreamsDelivery finish() override;

  private:
    void writePending();
    void writeError(std::string_view text);

    std::string pending_;
    StreamsDelivery delivery_;
    bool outputIsConsole_;
    bool errorIsTerminal_;
    std::size_t progressOnLine_ = 0;  // characters of a progress display on the last line
};
