/*
 * Checks the bot's tools without starting a game: rewriting wave texts, judging recorded plays,
 * storing a collection, planning towers and finding the points to tap. The Tuner tests edit one
 * sample wave text, and the results are compared as text or read back through the level
 * generator's parser. The planner test feeds the same sample, with a small map, into a plan and
 * replays its steps. Each test builds its own data, so they can run in any order.
 */
#include "game/world/BattleGrid.h"
#include "tools/bot/Collection.h"
#include "tools/bot/MenuGeometry.h"
#include "tools/bot/Planner.h"
#include "tools/bot/Profiles.h"
#include "tools/bot/Targets.h"
#include "tools/bot/Tuner.h"
#include "tools/levelgen/DesignParser.h"
#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/MapGrid.h"

#include <gtest/gtest.h>

#include <set>

using namespace bot;

namespace {

// Two waves in three records: "then" continues the group above it, so those two lines form the
// last wave. The lives 40, 185 and 999 are chosen to show padding, growth within the column and
// growth to a fourth digit.
const char* const kWaves = "# Theme 0, level 0, easy: a title\n"
                           "# estimated margin of the weakest wave 2.00\n"
                           "#      count kind life speed      every     delay path   cash\n"
                           "wave   5     1    40   emSlow     etNormal  3     0      DC_EN\n"
                           "group  10    1    185  emSlow     etNormal  2     0      DC_ES\n"
                           "then   1     101  999  emVerySlow etNormal  3     0      DC_BB\n";

PlayEntry play(const char* profile, int theme, int level, int difficulty, unsigned seed, bool won, int lives)
{
    PlayEntry p;
    p.profile = profile;
    p.theme = theme;
    p.level = level;
    p.difficulty = difficulty;
    p.seed = seed;
    p.won = won;
    p.lives = lives;
    return p;
}

// Finds a target by the first character of its name. The reference points into the caller's
// vector, which must outlive it.
const TargetResult& target(const std::vector<TargetResult>& all, char number)
{
    for (const TargetResult& t : all) {
        if (t.name[0] == number) {
            return t;
        }
    }
    // Static, so that the reference stays valid after the return when no name matches.
    static TargetResult none;
    return none;
}

} // namespace

TEST(Tuner, ScalesOnlyTheLifeColumnAndKeepsTheColumns)
{
    // 40 becomes 80 and 185 becomes 370, with the blanks after them adjusted so that the next
    // column stays where it was.
    const std::string scaled = Tuner::scaleLives(kWaves, 2.0);
    EXPECT_NE(scaled.find("wave   5     1    80   emSlow     etNormal  3     0      DC_EN\n"),
              std::string::npos)
        << scaled;
    EXPECT_NE(scaled.find("group  10    1    370  emSlow"), std::string::npos) << scaled;
    // A number that outgrows its column pushes the rest one space on, never into it.
    EXPECT_NE(scaled.find("then   1     101  1998 emVerySlow"), std::string::npos) << scaled;
    // Comments stay as written, and nothing falls below one.
    EXPECT_NE(scaled.find("# estimated margin of the weakest wave 2.00"), std::string::npos);
    // 40 × 0.0001 is 0.004, which is raised to 1.
    EXPECT_NE(Tuner::scaleLives(kWaves, 0.0001).find("wave   5     1    1    emSlow"), std::string::npos);
    levelgen::Diagnostics d;
    // Reading the scaled text back shows that it is still a valid design, and that the wider
    // number has not run into the speed beside it.
    const levelgen::WaveDesign waves = levelgen::DesignParser::parseWaves(scaled, "t.waves", 0, d);
    EXPECT_TRUE(d.empty()) << d.text();
    ASSERT_EQ(waves.records.size(), 3u);
    EXPECT_EQ(waves.records[2].life.value, 1998);
    EXPECT_EQ(waves.records[2].speed.text, "emVerySlow");
    // The last wave alone: the group and its "then" line, never the waves before it.
    const std::string tail = Tuner::scaleLives(kWaves, 2.0, true);
    EXPECT_NE(tail.find("wave   5     1    40   emSlow"), std::string::npos) << tail;
    EXPECT_NE(tail.find("group  10    1    370  emSlow"), std::string::npos) << tail;
    EXPECT_NE(tail.find("then   1     101  1998 emVerySlow"), std::string::npos) << tail;
    // A ramp leaves the first wave as written and reaches the whole factor on the last.
    const std::string ramp = Tuner::rampLives(kWaves, 4.0);
    // With two waves the factors are 1 and 4: 40 stays, 185 becomes 740 and 999 becomes 3996. The
    // "then" line shares its group's factor, as it belongs to the same wave.
    EXPECT_NE(ramp.find("wave   5     1    40   emSlow"), std::string::npos) << ramp;
    EXPECT_NE(ramp.find("group  10    1    740  emSlow"), std::string::npos) << ramp;
    EXPECT_NE(ramp.find("then   1     101  3996 emVerySlow"), std::string::npos) << ramp;
}

