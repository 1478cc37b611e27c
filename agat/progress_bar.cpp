/*
 * Draws a text bar over itself by returning to the start of the line. The length drawn so far
 * decides whether a first bar is due, how many blanks cover old text and what the destructor
 * erases.
 */
#include "progress_bar.h"

#include <algorithm>

#include "streams.h"

namespace {

constexpr std::size_t BAR_CELLS = 20;
constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(100);

std::string barText(std::uint64_t done, std::uint64_t total, std::string_view detail) {
    // No work at all counts as complete, which also avoids dividing by zero.
    const std::uint64_t percent = total == 0 ? 100 : done * 100 / total;
    // 3 of 10 steps give 30 percent and 6 of 20 cells. `done` must not exceed `total`, or the
    // count of empty cells would wrap.
    const std::size_t filled = std::size_t(percent * BAR_CELLS / 100);
    std::string number = std::to_string(percent);
    number.insert(0, 3 - number.size(), ' ');
    return "[" + std::string(filled, '#') + std::string(BAR_CELLS - filled, '.') + "] " + number +
           "% " + std::string(detail);
}

}  // namespace

ProgressBar::ProgressBar(Streams& streams, Clock clock)
    : streams_(streams), clock_(std::move(clock)) {}

ProgressBar::~ProgressBar() {
    if (drawnLength_ > 0) streams_.progress("\r" + std::string(drawnLength_, ' ') + "\r");
}

void ProgressBar::show(std::uint64_t done, std::uint64_t total, std::string_view detail) {
    if (!streams_.showsProgress()) return;
    const auto now = clock_();
    const bool due = drawnLength_ == 0 || done >= total || now - lastDrawn_ >= REDRAW_INTERVAL;
    if (!due) return;
    std::string text = barText(done, total, detail);
    const std::size_t length = text.size();
    // Blanks over what a longer bar before left on the line.
    if (length < drawnLength_) text.append(drawnLength_ - length, ' ');
    streams_.progress("\r" + text);
    // Keeps the longest length, so erasing covers every cell written.
    drawnLength_ = std::max(length, drawnLength_);
    lastDrawn_ = now;
}
