// Cash pop-ups stay on screen and do not pile up where several enemies die together.
#include "game/battle/CashPopUpLayout.h"

#include <gtest/gtest.h>

namespace {

// A pop-up of picture m1 (22 × 22) with a two-digit amount beside it: 13 px left of its position,
// 56 px right of it, 12.5 px above and below.
const engine::Rect kBox(-11, -12.5f, 67, 25);

engine::Rect at(const engine::Vec2& p)
{
    return engine::Rect(p.x + kBox.getMinX(), p.y + kBox.getMinY(), kBox.size.width, kBox.size.height);
}

} // namespace

TEST(CashPopUpLayout, StaysAtTheKillPointUnlessItWouldLeaveTheScreen)
{
    struct Case
    {
        float x;
        float wantX;
    };
    // Mid-screen stays; near the right edge the amount ends 2 px inside 800; near the left edge
    // the picture starts 2 px inside 0.
    const Case cases[] = {{400, 400}, {742, 742}, {790, 742}, {799, 742}, {5, 13}, {13, 13}};
    for (const Case& c : cases) {
        const engine::Vec2 p = CashPopUpLayout::place(engine::Vec2(c.x, 300), kBox, {}, 800);
        EXPECT_FLOAT_EQ(p.x, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(p.y, 300) << c.x;
    }
}

TEST(CashPopUpLayout, BunchedKillsStackIntoAColumn)
{
    // Four kills at almost the same point while the earlier pop-ups are still rising: each new
    // pop-up goes just above those it would cover, and none overlaps another.
    std::vector<engine::Rect> live;
    std::vector<engine::Vec2> placed;
    const engine::Vec2 kills[] = {{780, 200}, {784, 204}, {778, 198}, {782, 201}};
    for (const auto& kill : kills) {
        const engine::Vec2 p = CashPopUpLayout::place(kill, kBox, live, 800);
        live.push_back(at(p));
        placed.push_back(p);
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_LE(live[i].getMaxX(), 798.0f) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const bool apart =
                live[i].getMinY() >= live[j].getMaxY() || live[j].getMinY() >= live[i].getMaxY() ||
                live[i].getMinX() >= live[j].getMaxX() || live[j].getMinX() >= live[i].getMaxX();
            EXPECT_TRUE(apart) << i << " covers " << j;
        }
    }
    // The column rises one amount's height at a time from the first kill.
    EXPECT_FLOAT_EQ(placed[0].y, 200);
    EXPECT_FLOAT_EQ(placed[1].y, 225);
    EXPECT_FLOAT_EQ(placed[2].y, 250);
    EXPECT_FLOAT_EQ(placed[3].y, 275);
}

TEST(CashPopUpLayout, KillsFarApartKeepTheirPlaces)
{
    const std::vector<engine::Rect> live = {at(engine::Vec2(200, 200)), at(engine::Vec2(400, 210))};
    const engine::Vec2 p = CashPopUpLayout::place(engine::Vec2(300, 205), kBox, live, 800);
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, 205);
}