TEST(Tuner, WritesItsResultInPlaceOfTheOldHeaderLine)
{
    Tuner::Result r;
    r.target = 6;
    r.median = 5;
    r.lives = {5, 6, 4};
    // The result line takes the place of the estimate, between the title and the column heads.
    // Seeds are listed in the order given, not sorted.
    std::string text = Tuner::withResult(kWaves, r);
    EXPECT_EQ(text.find("# estimated margin"), std::string::npos);
    EXPECT_NE(
        text.find(
            "# Theme 0, level 0, easy: a title\n# the bot's campaign player keeps 5 lives (seeds: 5 6 4; "
            "target 6)\n#      count"),
        std::string::npos)
        << text;
    // Feeds the function its own output: the earlier result line must be replaced, not joined by a
    // second one. The lives stay as they were, so the 7 can only come from the median field.
    r.median = 7;
    text = Tuner::withResult(text, r);
    EXPECT_EQ(text.find("keeps 5 lives"), std::string::npos);
    EXPECT_NE(text.find("keeps 7 lives"), std::string::npos);
}

// Equal neighbours are allowed in both directions: a target may stay level but not rise, either
// from one level to the next or from one difficulty to a harder one.
TEST(Tuner, TargetsFallOverATheme)
{
    for (int d = 0; d < 3; ++d) {
        for (int l = 1; l < 10; ++l) {
            EXPECT_LE(Tuner::targetLives(l, d), Tuner::targetLives(l - 1, d));
        }
    }
    for (int l = 0; l < 10; ++l) {
        EXPECT_GE(Tuner::targetLives(l, 0), Tuner::targetLives(l, 1));
        EXPECT_GE(Tuner::targetLives(l, 1), Tuner::targetLives(l, 2));
    }
}

// Three seeds of each play give every setting a median. The numbers are picked so that some
// targets miss in a known way while the curve over a theme has nothing to judge.
TEST(Targets, NameTheMissesWithTheirNumbers)
{
    std::vector<PlayEntry> plays;
    for (unsigned s = 1; s <= 3; ++s) {
        plays.push_back(play("nothing", 0, 0, 0, s, s == 1, 2)); // won once: still lost by the median
        plays.push_back(play("campaign", 0, 0, 0, s, true, 8));
        plays.push_back(play("campaign", 0, 0, 1, s, true, 9));
        // Hard is lost on seed 3, yet the message checked below still reports 6 lives for it.
        plays.push_back(play("campaign", 0, 0, 2, s, s != 3, 6));
        plays.push_back(play("campaign", 1, 0, 0, s, true, 9));
        plays.push_back(play("campaign", 1, 0, 1, s, true, 10)); // too many lives on normal
        plays.push_back(play("campaign", 1, 0, 2, s, true, 7));
    }
    const std::vector<TargetResult> t = Targets::check(plays);
    // The nothing profile won one seed of theme 0 level 0 easy.
    EXPECT_FALSE(target(t, '1').held);
    // Normal keeps more than easy on theme 0 level 0.
    ASSERT_FALSE(target(t, '4').held);
    // The three numbers are the lives on easy, normal and hard; 9 after 8 is the rise that breaks
    // the target.
    EXPECT_EQ(target(t, '4').misses.front(), "campaign theme 0 level 0: 8 / 9 / 6");
    const TargetResult& bands = target(t, '3');
    ASSERT_FALSE(bands.held);
    bool tenOnNormal = false;
    for (const std::string& m : bands.misses) {
        // Looks through all the misses rather than at the first, so the test does not depend on
        // their order or on what else is reported.
        tenOnNormal = tenOnNormal || m == "theme 1 level 0 normal keeps 10 lives (seeds: 10 10 10), not 3-9";
    }
    EXPECT_TRUE(tenOnNormal);
    // No whole theme was played: the curve is not judged, and holds.
    EXPECT_TRUE(target(t, '5').held);
    // The count tells a target that held for want of data from one that was really tested.
    EXPECT_EQ(target(t, '5').checked, 0);
}

