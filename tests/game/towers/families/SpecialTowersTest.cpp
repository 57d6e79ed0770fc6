#include "tests/game/towers/families/FamilyFixture.h"

#include "game/data/TowerCatalogue.h"
#include "game/towers/TowerBall.h"
#include "game/towers/TowerBigBall.h"
#include "game/towers/TowerDice.h"
#include "game/towers/TowerEvil.h"
#include "game/towers/TowerHip.h"
#include "game/towers/TowerIceStar.h"
#include "game/towers/TowerPiggy.h"
#include "game/towers/TowerShit.h"
#include "game/towers/TowerUfo.h"

#include <array>
#include <map>

namespace {

class SpecialTowers : public FamilyFixture
{
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        startRange();
    }
};

using Table = std::array<float, 4>;

TEST_F(SpecialTowers, DebuffTowersHitWithTheirRecordsRaisedByTheStoreLevel)
{
    struct Case
    {
        int id;
        int storeLevel;
        Table reduce;
        Table seconds;
    };
    const Case cases[] = {
        {2, 0, {40, 50, 60, 70}, {2, 4, 6, 8}},
        {2, 2, {50, 60, 70, 80}, {2, 4, 6, 8}},
        {7, 2, {35, 45, 55, 65}, {2, 3, 4, 5}},
        {16, 0, {25, 30, 35, 40}, {8, 8, 8, 8}},
        {16, 1, {25, 30, 35, 40}, {9.6f, 9.6f, 9.6f, 9.6f}},
    };
    int cell = 0;
    for (const Case& c : cases) {
        setStoreLevel(c.id, c.storeLevel);
        ASSERT_NE(build(c.id, 24 + cell++), nullptr);
        const HitDebuff debuff = TowerCatalogue::hitDebuff(c.id);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(TowerCatalogue::debuffStrength(debuff, i), c.reduce[static_cast<std::size_t>(i)])
                << c.id << " at store level " << c.storeLevel << ", level " << i;
            EXPECT_NEAR(TowerCatalogue::debuffSeconds(debuff, i), c.seconds[static_cast<std::size_t>(i)],
                        1e-5)
                << c.id << " at store level " << c.storeLevel << ", level " << i;
        }
    }
}

TEST_F(SpecialTowers, FullLevelDebuffTowersPayTheirBonusEveryCharge)
{
    // Level 3 from the map: the ice tower pays 20 after 15 s, the slowing tower 10 after 15 s,
    // the weakening tower 50 after 20 s; each coin rises 0.5 s, then the bar starts again.
    build(7, 24, 3);
    const float start = currentCash;
    stepSeconds(14.9f);
    EXPECT_FLOAT_EQ(currentCash, start);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(currentCash, start + 20);
    build(2, 25, 3);
    build(16, 26, 3);
    // The ice tower's next coin comes 15.5 s after its first.
    stepSeconds(15.1f);
    EXPECT_FLOAT_EQ(currentCash, start + 20 + 10);
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(currentCash, start + 20 + 10 + 20);
    stepSeconds(4.7f);
    EXPECT_FLOAT_EQ(currentCash, start + 20 + 10 + 20 + 50);
}

TEST_F(SpecialTowers, TheSavingsBankGrowsBySteps)
{
    // 214 after 10 s, 232 after 20 s and 254 after 30 s; at store level 0 the cap of 5000 comes
    // with the 47th step and the saving stops.
    auto* piggy = build<TowerPiggy>(9, 24);
    ASSERT_NE(piggy, nullptr);
    EXPECT_EQ(piggy->getSellPrice(), 200);
    for (const int expected : {214, 232, 254}) {
        stepSeconds(10.0f);
        EXPECT_EQ(piggy->getSellPrice(), expected);
    }
    for (int step = 4; step < 47; ++step) {
        piggy->piggyAddCash();
        ASSERT_LT(piggy->getSellPrice(), 5000) << step;
    }
    piggy->piggyAddCash();
    EXPECT_EQ(piggy->getSellPrice(), 5000);
    EXPECT_EQ(piggy->m_savingsStep, 10);
    stepSeconds(20.0f);
    EXPECT_EQ(piggy->getSellPrice(), 5000);
    EXPECT_EQ(piggy->m_bodySprite->getNumberOfRunningActions(), 0u);
}

TEST_F(SpecialTowers, DiceFacesComeWithTheChancesOfTheStoreLevel)
{
    // A seeded sample of 20000 rolls at store level 0: 2 25 %, 5 15 %, 6 15 %, 3 9 %, 4 9 %, 1 27 %.
    auto* dice = build<TowerDice>(11, 24);
    ASSERT_NE(dice, nullptr);
    engine::Random::seed(7);
    std::map<int, int> counts;
    const int rolls = 20000;
    for (int i = 0; i < rolls; ++i) {
        ++counts[dice->getRandomAttack()];
    }
    const std::map<int, double> expected = {{2, 0.25}, {5, 0.15}, {6, 0.15}, {3, 0.09}, {4, 0.09}, {1, 0.27}};
    for (const auto& [face, share] : expected) {
        EXPECT_NEAR(counts[face] / static_cast<double>(rolls), share, 0.012) << "face " << face;
    }
    // The first dice tower built reads the store level of the moment.
    setStoreLevel(11, 2);
    build(11, 25);
    EXPECT_EQ(TowerDice::chances[0], 15);
    EXPECT_EQ(TowerDice::chances[2], 27);
    EXPECT_EQ(TowerDice::chances[4], 45);
}

