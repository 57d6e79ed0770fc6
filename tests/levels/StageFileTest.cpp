/*
 * Checks how stage files are named, decoded and written. Reading goes from Base64 text to a list
 * of integers; writing goes from a parsed wave design to group markers, tokens and the
 * comma-separated plain text. Names such as emSlow stay as words when written and become numbers
 * only when read.
 */
#include "tools/levelgen/StageFile.h"
#include "game/data/Base64.h"
#include "tools/levelgen/DesignParser.h"

#include <gtest/gtest.h>

using namespace levelgen;

TEST(StageFile, NameCarriesThemeDifficultyAndLevel)
{
    struct Case
    {
        int theme, difficulty, level;
        const char* name;
    };
    // The difficulty picks a, b or c; the cases from theme 2 upwards carry one more c, so theme 3,
    // difficulty 1, level 4 gives "stage3_bc_4.dat".
    const Case cases[] = {
        {1, 0, 0, "stage1_a_0.dat"},  {0, 1, 7, "stage0_b_7.dat"},  {1, 2, 9, "stage1_c_9.dat"},
        {2, 0, 0, "stage2_ac_0.dat"}, {3, 1, 4, "stage3_bc_4.dat"}, {7, 2, 2, "stage7_cc_2.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageFile::fileName(c.theme, c.difficulty, c.level), c.name);
    }
}

TEST(StageFile, ReadsLikeTheGame)
{
    // Spaces vanish, names become their values, a lower-case name is no name, ",," is a 0 entry.
    const std::string plain = "1, 1,3,5, 300 ,emNormal,etNormal,2,0,DC_EN,emnormal,,7";
    // Unknown and empty entries must keep their place as 0, or the 7 behind them would move
    // forward.
    const std::vector<int> expected{1, 1, 3, 5, 300, 120, 8, 2, 0, 16, 0, 0, 7};
    EXPECT_EQ(StageFile::readValues(base64_encode(plain)), expected);
}

TEST(StageFile, EncodedFileHasNoLineBreaksOrInnerPadding)
{
    // Lengths 1, 2 and 3 cover the Base64 endings with two, one and no padding signs.
    for (const std::string plain : {"1", "12", "123", "1,1,3,5,300,emNormal,etNormal,2,0,DC_EN"}) {
        const std::string encoded = base64_encode(plain);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        const auto pad = encoded.find('=');
        EXPECT_TRUE(pad == std::string::npos || encoded.find_first_not_of('=', pad) == std::string::npos);
        EXPECT_EQ(base64_decode(encoded), plain);
    }
}

TEST(StageFile, GroupsGetMarkersAndTheLastGroupItsLookAhead)
{
    Diagnostics d;
    const WaveDesign waves = DesignParser::parseWaves("wave  4 1 40 emSlow etNormal 2 0 DC_EN\n"
                                                      "group 3 2 60 90 8 2 turn2 16\n"
                                                      "then  2 3 60 90 8 1 any2 16\n"
                                                      "then  1 101 900 70 8 3 0 DC_BD\n"
                                                      "group 5 1 40 90 8 2 0 16\n"
                                                      "then  5 1 40 90 8 2 1 16\n",
                                                      "w.waves", 0, d);
    ASSERT_TRUE(d.empty()) << d.text();
    // A group's first record holds its size and the others -1: three records give 3, -1, -1, and a
    // single wave gives 1.
    EXPECT_EQ(StageFile::groupMarkers(waves), (std::vector<int>{1, 3, -1, -1, 2, -1}));
    const std::vector<std::string> tokens = StageFile::tokens(waves);
    // One wave count, six records of nine tokens and one look-ahead make 56.
    ASSERT_EQ(tokens.size(), 1u + 6 * 9 + 1);
    EXPECT_EQ(tokens[0], "3");            // three waves the player sees
    EXPECT_EQ(tokens[1 + 9 + 7], "12");   // turn2: the first two paths in turn
    EXPECT_EQ(tokens[1 + 18 + 7], "102"); // any2: a random one of the first two
    EXPECT_EQ(tokens[5], "emSlow");       // names stay names
    EXPECT_EQ(tokens.back(), "0");        // the look-ahead after a closing "then"
}

TEST(StageFile, LastWholeWaveNeedsNoLookAhead)
{
    Diagnostics d;
    const WaveDesign waves = DesignParser::parseWaves("wave 4 1 40 90 8 2 0 16\n", "w.waves", 0, d);
    EXPECT_EQ(StageFile::plainText(waves), "1,1,4,1,40,90,8,2,0,16");
}
