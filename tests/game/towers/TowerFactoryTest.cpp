#include "TowerBattleFixture.h"

#include "game/battle/BattleScene.h"
#include "game/data/TowerCatalogue.h"
#include "game/projectiles/Bullet.h"

// The lane level: free cells in the bottom half (cells 48 to 95 but the map object's 84).

// Ids outside 1..19 place nothing: the free cell stays the same object and nothing is charged.
TEST_F(TowerBattleFixture, CreateTowerByIdRefusesZeroAndTwenty)
{
    startBattle("lane");
    const float cash = currentCash;
    MapCell* free = battle()->mapCells()[50].get();
    for (int id : {0, 20, -1}) {
        EXPECT_FALSE(battle()->createTowerById(id, 50, 0)) << id;
        EXPECT_EQ(battle()->mapCells()[50].get(), free);
        EXPECT_EQ(free->m_cellKind, MapCell::kCellKindFree);
    }
    EXPECT_FALSE(battle()->createTowerById(1, 96, 0));
    EXPECT_FALSE(battle()->createTowerById(1, -1, 0));
    EXPECT_EQ(currentCash, cash);
}

// Every id places its class with its cell kind; the factory charges nothing.
TEST_F(TowerBattleFixture, EveryIdPlacesItsTypeAndCellKind)
{
    startBattle("lane");
    const float cash = currentCash;
    for (int id = 1; id <= 19; ++id) {
        const int cell = 47 + id;
        ASSERT_TRUE(battle()->createTowerById(id, cell, 0)) << id;
        Tower* tower = towerAt(cell);
        ASSERT_NE(tower, nullptr) << id;
        EXPECT_EQ(tower->m_towerId, id);
        EXPECT_EQ(tower->m_cellKind, TowerCatalogue::isSpecialTowerId(id) ? MapCell::kCellKindSpecialTower
                                                                          : MapCell::kCellKindTower);
        EXPECT_EQ(tower->getParent(), battle());
        EXPECT_EQ(tower->getZOrder(), static_cast<int>(9000.0f - tower->getPositionY()));
    }
    EXPECT_EQ(currentCash, cash);
    step(60);
}

// A tower placed from the map at level 2 has level-2 stats and offers the level-3 price; the
// burst tower sells for 640 at level 0 and 1440 at level 1.
TEST_F(TowerBattleFixture, PlacedLevelsAndSellValues)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(1, 50, 2));
    Tower* bottle = towerAt(50);
    EXPECT_EQ(bottle->m_towerLevel, 2);
    EXPECT_FLOAT_EQ(bottle->m_attackPower, 27);
    EXPECT_FLOAT_EQ(bottle->m_attackSpeed, 0.3f);
    EXPECT_EQ(bottle->getUpdatePrice(), 300);
    EXPECT_EQ(bottle->getSellPrice(), 384);

    ASSERT_TRUE(battle()->createTowerById(18, 52, 0));
    Tower* burst = towerAt(52);
    EXPECT_EQ(burst->getSellPrice(), 640);
    const float cash = currentCash;
    burst->towerUpdate();
    EXPECT_EQ(burst->getSellPrice(), 1440);
    EXPECT_EQ(currentCash, cash - 1000);

    // A level beyond the table leaves the tower at level 0.
    ASSERT_TRUE(battle()->createTowerById(3, 54, 4));
    EXPECT_EQ(towerAt(54)->m_towerLevel, 0);
}