TEST_F(SpecialTowers, TheUfoChargeGrowsWithEveryUseAndABuiltUfoResetsIt)
{
    auto* ufo = build<TowerUfo>(12, 28);
    ASSERT_NE(ufo, nullptr);
    EXPECT_FLOAT_EQ(TowerUfo::chargeTime, 180.0f);
    // A ready ufo ignores a map object.
    ufo->m_superReady = true;
    ufo->attackLogic(battle()->mapObjects().at(0).get());
    EXPECT_TRUE(ufo->m_superReady);
    for (int use = 0; use < 3; ++use) {
        Enemy* e = addEnemy(cellCentre(40));
        ufo->m_superReady = true;
        ufo->attackLogic(e);
        EXPECT_FALSE(ufo->m_superReady);
        EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.0f);
    }
    EXPECT_FLOAT_EQ(TowerUfo::chargeTime, 240.0f);
    EXPECT_EQ(playedCount("ad_ta_12"), 3);
    build(12, 30);
    EXPECT_FLOAT_EQ(TowerUfo::chargeTime, 180.0f);
}

TEST_F(SpecialTowers, TheBeamsSixtyEighthTickFiresTheStunBurst)
{
    // A level-3 beam on one enemy: 67 hurt ticks fill the bar, the 68th stuns the enemy.
    Enemy* e = addEnemy(cellCentre(40), 1e7f);
    auto* ball = build<TowerBall>(8, 28, 3);
    ball->attackLogic(e);
    ASSERT_TRUE(stepUntil([&] { return ball->m_beamTicks == 67; }, 60 * 10));
    EXPECT_FLOAT_EQ(ball->m_superCharge, 100.0f);
    EXPECT_FALSE(e->m_isDizzy);
    ASSERT_TRUE(stepUntil([&] { return ball->m_beamTicks == 68; }, 60));
    EXPECT_TRUE(e->m_isDizzy);
    EXPECT_FLOAT_EQ(ball->m_superCharge, 0.0f);
    EXPECT_EQ(playedCount("big_skill_8"), 1);
    EXPECT_NEAR(e->m_life, 1e7f - 68 * 30.0f, 1.0f);
    // The same enemy chosen again leaves the beam running.
    ball->attackLogic(e);
    EXPECT_EQ(ball->m_beamTicks, 68);
    ASSERT_NE(ball->m_beamSprite, nullptr);
}

TEST_F(SpecialTowers, TheEvilTowerStrikesTheEnemyThatWalkedLeast)
{
    // Near the base an enemy that walked far; at the far end of the map, out of range, one that
    // has just come: the newcomer loses 45 % of its life about 0.25 s after the choice.
    Enemy* far = addEnemy(cellCentre(46), 1000);
    far->m_walkDis = 600;
    Enemy* fresh = addEnemy(cellCentre(36), 1000);
    fresh->m_walkDis = 0;
    auto* evil = build<TowerEvil>(19, 11);
    ASSERT_GT(evil->getPosition().distance(fresh->getPosition()), evil->m_attackRange);
    evil->checkAttack(0);
    EXPECT_EQ(evil->m_beamTarget.get(), fresh);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(fresh->m_life, 550.0f);
    EXPECT_FLOAT_EQ(far->m_life, 1000.0f);
    EXPECT_EQ(evil->m_beamTarget, nullptr);
    EXPECT_EQ(evil->m_beamSprite, nullptr);
}

TEST_F(SpecialTowers, ABossLosesATenthOfTheEvilTowersPower)
{
    Enemy* boss = addEnemy(cellCentre(36), 5000, 1, 150);
    auto* evil = build<TowerEvil>(19, 11);
    evil->checkAttack(0);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(boss->m_life, 5000.0f - 30.0f);
}

TEST_F(SpecialTowers, TheBurstHitsTheWeakHarder)
{
    struct Case
    {
        float lifeShare;
        float factor;
    };
    for (const Case c : {Case{0.2f, 8}, Case{0.3f, 4}, Case{0.4f, 4}, Case{0.5f, 2}, Case{0.6f, 2},
                         Case{0.7f, 1}, Case{1.0f, 1}}) {
        EXPECT_FLOAT_EQ(TowerBigBall::lifeMultiplier(c.lifeShare * 1000, 1000), c.factor) << c.lifeShare;
    }
    // At level 0 on an enemy at 20 % life: 8 × 50; the level-3 super burst: 16 × 250.
    Enemy* low = addEnemy(cellCentre(40), 100000);
    low->hurt(80000);
    auto* burst = build<TowerBigBall>(18, 28, 0);
    burst->createBullet(low);
    EXPECT_FLOAT_EQ(low->m_life, 20000 - 400);

    Enemy* other = addEnemy(cellCentre(42), 100000);
    other->hurt(80000);
    auto* full = build<TowerBigBall>(18, 30, 3);
    full->m_superCharge = 100;
    full->createBullet(other);
    EXPECT_TRUE(full->m_superShot);
    EXPECT_FLOAT_EQ(other->m_life, 20000 - 4000);
}

TEST_F(SpecialTowers, ABurstAtAnEnemyLeavesMapObjectsAloneEvenWithAFocusObject)
{
    GameMapObject* object = battle()->mapObjects().at(0).get();
    battle()->setShootTarget(object);
    Enemy* e = addEnemy(cellCentre(13), 10000);
    auto* burst = build<TowerBigBall>(18, 1, 0);
    const float before = object->m_life;
    burst->createBullet(e);
    EXPECT_FLOAT_EQ(object->m_life, before);
    burst->createBullet(object);
    EXPECT_LT(object->m_life, before);
}

} // namespace
