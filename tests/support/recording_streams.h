#pragma once

#include <string>
#include <string_view>

#include "streams.h"

// Standard output and standard error of an in-process run of agat, kept for the test.
class RecordingStreams final : public Streams {
  public:
    void out(std::string_view text) override { output += text; }
    void err(std::string_view text) override { error += text; }
    bool showsProgress() const override { return terminal; }
    void progress(std::string_view text) override { shownProgress += text; }

    std::string output;
    std::string error;
    bool terminal = false;  // standard error as a terminal, where progress is shown
    std::string shownProgress;
};
