#pragma once

#include <string>
#include <string_view>

// Where a command-line tool's words go: results to standard output, diagnostics to
// standard error. Output is gathered and written in large pieces; diagnostics at once.
class Streams {
  public:
    virtual ~Streams() = default;
    virtual void out(std::string_view text) = 0;
    virtual void err(std::string_view text) = 0;
};

class StandardStreams final : public Streams {
  public:
    ~StandardStreams() override;
    void out(std::string_view text) override;
    void err(std::string_view text) override;

  private:
    std::string pending_;
};
