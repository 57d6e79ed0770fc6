/*
 * Checks where the 800 by 480 design lands in an output and how output points map back, with y
 * growing downwards in the output and upwards in the design.
 */
#include "engine/platform/DesignViewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Size kDesign(800, 480);

TEST(DesignViewportTest, StretchesInAWindowAndFitsBetweenBarsInFullScreen)
{
    // With the aspect kept, the smaller scale wins. For 1024 by 768 that is 1024 / 800 = 1.28: the
    // height is 614.4, rounded to 614, and each bar is (768 - 614) / 2 = 77.
    const struct
    {
        const char* name;
        int outputWidth;
        int outputHeight;
        bool keepAspect;
        DesignViewport expected;
    } cases[] = {
        {"window stretches", 1000, 400, false, {0, 0, 1000, 400}},
        {"4:3 screen: bars above and below", 1024, 768, true, {0, 77, 1024, 614}},
        {"wide screen: bars left and right", 1920, 1000, true, {126, 0, 1667, 1000}},
        {"the design's own aspect: no bars", 1600, 960, true, {0, 0, 1600, 960}},
        {"no output", 0, 0, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignViewport v = DesignViewport::fit(c.outputWidth, c.outputHeight, kDesign, c.keepAspect);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

TEST(DesignViewportTest, MapsOutputPointsBackToDesignPoints)
{
    const DesignViewport v = DesignViewport::fit(1024, 768, kDesign, true);
    // Points on a bar are not clamped: output y 10 lies 67 above the picture's top edge, and 67 *
    // 480 / 614 = 52.38 is added to 480.
    const struct
    {
        float outX, outY, designX, designY;
    } cases[] = {
        {0, 77, 0, 480},         // the design's top-left corner
        {1024, 691, 800, 0},     // its bottom-right corner
        {512, 384, 400, 240},    // the centre
        {512, 10, 400, 532.38f}, // on the top bar: above the design
    };
    for (const auto& c : cases) {
        const Vec2 p = v.toDesign(c.outX, c.outY, kDesign);
        EXPECT_NEAR(p.x, c.designX, 0.01) << c.outX << "," << c.outY;
        EXPECT_NEAR(p.y, c.designY, 0.01) << c.outX << "," << c.outY;
    }
}

} // namespace
} // namespace engine
