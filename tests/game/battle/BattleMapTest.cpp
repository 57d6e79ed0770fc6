#include "BattleFixture.h"

#include "engine/core/LabelAtlas.h"
#include "game/entities/LifeBar.h"
#include "game/entities/MapCellBlock.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleWorld.h"

#include <set>

TEST_F(BattleFixture, LevelMapGivesPathsWithTheFlipMarkerSitesCellsAndTheBaseAtTheLastPath)
{
    // A level with two paths, a 4 × 2 site in the bottom-left corner and three map objects.
    startBattle("two_paths");
    BattleScene* b = battle();
    ASSERT_EQ(b->paths().size(), 2u);
    const std::vector<engine::Vec2> first = {{33, 315}, {99, 315}, {-1, -1}, {99, 255}, {231, 255}};
    EXPECT_EQ(b->paths()[0], first);
    EXPECT_EQ(b->pathDirections(), (std::vector<int>{3, 2}));
    // The base stands at the last point of the second path, cell 17, not the first path's 39.
    EXPECT_EQ(baseCell, 17);
    engine::Node* base = b->getChildByTag(BattleScene::kTagBase);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getPosition(), engine::Vec2(5 * 66 + 33, 60 * 7 - 60 * 0.8f));

    ASSERT_EQ(b->mapCells().size(), 96u);
    std::set<int> free;
    for (int c = 0; c < 96; ++c) {
        EXPECT_EQ(b->mapCells()[c]->getPosition(), BattleWorld::current().grid().cellCentre(c));
        EXPECT_EQ(b->mapCells()[c]->getZOrder(),
                  static_cast<int>(9000 - BattleWorld::current().grid().cellCentre(c).y));
        if (b->mapCells()[c]->m_cellKind == MapCell::kCellKindFree) {
            free.insert(c);
        }
    }
    EXPECT_EQ(free, (std::set<int>{72, 73, 74, 75, 84, 85, 86, 87}));

    ASSERT_EQ(b->mapObjects().size(), 3u);
    const GameMapObject* object = b->mapObjects()[0].get();
    EXPECT_FLOAT_EQ(object->m_rectX, 640 * 800.0f / 960);
    EXPECT_FLOAT_EQ(object->m_rectHeight, 120);
    EXPECT_EQ(object->getPosition(), engine::Vec2(object->m_rectX + object->m_rectWidth / 2, 60));
    EXPECT_EQ(object->getZOrder(), 5000 - 60);
    EXPECT_EQ(b->mapObjects()[1]->m_towerDropIds, (std::vector<int>{3, 10}));
    // The third object gives a drop chance without ids: it is rejected with a log line.
    EXPECT_EQ(b->mapObjects()[2]->m_towerDropChance, 0);
    EXPECT_TRUE(warned("without tower ids"));
}

TEST_F(BattleFixture, LevelWithoutSitesIsAllBlockedCells)
{
    // The path-modes level has one site row at the bottom; the rows above it are blocked.
    startBattle("path_modes");
    for (int c = 0; c < 84; ++c) {
        EXPECT_EQ(battle()->mapCells()[c]->m_cellKind, MapCell::kCellKindBlocked) << c;
    }
    EXPECT_EQ(battle()->mapCells()[84]->m_cellKind, MapCell::kCellKindFree);
}

TEST_F(BattleFixture, DestroyedMapObjectFreesItsCellsPaysAndClearsTheFocus)
{
    // The 2 × 2 object over cells 80, 81, 92, 93 has no drop: its cells become free cells.
    startBattle("two_paths");
    ASSERT_TRUE(finishCountDown());
    BattleScene* b = battle();
    engine::RefPtr<GameMapObject> object = b->mapObjects()[0];
    EXPECT_EQ(object->coveredCells(), (std::vector<int>{92, 93, 80, 81}));
    b->setShootTarget(object.get());
    object->showPoint();
    const float cash = currentCash;
    object->hurt(40);
    EXPECT_TRUE(object->m_lifeBar->isVisible());
    EXPECT_EQ(b->mapObjects().size(), 3u);
    object->hurt(60);
    EXPECT_EQ(b->mapObjects().size(), 2u);
    EXPECT_FALSE(object->isRunning());
    EXPECT_EQ(b->focusTarget(), nullptr);
    EXPECT_EQ(currentCash, cash + 50);
    for (int cell : {80, 81, 92, 93}) {
        EXPECT_EQ(b->mapCells()[cell]->m_cellKind, MapCell::kCellKindFree) << cell;
        EXPECT_EQ(b->mapCells()[cell]->getZOrder(), 0) << cell;
    }
    // A late hit on the destroyed object pays nothing again.
    object->hurt(10);
    EXPECT_EQ(currentCash, cash + 50);
    // Objects are left: no clear-all banner yet.
    EXPECT_EQ(childShowing("clear_en.png"), nullptr);
}

