// The packer places every frame inside the sheet, apart from every other, and its result does
// not depend on the order in which frames were added.
#include "tools/common/SheetPacker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void addAll(toolcommon::SheetPacker& p, const std::vector<std::tuple<std::string, int, int>>& frames)
{
    for (const auto& [n, w, h] : frames) {
        p.add(n, w, h);
    }
}

// Packs the same frames in both orders and compares the placements index by index, so the order of
// the result must match as well as the positions.
TEST(SheetPacker, FramesStayInsideAndApartWhateverTheOrder)
{
    std::vector<std::tuple<std::string, int, int>> frames;
    for (int i = 0; i < 60; ++i) {
        // Sizes vary without random numbers: widths run from 10 to 99 and heights from 8 to 77.
        // Frame 3 is 10 + 111 % 90 = 31 wide and 8 + 159 % 70 = 27 high.
        frames.emplace_back("f" + std::to_string(i), 10 + (i * 37) % 90, 8 + (i * 53) % 70);
    }
    frames.emplace_back("wide", 1500, 20); // wider than the usual row
    toolcommon::SheetPacker forward;
    addAll(forward, frames);
    forward.pack();
    std::reverse(frames.begin(), frames.end());
    toolcommon::SheetPacker backward;
    addAll(backward, frames);
    backward.pack();

    const auto& a = forward.placements();
    const auto& b = backward.placements();
    // Has to stop the test on a mismatch, as the loop uses indexes of a to read b.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        // A border of two pixels stays free on all four sides.
        EXPECT_GE(a[i].x, 2);
        EXPECT_GE(a[i].y, 2);
        EXPECT_LE(a[i].x + a[i].width + 2, forward.sheetWidth());
        EXPECT_LE(a[i].y + a[i].height + 2, forward.sheetHeight());
        for (std::size_t j = i + 1; j < a.size(); ++j) {
            // Two pixels must lie between frames on at least one axis: a frame at x 2 with width
            // 10 ends at 12, so its right-hand neighbour starts at 14 or later.
            const bool apart = a[i].x + a[i].width + 2 <= a[j].x || a[j].x + a[j].width + 2 <= a[i].x ||
                               a[i].y + a[i].height + 2 <= a[j].y || a[j].y + a[j].height + 2 <= a[i].y;
            EXPECT_TRUE(apart) << a[i].name << " and " << a[j].name;
        }
    }
}

TEST(SheetPacker, EmptySheetIsOnePixel)
{
    toolcommon::SheetPacker p;
    p.pack();
    // Even with no frames the sheet has a size above zero.
    EXPECT_EQ(p.sheetWidth(), 1);
    EXPECT_EQ(p.sheetHeight(), 1);
}

} // namespace