TEST(Collection, ReadsBackWhatItWritesAndKeepsBadValuesInRange)
{
    Collection c;
    c.owned = {1, 2, 3, 7};
    c.traits[3] = 2;
    c.slots = 6;
    c.diamonds = 42;
    // A round trip through JSON, with values unlike each other so that a mix-up of fields would
    // show.
    const Collection back = Collection::fromJson(c.toJson());
    EXPECT_EQ(back.owned, c.owned);
    EXPECT_EQ(back.traits[3], 2);
    EXPECT_EQ(back.slots, 6);
    EXPECT_EQ(back.diamonds, 42);
    const auto bad =
        engine::JsonValue::parse("{\"owned\": [0, 5, 40], \"traits\": {\"5\": 9}, \"slots\": 30}");
    // Must stop here if the text did not parse, as the value is dereferenced next.
    ASSERT_TRUE(bad);
    const Collection kept = Collection::fromJson(*bad);
    // Ids outside the range are dropped, while numbers that are too large are cut to the limit: 0
    // and 40 vanish, trait level 9 becomes 3 and 30 slots become 7.
    EXPECT_EQ(kept.owned, std::vector<int>{5});
    EXPECT_EQ(kept.traits[5], 3);
    EXPECT_EQ(kept.slots, 7);
}

// Replays the plan step by step and keeps the level each cell has reached, so a step out of order
// shows at once.
TEST(Planner, BuildsOnFreeCellsAndRaisesEachTowerInOrder)
{
    levelgen::Diagnostics d;
    const levelgen::MapDesign map = levelgen::DesignParser::parseMap(
        "path right 36 41 17 21 57 59\nbuild 24-28 48-53\nobject 47 1x1 picture 1 cash 50 life 100\n",
        "t.map", 0, 0, d);
    const levelgen::WaveDesign waves = levelgen::DesignParser::parseWaves(kWaves, "t.waves", 0, d);
    // One collector serves both parses, so this covers the map and the waves before either is
    // used.
    ASSERT_TRUE(d.empty()) << d.text();
    const Collection c = Collection::fresh();
    const std::vector<int> loadout = Profiles::loadoutOf(c);
    EXPECT_EQ(loadout, (std::vector<int>{1, 2}));
    const BattlePlan plan = Planner::make(map, waves, Planner::sensible(loadout));
    ASSERT_FALSE(plan.steps.empty());
    const levelgen::MapGrid grid(map);
    std::map<int, int> levels;
    for (const PlanStep& s : plan.steps) {
        EXPECT_TRUE(grid.isSite(s.cell)) << s.cell;
        // The first step on a cell must be level 0 and each later one exactly one higher: 0, 1, 2,
        // 3. A skipped or repeated level fails.
        const int expected = levels.count(s.cell) ? levels[s.cell] + 1 : 0;
        EXPECT_EQ(s.level, expected) << "cell " << s.cell;
        // Building happens only at level 0; every later step on that cell has to be of another
        // kind.
        EXPECT_EQ(s.kind == PlanStep::Kind::build, expected == 0);
        levels[s.cell] = s.level;
        EXPECT_LE(s.level, 3);
    }
    EXPECT_EQ(plan.towerTypes(), (std::vector<int>{1, 2}));
}

