// Findings of one cause taken as one: which findings a group joins, where it stands, and
// which of its sectors it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "volume_damage.h"

namespace {

using Kind = DamageKind;

// Sets the first four members of a Damage and leaves the rest at their defaults; a part without
// part 0 needs two more names, so those findings are written out in full in the table.
Damage finding(Kind kind, const std::string& owner, SectorAddress address,
               const std::string& firstOwner = "") {
    return {kind, owner, address, firstOwner};
}

// A group as the test writes it out: its first finding's kind and owner, its count and
// the sectors kept.
struct Group {
    Kind kind;
    // The first owner of a sector used twice has no place here, so the two groups of PROG are told
    // apart by count and sectors alone.
    std::string owner;
    unsigned count;
    // Can be shorter than the count: findings at (1,3), (1,4), (1,5) and (1,6) give a count of 4
    // and keep the first three. A finding with an empty address still leaves an entry, {0, 0}.
    std::vector<SectorAddress> addresses;
};

// Compares position by position, since the order of the groups is part of the result. A failed
// ASSERT, needed before both vectors are indexed alike, leaves only this function, so the caller
// goes on to its next case.
void expectGroups(const std::vector<DamageGroup>& groups, const std::vector<Group>& expected) {
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i].first.kind, expected[i].kind);
        EXPECT_EQ(groups[i].first.owner, expected[i].owner);
        EXPECT_EQ(groups[i].count, expected[i].count);
        ASSERT_EQ(groups[i].addresses.size(), expected[i].addresses.size());
        for (std::size_t k = 0; k < groups[i].addresses.size(); ++k) {
            // As int, a track or sector shows as a plain number in a failure message.
            EXPECT_EQ(int(groups[i].addresses[k].track), int(expected[i].addresses[k].track));
            EXPECT_EQ(int(groups[i].addresses[k].sector), int(expected[i].addresses[k].sector));
        }
    }
}

// A later finding joins its group without moving it: LETTER, BOOK, LETTER gives LETTER with 2,
// then BOOK with 1. For a sector used twice the first owner counts too, so PROG's (1,12), shared
// with BOOK, stays out of the group shared with LETTER. Two loop findings equal in every member
// still give two groups.
TEST(DamageGroups, FindingsOfOneKindAndOwnerAreOneGroupWhereTheFirstStood) {
    const struct {
        const char* what;
        std::vector<Damage> damage;
        std::vector<Group> groups;
    } cases[] = {
        {"nothing", {}, {}},
        {"one finding alone",
         {finding(Kind::unusedInUse, "", {1, 6})},
         {{Kind::unusedInUse, "", 1, {{1, 6}}}}},
        {"four of a kind: three sectors kept",
         {finding(Kind::unusedInUse, "", {1, 3}), finding(Kind::unusedInUse, "", {1, 4}),
          finding(Kind::unusedInUse, "", {1, 5}), finding(Kind::unusedInUse, "", {1, 6})},
         {{Kind::unusedInUse, "", 4, {{1, 3}, {1, 4}, {1, 5}}}}},
        {"two owners, two groups, in the order of their first findings",
         {finding(Kind::offVolume, "LETTER", {40, 1}), finding(Kind::offVolume, "BOOK", {41, 1}),
          finding(Kind::offVolume, "LETTER", {42, 1})},
         {{Kind::offVolume, "LETTER", 2, {{40, 1}, {42, 1}}},
          {Kind::offVolume, "BOOK", 1, {{41, 1}}}}},
        {"one owner, two kinds",
         {finding(Kind::offVolume, "LETTER", {40, 1}),
          finding(Kind::pastImageEnd, "LETTER", {20, 0}),
          finding(Kind::usedButFree, "LETTER", {1, 14})},
         {{Kind::offVolume, "LETTER", 1, {{40, 1}}},
          {Kind::pastImageEnd, "LETTER", 1, {{20, 0}}},
          {Kind::usedButFree, "LETTER", 1, {{1, 14}}}}},
        {"used twice: one group for each pair of owners",
         {finding(Kind::usedTwice, "PROG", {1, 14}, "LETTER"),
          finding(Kind::usedTwice, "PROG", {1, 12}, "BOOK"),
          finding(Kind::usedTwice, "PROG", {1, 13}, "LETTER")},
         {{Kind::usedTwice, "PROG", 2, {{1, 14}, {1, 13}}},
          {Kind::usedTwice, "PROG", 1, {{1, 12}}}}},
        {"loops and parts without part 0 are each their own",
         {{Kind::partWithoutPartZero, "", {}, "", "NOTE1", "NOTE0"},
          {Kind::partWithoutPartZero, "", {}, "", "LOG1", "LOG0"},
          finding(Kind::loop, "the lists of LETTER return to (1,15)", {}),
          finding(Kind::loop, "the lists of LETTER return to (1,15)", {})},
         {{Kind::partWithoutPartZero, "", 1, {{0, 0}}},
          {Kind::partWithoutPartZero, "", 1, {{0, 0}}},
          {Kind::loop, "the lists of LETTER return to (1,15)", 1, {{0, 0}}},
          {Kind::loop, "the lists of LETTER return to (1,15)", 1, {{0, 0}}}}},
    };
    for (const auto& c : cases) {
        // With the index traced in expectGroups, a failure names both the case and the group.
        SCOPED_TRACE(c.what);
        expectGroups(groupDamage(c.damage), c.groups);
    }
}

}  // namespace
