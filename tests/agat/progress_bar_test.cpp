/*
 * Drives a progress bar with a clock moved by hand and compares the exact characters it sends, on
 * a terminal and off one; each bar's scope closes before the comparison, so what its destructor
 * writes counts too.
 */
#include "progress_bar.h"

#include <gtest/gtest.h>

#include "recording_streams.h"

namespace {

using std::chrono::milliseconds;

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    ProgressBar::Clock clock() {
        // The lambda reads this object's time at each call, so the FakeClock must outlive the bar.
        return [this] { return now; };
    }
};

TEST(ProgressBar, DrawsTheFirstAndLastStepsAndAtMostTenTimesASecondThenErasesItself) {
    RecordingStreams streams;
    streams.terminal = true;
    FakeClock time;
    {
        ProgressBar bar(streams, time.clock());
        bar.show(1, 4, "1/4 images");
        time.now += milliseconds(50);
        bar.show(2, 4, "2/4 images");  // too soon
        // 50 + 60 = 110 ms since the last drawing, past the tenth of a second.
        time.now += milliseconds(60);
        bar.show(3, 4, "3/4 images");
        bar.show(4, 4, "4/4");  // the last step at once, blanks over the longer text
    }
    EXPECT_EQ(streams.shownProgress,
              "\r[#####...............]  25% 1/4 images"
              "\r[###############.....]  75% 3/4 images"
              "\r[####################] 100% 4/4       "
              "\r                                      \r");
    EXPECT_EQ(streams.error, "");
}

TEST(ProgressBar, ShowsNothingWhereStandardErrorIsNoTerminal) {
    RecordingStreams streams;
    {
        ProgressBar bar(streams);
        bar.show(1, 2, "1/2 images");
        bar.show(2, 2, "2/2 images");
    }
    EXPECT_EQ(streams.shownProgress, "");
}

}  // namespace
