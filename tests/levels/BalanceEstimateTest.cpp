/*
 * Runs short map and wave texts through the design parser and the balance estimate, then checks
 * the margin that comes out. estimateFor joins the two steps and records a test failure when
 * parsing leaves a message.
 */
#include "tools/levelgen/BalanceEstimate.h"
#include "tools/levelgen/DesignParser.h"

#include <gtest/gtest.h>

using namespace levelgen;

namespace {

BalanceEstimate::Result estimateFor(const std::string& mapText, const std::string& wavesText, int difficulty)
{
    Diagnostics d;
    const MapDesign map = DesignParser::parseMap(mapText, "b.map", 0, 0, d);
    const WaveDesign waves = DesignParser::parseWaves(wavesText, "b.waves", difficulty, d);
    EXPECT_TRUE(d.empty()) << d.text();
    return BalanceEstimate::estimate(map, waves);
}

const char* const kRoad = "path right 36 47\n";

} // namespace

// A straight road with a row of buildable cells beside it, ten weak enemies.
TEST(BalanceEstimate, WeakWavesOnAFreeRoadAreHeld)
{
    const auto r =
        estimateFor(std::string(kRoad) + "build 24-35\n", "wave 10 1 20 emSlow etNormal 2 0 DC_EN\n", 2);
    EXPECT_GT(r.weakestMargin, 1.0);
    EXPECT_EQ(r.weakestWave, 1);
    EXPECT_EQ(r.livesAtStake, 10);
    EXPECT_GE(r.towersBuilt, 1);
}

TEST(BalanceEstimate, NothingBuildableHoldsNothing)
{
    const auto r = estimateFor(kRoad, "wave 10 1 20 emSlow etNormal 2 0 DC_EN\n", 0);
    EXPECT_EQ(r.weakestMargin, 0.0);
}

TEST(BalanceEstimate, MoreLifeOrLessCashMeansLessRoom)
{
    const std::string map = std::string(kRoad) + "build 24-35\n";
    const double easy = estimateFor(map, "wave 10 1 100 emSlow etNormal 2 0 DC_EN\n", 0).weakestMargin;
    const double hard = estimateFor(map, "wave 10 1 100 emSlow etNormal 2 0 DC_EN\n", 2).weakestMargin;
    const double tougher = estimateFor(map, "wave 10 1 200 emSlow etNormal 2 0 DC_EN\n", 2).weakestMargin;
    // Both estimates use the same texts; only the difficulty handed to the parser differs, 0
    // against 2.
    EXPECT_GT(easy, hard);
    // Twice the life (100 to 200) at difficulty 2 has to halve the margin, within 5 % of the hard
    // one: 3.0 would have to become 1.5, give or take 0.15.
    EXPECT_NEAR(tougher, hard / 2, 0.05 * hard);
}
