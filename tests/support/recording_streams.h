#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "streams.h"

// Standard output and standard error of an in-process run of agat, kept for the test. The
// standard output can be made to fail as a full disk or a closed pipe would: at its n-th
// write, or at the write that takes it past a number of bytes, of which only what fits
// arrives. As with the real streams, no write after the first lost one reaches it. Standard
// error can be made to lose every diagnostic and progress display.
class RecordingStreams final : public Streams {
  public:
    void out(std::string_view text) override {
        if (delivery_.outputLost) return;
        if (++writes_ == failingWrite) {
            delivery_.outputLost = failure;
            return;
        }
        const std::size_t fits = std::min(text.size(), outputRoom - output.size());
        output += text.substr(0, fits);
        if (fits < text.size()) delivery_.outputLost = failure;
    }
    void err(std::string_view text) override { toError(error, text); }
    bool outputIsConsole() const override { return console; }
    bool showsProgress() const override { return terminal; }
    void progress(std::string_view text) override { toError(shownProgress, text); }
    StreamsDelivery finish() override { return delivery_; }

    std::string output;
    std::string error;
    bool console = false;   // standard output as a console that is written characters
    bool terminal = false;  // standard error as a terminal, where progress is shown
    std::string shownProgress;

    std::size_t failingWrite = 0;  // counted from 1; none fails at 0
    std::size_t outputRoom = std::numeric_limits<std::size_t>::max();
    std::string failure = "No space left on device";  // the reason a lost write gives
    bool errorFails = false;

  private:
    void toError(std::string& kept, std::string_view text) {
        if (errorFails) {
            delivery_.errorLost = failure;
        } else {
            kept += text;
        }
    }

    std::size_t writes_ = 0;
    StreamsDelivery delivery_;
};