// A tower between two aura towers collects both auras but gains the power factor once; selling
// one of them leaves the other's.
TEST_F(TowerBattleFixture, AuraFactorAppliesOnceForTwoNeighbours)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(5, 49, 0));
    ASSERT_TRUE(battle()->createTowerById(5, 51, 0));
    ASSERT_TRUE(battle()->createTowerById(1, 50, 0));
    Tower* bottle = towerAt(50);
    EXPECT_EQ(bottle->m_effectList, (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(TowerCatalogue::powerAuraFactor(), 1.6f);
    EXPECT_FLOAT_EQ(bottle->m_attackPower, 10 * 1.6f);
    bottle->removeEffect(0);
    EXPECT_FLOAT_EQ(bottle->m_attackPower, 10 * 1.6f);
    bottle->removeEffect(0);
    EXPECT_FLOAT_EQ(bottle->m_attackPower, 10);

    // An aura tower built next to an existing tower grants its aura at once.
    ASSERT_TRUE(battle()->createTowerById(2, 62, 0));
    ASSERT_TRUE(battle()->createTowerById(5, 63, 0));
    EXPECT_EQ(towerAt(62)->m_effectList, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(towerAt(62)->m_attackPower, 2 * 1.6f);
}

// Store traits change the stat their getter owns, in single precision (the arrow's factor in
// double precision).
TEST_F(TowerBattleFixture, StoreTraitsChangeTheirStat)
{
    startBattle("lane");
    saveDataByKeyValue(kSaveKeyTraitLevelBase + 1, 2);
    saveDataByKeyValue(kSaveKeyTraitLevelBase + 3, 3);
    saveDataByKeyValue(kSaveKeyTraitLevelBase + 6, 3);
    saveDataByKeyValue(kSaveKeyTraitLevelBase + 18, 1);
    saveDataByKeyValue(kSaveKeyTraitLevelBase + 4, 9); // a damaged save counts as the top level
    ASSERT_TRUE(battle()->createTowerById(1, 50, 0));
    ASSERT_TRUE(battle()->createTowerById(3, 52, 0));
    ASSERT_TRUE(battle()->createTowerById(6, 54, 0));
    ASSERT_TRUE(battle()->createTowerById(18, 56, 0));
    ASSERT_TRUE(battle()->createTowerById(4, 58, 0));
    EXPECT_EQ(towerAt(50)->m_attackPower, 10.0f * (1.0f + 0.2f * 2.0f));
    EXPECT_EQ(towerAt(52)->m_attackSpeed, 2.3f - 0.1f * 3.0f * 2.3f);
    EXPECT_EQ(towerAt(54)->m_attackSpeed, static_cast<float>(static_cast<double>(1.0f) * (1.0 - 0.1 * 3.0)));
    EXPECT_EQ(towerAt(56)->m_attackRange, 1.4f * 66.0f + 0.1f * 1.0f * (1.4f * 66.0f));
    EXPECT_EQ(towerAt(58)->m_attackRange, 1.7f * 66.0f * (1.0f + 0.2f * 3.0f));
}

// Two slow enemies within a tower's reach: the one spawned first is shot, the other not; a
// bullet whose target died flies on to its last aim point and vanishes there without effect.
TEST_F(TowerBattleFixture, EarlierEnemyIsShotAndABulletOfADeadTargetVanishes)
{
    startBattle("lane_slow");
    ASSERT_TRUE(stepUntil([this] { return battle()->enemies().size() == 2; }, 60 * 10));
    ASSERT_TRUE(stepUntil([this] { return battle()->enemies()[1]->getPositionX() >= 212.0f; }));
    ASSERT_TRUE(battle()->createTowerById(1, 52, 0));
    Tower* tower = towerAt(52);
    ASSERT_TRUE(stepUntil([this] { return battle()->countBullets() > 0; }, 60 * 5));
    engine::RefPtr<Enemy> first = battle()->enemies()[0];
    engine::RefPtr<Enemy> second = battle()->enemies()[1];
    ASSERT_TRUE(tower->m_attackRange >=
                tower->getPosition().distance(second->getMinBeatPointByPoint(tower->getPosition())));

    engine::RefPtr<Bullet> bullet;
    for (engine::Node* child : battle()->getChildren()) {
        if (auto* b = dynamic_cast<Bullet*>(child)) {
            bullet = b;
        }
    }
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->m_target.get(), first.get());
    // Killing the target mid-flight: the bullet keeps its last aim point and hurts nobody.
    tower->unschedule(Tower::kCheckAttackKey);
    ASSERT_TRUE(battle()->killEnemy(0));
    const engine::Vec2 lastAim = bullet->m_endPoint;
    const float secondLife = second->m_life;
    ASSERT_TRUE(stepUntil([&] { return bullet->getParent() == nullptr; }, 60 * 5));
    EXPECT_EQ(bullet->m_endPoint, lastAim);
    EXPECT_LT(bullet->bulletMiddle().distance(lastAim), 0.75f * 66.0f);
    EXPECT_EQ(second->m_life, secondLife);
    EXPECT_EQ(second->m_life, second->m_maxLife);
}
