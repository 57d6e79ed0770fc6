/*
 * Feeds the level checker one sound example and many broken ones in three forms: design texts,
 * decoded stage lists and generated TMX text. For each form one test first shows that good input
 * leaves no message, then a parameterised suite breaks one thing at a time and looks for the
 * expected words among the messages. Parser and checker write into the same Diagnostics, so a
 * design case may be caught by either. The TMX cases start from the good map text, write it out
 * with TmxWriter and edit the result.
 */
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/DesignParser.h"
#include "tools/levelgen/StageFile.h"
#include "tools/levelgen/TmxWriter.h"

#include <gtest/gtest.h>

#include <regex>

using namespace levelgen;

namespace {

// A small sound level: one road from the left edge round two bends to the base at cell 59.
const char* const kGoodMap = "path right 36 41 17 21 57 59\n"
                             "build 24-28 48-51\n"
                             "object 47 1x1 picture 1 cash 50 life 100 drop 50 towers 1,2\n"
                             "tower 25 id 1 level 1\n";
// The count of 10 matters: with 3 enemies the checker reports that they take too few lives, as the
// case CannotBeLost shows.
const char* const kGoodWaves = "wave 10 1 40 emSlow etNormal 2 0 DC_EN\n";

// Parses both texts and checks the whole level, gathering the messages of both steps. The checker
// runs even after a parse fault, so one fault may bring further messages with it.
Diagnostics checkDesign(const std::string& mapText, const std::string& wavesText)
{
    Diagnostics d;
    LevelDesign level;
    level.map = DesignParser::parseMap(mapText, "test.map", 0, 0, d);
    // The same text fills each difficulty, so a fault in the waves can be reported several times;
    // mentions is content with one.
    for (int diff = 0; diff < kDifficultyCount; ++diff) {
        level.waves[diff] = DesignParser::parseWaves(wavesText, "test.waves", diff, d);
    }
    LevelChecker::checkLevel(level, d);
    return d;
}

// Looks for the fragment inside each message, so an expected text may stop early, and additional
// messages do not fail a case.
bool mentions(const Diagnostics& d, const std::string& fragment)
{
    for (const std::string& m : d.messages()) {
        if (m.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// The baseline for BadDesign: its cases keep one text of this pair and replace the other, so they
// prove little while this test fails.
TEST(LevelChecker, SoundDesignPasses)
{
    const Diagnostics d = checkDesign(kGoodMap, kGoodWaves);
    EXPECT_TRUE(d.empty()) << d.text();
}

struct BadDesignCase
{
    // Becomes the last part of the gtest name through the lambda at the end of the table, so it
    // must be unique and made of letters and digits only.
    const char* name;
    std::string map;
    std::string waves;
    // A fault of the waves as a whole has no line number, as in "test.waves: all enemies together
    // take only 3 lives".
    const char* expected; // "file:line: fragment"
};

class BadDesign : public testing::TestWithParam<BadDesignCase>
{
};

// Each case breaks one rule of the good level; the check must name the file, the line and the fault.
TEST_P(BadDesign, IsRejectedWithFileAndLine)
{
    const BadDesignCase& c = GetParam();
    const Diagnostics d = checkDesign(c.map, c.waves);
    EXPECT_TRUE(mentions(d, c.expected)) << "expected \"" << c.expected << "\" in:\n" << d.text();
}

const std::string kPathLine = "path right 36 41 17 21 57 59\n";

// Cells count row by row from 0, 12 to a row, up to 95. Cell 41 is row 3, column 5 and cell 18 is
// row 1, column 6; they share neither, hence CrookedStep. SiteCoversPath fails on 29 because the
// road climbs from 41 through 29 to 17. Cell 11 is in the last column, so a 2x1 object sticks out,
// and a 3x2 site at 70 (column 10) would need column 12. When adding a case, keep the other text
// good so that only the intended rule is broken.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadDesign,
    testing::Values(
        BadDesignCase{"SelectorNamesMissingPath", kGoodMap, "wave 10 1 40 emSlow etNormal 2 1 DC_EN\n",
                      "test.waves:1: path selector 1 names missing path 1"},
        BadDesignCase{"TakeTurnsOverMorePathsThanThereAre", kGoodMap,
                      "wave 10 1 40 emSlow etNormal 2 turn2 DC_EN\n",
                      "test.waves:1: path selector turn2 takes 2 paths but the map has 1"},
        BadDesignCase{"SelectorHundred", kGoodMap, "wave 10 1 40 emSlow etNormal 2 100 DC_EN\n",
                      "test.waves:1: path selector 100 names no path"},
        BadDesignCase{"CountBelowOne", kGoodMap,
                      "wave 10 1 40 emSlow etNormal 2 0 DC_EN\nwave 0 1 40 90 8 2 0 16\n",
                      "test.waves:2: count 0 is below 1"},
        BadDesignCase{"ContinuesWithoutGroup", kGoodMap,
                      "wave 10 1 40 emSlow etNormal 2 0 DC_EN\nthen 2 1 40 90 8 2 0 16\n",
                      "test.waves:2: \"then\" continues a wave"},
        BadDesignCase{"NameInWrongCase", kGoodMap, "wave 10 1 40 emnormal etNormal 2 0 DC_EN\n",
                      "test.waves:1: speed \"emnormal\" is neither a number nor a known name"},
        BadDesignCase{"CannotBeLost", kGoodMap, "wave 3 1 40 emSlow etNormal 2 0 DC_EN\n",
                      "test.waves: all enemies together take only 3 lives"},
        BadDesignCase{"PointOffTheGrid", "path right 36 41 17 21 57 96\n", kGoodWaves,
                      "test.map:1: path 0: point 96 is off the grid"},
        BadDesignCase{"CrookedStep", "path right 36 41 18\n", kGoodWaves,
                      "test.map:1: path 0: from cell 41 to cell 18 is not a straight run"},
        BadDesignCase{"TwoFlipsInARow", "path right 36 38 99 99 41\n", kGoodWaves,
                      "test.map:1: path 0 has two flip markers (99) in a row"},
        BadDesignCase{
            "WrongDirection", "path left 36 41 17\n", kGoodWaves,
            "test.map:1: path 0 is said to leave its first cell left but its first step goes right"},
        BadDesignCase{
            "PathsEndApart", kPathLine + "path down 2 38\n", kGoodWaves,
            "test.map:1: path 0 ends at cell 59 but the base stands at the end of the last path, cell 38"},
        BadDesignCase{"DropChanceWithoutTowerIds",
                      kPathLine + "object 0 1x1 picture 1 cash 10 life 100 drop 50\n", kGoodWaves,
                      "test.map:2: drop chance 50 without tower ids"},
        BadDesignCase{"ObjectOffTheGrid", kPathLine + "object 11 2x1 picture 5 life 100\n", kGoodWaves,
                      "test.map:2: map object at cell 11 (2x1) is off the grid"},
        BadDesignCase{"ObjectOverPath", kPathLine + "object 37 1x1 picture 1 life 100\n", kGoodWaves,
                      "test.map:2: map object stands over cell 37 of path 0"},
        BadDesignCase{"ObjectPictureOfOtherSize", kPathLine + "object 0 2x1 picture 1 life 100\n", kGoodWaves,
                      "test.map:2: map object picture 1 is 1x1 cells but the object is 2x1"},
        BadDesignCase{"SiteCoversPath", kPathLine + "build 24-29\n", kGoodWaves,
                      "test.map:2: buildable site covers cell 29 of path 0"},
        BadDesignCase{"SiteInTopRow", kPathLine + "build 10-13\n", kGoodWaves,
                      "test.map:2: buildable site covers cell 10 in the top row"},
        BadDesignCase{"BaseInTopRow", "path right 36 41 5\n", kGoodWaves,
                      "test.map:1: the base stands on cell 5 in the top row"},
        BadDesignCase{"ObjectInTopRow", kPathLine + "object 4 2x1 picture 5 life 100\n", kGoodWaves,
                      "test.map:2: map object covers cell 5 in the top row"},
        BadDesignCase{"SiteOffTheGrid", kPathLine + "site 70 3x2\n", kGoodWaves,
                      "test.map:2: buildable site at cell 70 (3x2) is off the grid"},
        BadDesignCase{"TowerOnBlockedCell", kPathLine + "tower 0 id 1\n", kGoodWaves,
                      "test.map:2: placed tower stands on blocked cell 0 (it is not in a buildable site)"},
        BadDesignCase{"TowerOnPath", kPathLine + "tower 38 id 1\n", kGoodWaves,
                      "test.map:2: placed tower stands on blocked cell 38 (a path runs there)"},
        BadDesignCase{"TowerUnknown", kPathLine + "build 24\ntower 24 id 20\n", kGoodWaves,
                      "test.map:3: placed tower id 20 is not a tower"},
        BadDesignCase{"SceneryOnRoad", kPathLine + "scenery 9 at 36\n", kGoodWaves,
                      "test.map:2: scenery on cell 36 would cover"},
        BadDesignCase{"UnknownLine", kPathLine + "bridge 4\n", kGoodWaves,
                      "test.map:2: unknown line \"bridge\""}),
    [](const testing::TestParamInfo<BadDesignCase>& info) { return std::string(info.param.name); });

struct BadStageCase
{
    const char* name;
    // Entry 0 is the number of waves; records of nine entries follow, each led by its group marker
    // and with the path selector as its eighth entry.
    std::vector<int> values;
    const char* expected;
};

class BadStage : public testing::TestWithParam<BadStageCase>
{
};

// Stage lists as the game reads them, one path on the map.
TEST_P(BadStage, IsRejected)
{
    Diagnostics d;
    // The 1 is the number of paths, so selector 0 is the only plain path number that fits;
    // MissingPath uses 1.
    LevelChecker::checkStageValues(GetParam().values, 1, "stage0_a_0.dat", d);
    EXPECT_TRUE(mentions(d, GetParam().expected)) << d.text();
}

// MissingLookAhead marks its only record as the start of a group of two (2) and then ends, with no
// entry to look ahead to. CutShort announces two waves but holds the nine entries of one, so
// record 1, counted from 0, has nothing to read.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadStage,
    testing::Values(
        BadStageCase{
            "MissingLookAhead", {1, 2, 3, 5, 300, 120, 8, 2, 0, 16}, "look-ahead entry after it is missing"},
        BadStageCase{"CutShort", {2, 1, 3, 5, 300, 120, 8, 2, 0, 16}, "record 1 (wave 2) is cut short"},
        BadStageCase{"CountBelowOne", {1, 1, 0, 5, 300, 120, 8, 2, 0, 16}, "count 0 is below 1"},
        BadStageCase{
            "MissingPath", {1, 1, 3, 5, 300, 120, 8, 2, 1, 16}, "path selector 1 names a missing path"},
        BadStageCase{"NoWaves", {0}, "entry 0 (the number of waves) is 0"}),
    [](const testing::TestParamInfo<BadStageCase>& info) { return std::string(info.param.name); });

TEST(LevelChecker, StageListsThatReadWellPass)
{
    // A whole wave needs no look-ahead; a group of two followed by a closing entry is complete.
    const std::vector<std::vector<int>> good = {
        {1, 1, 3, 5, 300, 120, 8, 2, 0, 16},
        {1, 2, 3, 5, 300, 120, 8, 2, 0, 16, -1, 1, 5, 300, 120, 8, 2, 0, 16, 0},
    };
    // The second list has 1 + 9 + 9 + 1 = 20 entries. The -1 that opens its second record is what
    // the first record looks ahead to, and the closing 0 does the same for the second.
    for (const auto& values : good) {
        Diagnostics d;
        LevelChecker::checkStageValues(values, 1, "stage0_a_0.dat", d);
        EXPECT_TRUE(d.empty()) << d.text();
    }
}

namespace {

// Writes the good map as TMX. Path points become two digits each, so 36 41 17 21 57 59 turns into
// "364117215759", which the edits below rely on. Parse messages are dropped here;
// SoundDesignPasses covers them.
std::string goodTmx()
{
    Diagnostics d;
    return TmxWriter::write(DesignParser::parseMap(kGoodMap, "test.map", 0, 0, d));
}

// Changes only the first match. When the pattern matches nothing the text comes back as it was,
// and the case then fails for want of its message.
std::string replaced(std::string text, const std::string& pattern, const std::string& by)
{
    return std::regex_replace(text, std::regex(pattern), by, std::regex_constants::format_first_only);
}

} // namespace

// The baseline for BadTmx: the unedited map must leave no message, and checkTmx returns 1 for this
// map with its one path.
TEST(LevelChecker, GeneratedMapReadsBackClean)
{
    Diagnostics d;
    EXPECT_EQ(LevelChecker::checkTmx(goodTmx(), "map.tmx", d), 1);
    EXPECT_TRUE(d.empty()) << d.text();
}

struct BadTmxCase
{
    const char* name;
    // A regular expression over the text TmxWriter produces, so a change in its attribute order,
    // spacing or object group ids can stop it from matching.
    const char* pattern;
    const char* replacement;
    const char* expected;
};

class BadTmx : public testing::TestWithParam<BadTmxCase>
{
};

// Hand edits of a generated map that the loader would trust.
TEST_P(BadTmx, IsRejected)
{
    const BadTmxCase& c = GetParam();
    Diagnostics d;
    // The return value is ignored, as only the messages decide these cases.
    LevelChecker::checkTmx(replaced(goodTmx(), c.pattern, c.replacement), "map.tmx", d);
    EXPECT_TRUE(mentions(d, c.expected)) << d.text();
}

// The path has six points in 12 characters, so raising pn to 7 asks for 14. PointOffGrid turns the
// last pair from 59 into 97, beyond cell 95. DropWithoutIds sets the count of tower ids from 2 to
// 0 while the drop chance of 50 stays. For the tower, x 40 and y 600 on 80-pixel cells give column
// 0 and row 7, so cell 7 x 12 + 0 = 84, which is in no buildable site.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadTmx,
    testing::Values(
        BadTmxCase{"PvShorterThanPn", "name=\"pn\" type=\"int\" value=\"6\"",
                   "name=\"pn\" type=\"int\" value=\"7\"",
                   "pv holds 12 characters, shorter than 2 x pn = 14"},
        BadTmxCase{"CountWithoutObject", "name=\"pathNumber\" type=\"int\" value=\"1\"",
                   "name=\"pathNumber\" type=\"int\" value=\"2\"",
                   "pathNumber asks for path1 but there is no such object"},
        BadTmxCase{"DropWithoutIds", "name=\"towerType\" type=\"int\" value=\"2\"",
                   "name=\"towerType\" type=\"int\" value=\"0\"", "drop chance 50 without tower ids"},
        BadTmxCase{"PointOffGrid", "value=\"364117215759\"", "value=\"364117215797\"",
                   "point 97 is off the grid"},
        BadTmxCase{"TowerOnBlockedCell", "name=\"tower0\" x=\"[0-9]+\" y=\"[0-9]+\"",
                   "name=\"tower0\" x=\"40\" y=\"600\"", "placed tower stands on blocked cell 84"},
        BadTmxCase{"NoPathGroup", "objectgroup id=\"4\" name=\"path\"", "objectgroup id=\"4\" name=\"roads\"",
                   "there is no object group named \"path\""}),
    [](const testing::TestParamInfo<BadTmxCase>& info) { return std::string(info.param.name); });
