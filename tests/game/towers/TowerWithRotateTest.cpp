#include "game/towers/TowerWithRotate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Turn
{
    float rotation; // the body's rotation before the step
    int b;          // angle towards the target
    int gap;        // the aiming gap the fire test sees
    float after;    // the body's rotation after the step
};

// One turning step as the turret takes it: set at once within a step, else turn by the step.
float stepOnce(float rotation, int b, float step)
{
    const int c = TowerWithRotate::reducedRotation(rotation);
    if (step >= static_cast<float>(std::abs(c - b))) {
        return static_cast<float>(b);
    }
    return rotation + static_cast<float>(TowerWithRotate::turnStep(c, b, step));
}

} // namespace

// A turret built at 270 (pointing up) with a target straight to its right turns +35, +35 and
// then sets 0; it may fire only once the gap is 35 or less.
TEST(TowerWithRotateTest, TurnsTowardsATargetOnTheRightInTwoStepsAndASet)
{
    const std::vector<Turn> turns = {{270, 0, 90, 305}, {305, 0, 55, 340}, {340, 0, 20, 0}};
    for (const Turn& turn : turns) {
        const int c = TowerWithRotate::reducedRotation(turn.rotation);
        EXPECT_EQ(TowerWithRotate::angularGap(c, turn.b), turn.gap) << "at rotation " << turn.rotation;
        EXPECT_FLOAT_EQ(stepOnce(turn.rotation, turn.b, 35), turn.after) << "at rotation " << turn.rotation;
    }
}

// Across 180 the gap is short (20: it fires at once) while the step still sees 340 and turns the
// short way, +35 to −155, then −15 to −170.
TEST(TowerWithRotateTest, TurnsTheShortWayAcrossOneHundredEighty)
{
    EXPECT_EQ(TowerWithRotate::angularGap(170, -170), 20);
    const float first = stepOnce(170, -170, 35);
    EXPECT_FLOAT_EQ(first, 205);
    EXPECT_EQ(TowerWithRotate::reducedRotation(first), -155);
    EXPECT_EQ(TowerWithRotate::turnStep(-155, -170, 35), -15);
    // Within one step of the target the body is set to it.
    EXPECT_FLOAT_EQ(stepOnce(first, -170, 35), -170);
}

TEST(TowerWithRotateTest, AngleArithmeticCases)
{
    struct Case
    {
        int c;
        int b;
        int gap;
    };
    const Case cases[] = {
        {-90, 90, 180},                               // opposite signs, the sum itself up to 180
        {100, -100, 160},                             // opposite signs across 180: 360 less the sum
        {10, -20, 30},    {-10, 20, 30}, {0, 90, 90}, // 0 counts as the same sign
        {50, 40, 10},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TowerWithRotate::angularGap(k.c, k.b), k.gap) << k.c << " to " << k.b;
    }
    EXPECT_EQ(TowerWithRotate::turnStep(100, -100, 35), 35);
    EXPECT_EQ(TowerWithRotate::turnStep(10, -20, 35), -30);
    EXPECT_EQ(TowerWithRotate::turnStep(-10, 20, 35), 30);
    EXPECT_EQ(TowerWithRotate::turnStep(0, 90, 35), 35);
    EXPECT_EQ(TowerWithRotate::turnStep(50, 40, 35), -10);
    EXPECT_EQ(TowerWithRotate::turnStep(-90, 90, 35), 35);
    EXPECT_EQ(TowerWithRotate::reducedRotation(-200), 160);
    EXPECT_EQ(TowerWithRotate::reducedRotation(725.5f), 5);
    EXPECT_EQ(TowerWithRotate::angleTowards({0, 0}, {10, 0}), 0);
    EXPECT_EQ(TowerWithRotate::angleTowards({0, 0}, {0, -10}), 90);
    EXPECT_EQ(TowerWithRotate::angleTowards({0, 0}, {-10, 1}), -174);
}
