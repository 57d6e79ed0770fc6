/*
 * Checks battle arithmetic that needs no running scene: cell numbers against points, path points,
 * the edge rule of a site, and the cash and enemy life each difficulty gives. Every test builds
 * its own grid or site, or calls static functions of the scene, so the tests can run in any order.
 */
#include "game/world/BattleGrid.h"
#include "game/battle/BattleScene.h"
#include "game/entities/BaseSite.h"

#include <gtest/gtest.h>

namespace {

BattleGrid gridOf(int width, int height)
{
    BattleGrid grid;
    grid.setCellSize(width, height);
    return grid;
}

} // namespace

TEST(BattleGrid, CellCentresAndTheCellUnderAPointAgreeOnTheDesignGrid)
{
    // On the 800 × 480 design the cells are 66 × 60; cell 0 is top left, 95 bottom right.
    const BattleGrid grid = gridOf(66, 60);
    struct Case
    {
        int cell;
        float x;
        float y;
    };
    const Case cases[] = {{0, 33, 450}, {11, 759, 450}, {84, 33, 30}, {95, 759, 30}, {24, 33, 330}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.cellCentre(c.cell), engine::Vec2(c.x, c.y)) << c.cell;
        EXPECT_EQ(grid.cellAtPoint(c.x, c.y), c.cell) << c.cell;
    }
    // A tower object at map point (880, 40) scales to (733.3, 30): the bottom-right cell.
    EXPECT_EQ(grid.cellAtPoint(880 * 800.0f / 960, 40 * 480.0f / 640), 95);
    // Height 60 is the border between the two lowest rows and counts to the upper one: row 6,
    // column 11, so 6 * 12 + 11 = 83.
    EXPECT_EQ(grid.cellAtPoint(790, 60), 83);
}

TEST(BattleGrid, TheDesignSizeGivesTheBattleCellSizeAndAFreshGridHasTheStartSize)
{
    BattleGrid grid;
    EXPECT_EQ(grid.cellWidth(), 80);
    EXPECT_EQ(grid.cellHeight(), 80);
    // Twelve columns of 800 / 12 = 66.67 are cut to 66, which leaves 8 points at the right edge
    // outside the columns.
    grid.setCellSizeForDesign(800, 480);
    EXPECT_EQ(grid.cellWidth(), 66);
    EXPECT_EQ(grid.cellHeight(), 60);
}

TEST(BattleGrid, PathPointsStandAQuarterCellBelowTheCentreAnd99IsTheFlipMarker)
{
    const BattleGrid grid = gridOf(66, 60);
    // The centre of cell 24 is at height 330; a quarter of 60 is 15, hence 315.
    EXPECT_EQ(grid.pathPoint(24), engine::Vec2(33, 315));
    EXPECT_EQ(grid.pathPoint(25), engine::Vec2(99, 315));
    EXPECT_EQ(grid.pathPoint(99), engine::Vec2(-1, -1));
}

TEST(BaseSite, LeftAndTopEdgesAreInsideRightAndBottomEdgesOutside)
{
    const BaseSite site(0, 0, 160, 160);
    // Height grows upwards, so 160 is the top edge and 0 the bottom one.
    EXPECT_TRUE(site.checkIsInSite(0, 160));
    EXPECT_TRUE(site.checkIsInSite(80, 80));
    EXPECT_FALSE(site.checkIsInSite(160, 80));
    EXPECT_FALSE(site.checkIsInSite(80, 0));
}

TEST(BattleRules, StartCashAndEnemyLifeFollowTheDifficulty)
{
    EXPECT_EQ(BattleScene::startCashForDifficulty(0), 800.0f);
    EXPECT_EQ(BattleScene::startCashForDifficulty(1), 600.0f);
    EXPECT_EQ(BattleScene::startCashForDifficulty(2), 300.0f);
    struct Case
    {
        int theme;
        int difficulty;
        int life;
        int scaled;
    };
    // Fractions are cut, not rounded: life 1 at 0.85 gives 0.
    const Case cases[] = {
        {1, 0, 1000, 850}, {1, 1, 1000, 950},  {1, 2, 1000, 1000}, {3, 0, 1000, 595},
        {5, 1, 1000, 807}, {7, 2, 1000, 1000}, {0, 0, 1, 0},       {2, 0, 333, 198},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleScene::scaleEnemyLife(c.life, c.theme, c.difficulty), c.scaled)
            << "theme " << c.theme << " difficulty " << c.difficulty << " life " << c.life;
    }
}
