#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Compares two disk images byte for byte, for EXPECT_TRUE(sameImage(expected, actual)).
// A plain EXPECT_EQ on 143,360 bytes shows only their first bytes; this names where the
// images first differ as the volume sees it (volume, track, sector and byte in the
// sector), shows that sector's 16 bytes around the difference on both sides, counts the
// bytes and sectors that differ, and reports a difference in length.
testing::AssertionResult sameImage(const std::vector<std::uint8_t>& expected,
                                   const std::vector<std::uint8_t>& actual);
