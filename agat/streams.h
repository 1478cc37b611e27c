#pragma once

#include <string>
#include <string_view>

// Where a command-line tool's words go: results to standard output, diagnostics to
// standard error. Output is gathered and written in large pieces; diagnostics at once, on
// a line of their own even while a progress display is shown.
class Streams {
  public:
    virtual ~Streams() = default;
    virtual void out(std::string_view text) = 0;
    virtual void err(std::string_view text) = 0;
    // A progress display goes to standard error only when a person watches it there.
    virtual bool showsProgress() const = 0;
    virtual void progress(std::string_view text) = 0;
};

class StandardStreams final : public Streams {
  public:
    StandardStreams();
    ~StandardStreams() override;
    void out(std::string_view text) override;
    void err(std::string_view text) override;
    bool showsProgress() const override { return errorIsTerminal_; }
    void progress(std::string_view text) override;

  private:
    std::string pending_;
    bool errorIsTerminal_;
    std::size_t progressOnLine_ = 0;  // characters of a progress display on the last line
};
