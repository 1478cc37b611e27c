// The power-cut model the crash-state test rests on, on runs small enough to list every
// state by hand: one letter a record, "." for a record never written.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "crash_states.h"

namespace {

struct Write {
    std::uint64_t record;
    char letter;
};

// A run on two blank records; `barriers` as the number of writes made before each.
RecordedRun runOf(const std::vector<Write>& writes, std::vector<std::size_t> barriers) {
    RecordedRun run{std::vector<std::uint8_t>(2 * 256, 0), {}, {}, std::move(barriers)};
    for (const Write& write : writes) {
        SectorBuffer record{};
        record.fill(std::uint8_t(write.letter));
        run.writes.push_back(write.record);
        run.written.push_back(record);
    }
    return run;
}

std::string lettersOf(const std::vector<std::uint8_t>& image) {
    std::string letters;
    for (std::size_t offset = 0; offset < image.size(); offset += 256) {
        letters += image[offset] == 0 ? '.' : char(image[offset]);
    }
    return letters;
}

std::vector<std::string> statesOf(const RecordedRun& run, CrashUnit unit,
                                  std::size_t budget = 100) {
    std::vector<std::string> states;
    forEachCrashState(run, unit, budget, 1, [&](const std::vector<std::uint8_t>& image) {
        states.push_back(lettersOf(image));
    });
    return states;
}

std::vector<std::string> sorted(std::vector<std::string> states) {
    std::sort(states.begin(), states.end());
    return states;
}

// A to record 0, B to record 1, a barrier, C to record 0.
const RecordedRun BARRIER_BETWEEN = runOf({{0, 'A'}, {1, 'B'}, {0, 'C'}}, {1});

TEST(CrashStateModel, WritesBeforeABarrierAreAllThereAndAnySubsetAfterIt) {
    // Before the barrier's flush: nothing, or A; after it, A under any of B and C.
    EXPECT_EQ(sorted(statesOf(BARRIER_BETWEEN, CrashUnit::record)),
              (std::vector<std::string>{"..", "A.", "AB", "C.", "CB"}));
}

TEST(CrashStateModel, RecordsOfOneBlockArriveTogetherAsTheyStoodAtSomeMoment) {
    // B and C share the first 4 KiB block: C never without B, which was written before it.
    EXPECT_EQ(sorted(statesOf(BARRIER_BETWEEN, CrashUnit::block)),
              (std::vector<std::string>{"..", "A.", "AB", "CB"}));
}

TEST(CrashStateModel, ALaterWriteOfARecordOverridesAnEarlierOne) {
    const RecordedRun twice = runOf({{0, 'X'}, {0, 'Y'}}, {});
    EXPECT_EQ(sorted(statesOf(twice, CrashUnit::record)),
              (std::vector<std::string>{"..", "X.", "Y."}));
}

TEST(CrashStateModel, EndsWithTheFinishedImage) {
    EXPECT_EQ(lettersOf(finishedImage(BARRIER_BETWEEN)), "CB");
}

// Thirty records written with no barrier: 2^30 states, of which the budget's worth are
// drawn, none and all of them first, the same ones on every run.
TEST(CrashStateModel, DrawsTheBudgetsWorthWhereThereAreMore) {
    std::vector<Write> writes;
    for (std::uint64_t record = 0; record < 30; ++record) writes.push_back({record, 'W'});
    const RecordedRun many = runOf(writes, {});
    const std::vector<std::string> states = statesOf(many, CrashUnit::record, 50);
    ASSERT_EQ(states.size(), 50u);
    EXPECT_EQ(states[0], "..");
    EXPECT_EQ(states[1], std::string(30, 'W'));
    EXPECT_EQ(statesOf(many, CrashUnit::record, 50), states);
    EXPECT_GT(std::set<std::string>(states.begin(), states.end()).size(), 40u);
}

}  // namespace