TEST_F(BattleFixture, MapObjectWithCertainDropPutsTowersOfItsIdsAndLevelOnItsCells)
{
    // The one-cell object over cell 22 drops, with chance 100, a level-2 tower of id 3 or 10.
    startBattle("two_paths");
    ASSERT_TRUE(finishCountDown());
    std::vector<std::vector<int>> calls;
    battle()->setTowerDropFactory([&](int id, int cell, int level) {
        calls.push_back({id, cell, level});
        return true;
    });
    battle()->mapObjects()[1]->hurt(1000);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0][0] == 3 || calls[0][0] == 10);
    EXPECT_EQ(calls[0][1], 22);
    EXPECT_EQ(calls[0][2], 2);
    // The cash pop-up of an amount from 1000 on uses the third picture.
    EXPECT_NE(childShowing("m3.png"), nullptr);
}

TEST_F(BattleFixture, TowerTheFactoryRefusesLeavesAFreeCellInsteadOfABlockedOne)
{
    // Until the factory knows a dropped id, the cell under the vanished object is freed.
    startBattle("two_paths");
    ASSERT_TRUE(finishCountDown());
    battle()->setTowerDropFactory([](int, int, int) { return false; });
    battle()->mapObjects()[1]->hurt(1000);
    EXPECT_EQ(battle()->mapCells()[22]->m_cellKind, MapCell::kCellKindFree);
    EXPECT_TRUE(warned("cannot be built"));
}

TEST_F(BattleFixture, LastMapObjectDestroyedShowsTheClearBannerOnce)
{
    // The victory level has a single map object.
    startBattle("victory");
    ASSERT_TRUE(finishCountDown());
    battle()->hurtMapObject(0, 1000);
    engine::Sprite* banner = childShowing("clear_en.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getZOrder(), 1000);
    stepSeconds(3.2f);
    EXPECT_EQ(childShowing("clear_en.png"), nullptr);
}

namespace {

struct BrokenMapCase
{
    const char* fixture;
    const char* field; // what the log line names
};

void PrintTo(const BrokenMapCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class BrokenLevelMapTest : public BattleFixture, public ::testing::WithParamInterface<BrokenMapCase>
{
};

} // namespace

TEST_P(BrokenLevelMapTest, GivesAnEmptyBattleWithOneLogLineThatCanBeLeft)
{
    expectErrors();
    startBattle(GetParam().fixture);
    BattleScene* b = battle();
    EXPECT_TRUE(b->paths().empty());
    EXPECT_TRUE(b->sites().empty());
    EXPECT_TRUE(b->mapObjects().empty());
    ASSERT_EQ(b->mapCells().size(), 96u);
    for (const auto& cell : b->mapCells()) {
        EXPECT_EQ(cell->m_cellKind, MapCell::kCellKindBlocked);
    }
    ASSERT_TRUE(finishCountDown());
    stepSeconds(5);
    EXPECT_TRUE(b->enemies().empty());
    // One line, naming the file and the field; the waves that find no road add none.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("map_theme_0_level_0.tmx"), std::string::npos) << m_errors[0];
    EXPECT_NE(m_errors[0].find(GetParam().field), std::string::npos) << m_errors[0];
    pressBack();
    ASSERT_TRUE(b->isPauseMenuOpen());
    b->pauseGameBackLevelCallBack(nullptr);
    step(2);
    EXPECT_FALSE(b->hasBattleData());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BrokenLevelMapTest,
    ::testing::Values(BrokenMapCase{"map_huge_counts", "pathNumber 2000000000 is outside 0..32"},
                      BrokenMapCase{"map_bad_points", "path0 pn 40 is outside 0..3"},
                      BrokenMapCase{"map_off_grid", "path0 pv point 2 \"x8\""},
                      BrokenMapCase{"map_negative_spacing", "spacing \"-80\" is outside 0..1024"}),
    [](const ::testing::TestParamInfo<BrokenMapCase>& info) { return std::string(info.param.fixture); });
