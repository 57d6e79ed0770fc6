/*
 * Feeds made-up frame times to a clock with a step of 1/60 second and a cap of four steps, and
 * checks how many steps each advance() hands out, so no real timer is involved.
 */
#include "engine/platform/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(FixedStepClockTest, RunsTheGameAtItsOwnRateWhateverTheScreensRate)
{
    const double step = 1.0 / 60.0;
    const struct
    {
        const char* name;
        double frameSec;
        int frames;
        int expectedSteps;
    } cases[] = {
        {"60 Hz: one step a frame", 1.0 / 60.0, 600, 600},
        {"59.9 Hz: one step a frame, and one more every ten seconds", 1.0 / 59.9, 600, 601},
        {"120 Hz: a step every other frame", 1.0 / 120.0, 600, 300},
        {"144 Hz", 1.0 / 144.0, 1440, 600},
        {"30 Hz: two steps a frame", 1.0 / 30.0, 300, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock(step, 4);
        int total = 0;
        for (int i = 0; i < c.frames; ++i) {
            const int steps = clock.advance(c.frameSec);
            EXPECT_LE(steps, 4);
            total += steps;
        }
        // At 59.9 Hz, 600 frames last 600 / 59.9 = 10.017 s, which is 601 steps. One step either
        // way is allowed, since a sum of inexact doubles can land just short of a whole step.
        EXPECT_NEAR(total, c.expectedSteps, 1);
    }
}

TEST(FixedStepClockTest, APauseRunsAtMostTheCapAndIsNotMadeUpLater)
{
    FixedStepClock clock(1.0 / 60.0, 4);
    EXPECT_EQ(clock.advance(5.0), 4) << "a tab back from the background";
    EXPECT_EQ(clock.advance(1.0 / 60.0), 1) << "the rest of the pause is dropped";
    EXPECT_EQ(clock.advance(-1.0), 0) << "a clock that went backwards";
}

} // namespace
} // namespace engine
