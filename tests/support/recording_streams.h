#pragma once

#include <string>
#include <string_view>

#include "streams.h"

// Standard output and standard error of an in-process run of agat, kept for the test.
class RecordingStreams final : public Streams {
  public:
    void out(std::string_view text) override { output += text; }
    void err(std::string_view text) override { error += text; }

    std::string output;
    std::string error;
};