TEST(Profiles, LoadoutFitsTheSlots)
{
    Collection c;
    // Nine types for five slots, so the loadout has to leave some out.
    c.owned = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    c.slots = 5;
    const std::vector<int> loadout = Profiles::loadoutOf(c);
    EXPECT_EQ(loadout.size(), 5u);
    // A set drops repeats, so equal sizes mean that no type takes two slots.
    EXPECT_EQ(std::set<int>(loadout.begin(), loadout.end()).size(), loadout.size());
    for (const PlanChoice& choice : Planner::variants(c.owned, c.slots)) {
        EXPECT_LE(Planner::loadoutFor(choice).size(), 5u) << choice.name();
    }
}

// Compares the two grids cell by cell. Centres must match exactly, and each centre must lead back
// to its own cell in both.
TEST(MenuGeometry, CellsAreWhereTheBattleGridPutsThemOnTheDesignScreen)
{
    // The bot taps from its own copy of the grid: it must stay the game's 800 × 480 battle grid.
    BattleGrid grid;
    grid.setCellSizeForDesign(800, 480);
    EXPECT_EQ(MenuGeometry::kCellWidth, grid.cellWidth());
    EXPECT_EQ(MenuGeometry::kCellHeight, grid.cellHeight());
    // All false: no cell counts as road when the tap point is chosen.
    bool noRoad[BattleGrid::kCellCount] = {};
    for (int cell = 0; cell < BattleGrid::kCellCount; ++cell) {
        const TapPoint centre = MenuGeometry::cellCentre(cell);
        const engine::Vec2 expected = grid.cellCentre(cell);
        EXPECT_EQ(centre.x, expected.x) << cell;
        EXPECT_EQ(centre.y, expected.y) << cell;
        EXPECT_EQ(MenuGeometry::cellAt(centre), cell);
        EXPECT_EQ(grid.cellAtPoint(static_cast<float>(centre.x), static_cast<float>(centre.y)), cell);
        // The point that opens a cell lies in that cell.
        const std::optional<TapPoint> tap = MenuGeometry::cellTap(cell, noRoad);
        // A cell may have no tap point; only the points that exist are checked.
        if (tap) {
            EXPECT_EQ(MenuGeometry::cellAt(*tap), cell);
        }
    }
    // -1 means outside the grid, so the tap that closes a menu cannot land on a cell.
    EXPECT_EQ(MenuGeometry::cellAt(MenuGeometry::closeTap()), -1);
}

TEST(Planner, TheExpertTriesEveryTypeItOwns)
{
    // Whatever a player paid for, some plan of the expert's builds it.
    for (const std::vector<int>& owned :
         {std::vector<int>{1, 2, 3, 4}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
          std::vector<int>{1, 2, 5, 9, 12, 16, 19}}) {
        std::set<int> tried;
        // Five slots cannot hold seven or eleven types at once, so the types are gathered over all
        // the variants.
        for (const PlanChoice& choice : Planner::variants(owned, 5)) {
            for (int id : Planner::loadoutFor(choice)) {
                tried.insert(id);
            }
        }
        // Equality works both ways: no owned type is left out, and no plan asks for a type the
        // player lacks.
        EXPECT_EQ(tried, std::set<int>(owned.begin(), owned.end()));
    }
    // The campaign's own plan keeps the first shooter on every damage cell.
    const PlanChoice sensible = Planner::sensible({1, 7, 3, 5});
    // From 1, 7, 3 and 5 the plan takes 1 as primary, 7 as slow and 5 as aura; 3 fills none of the
    // roles checked here, and the secondary stays 0.
    EXPECT_EQ(sensible.primary, 1);
    EXPECT_EQ(sensible.secondary, 0);
    EXPECT_EQ(sensible.slow, 7);
    EXPECT_EQ(sensible.aura, 5);
}
