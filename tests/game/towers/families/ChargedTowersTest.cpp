/*
 * Checks how charged towers earn, spend and lose their super attacks, on a range where time moves
 * only when a test steps it. Shot-counted charges are driven by calling createBullet directly,
 * with the aim point set by hand where the test needs one. Timed charges are driven by stepping to
 * just before and just after the expected moment. Results are read from the tower's own fields,
 * the charge bar's percentage, the bullets in flight and the number of times a skill sound was
 * played. m_attackSpeed is an interval in seconds, so a smaller value means faster fire.
 */
#include "tests/game/towers/families/FamilyFixture.h"

#include "game/projectiles/BulletArrow.h"
#include "game/projectiles/BulletLantern.h"
#include "game/projectiles/BulletStar.h"
#include "game/towers/TowerArrow.h"
#include "game/towers/TowerBottle.h"
#include "game/towers/TowerChargeBar.h"
#include "game/towers/TowerLantern.h"
#include "game/towers/TowerLz.h"
#include "game/towers/TowerMushRoom.h"
#include "game/towers/TowerRoket.h"
#include "game/towers/TowerSnipe.h"
#include "game/towers/TowerStar.h"

namespace {

class ChargedTowers : public FamilyFixture
{
protected:
    // The range is started here once the base set-up is done, so the test bodies can add enemies
    // and build towers at once.
    void SetUp() override
    {
        FamilyFixture::SetUp();
        startRange();
    }
};

TEST_F(ChargedTowers, TheTwentyFirstArrowShotAtFullLevelIsOneSuperArrow)
{
    // A level-3 arrow tower fires twenty volleys of five arrows, then a single super arrow, and
    // its bar starts again empty.
    Enemy* e = addEnemy(cellCentre(40));
    auto* tower = build<TowerArrow>(6, 28, 3);
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(tower->m_superEnabled);
    EXPECT_FLOAT_EQ(TowerChargeBar::percent(tower), 0.0f);
    tower->m_firePoint = e->getTargetMiddlePosition();
    for (int shot = 1; shot <= 20; ++shot) {
        // Nothing is stepped between the shots, so no arrow flies off or hits and the count simply
        // grows by five a volley, up to 100 arrows.
        const std::size_t before = bulletsOf<BulletArrow>().size();
        tower->createBullet(e);
        ASSERT_EQ(bulletsOf<BulletArrow>().size(), before + 5) << "shot " << shot;
    }
    // The bar is already full after the twentieth volley, but that volley was still a normal one:
    // the charge is spent by the next call.
    EXPECT_FLOAT_EQ(tower->m_superCharge, 100.0f);
    const std::size_t before = bulletsOf<BulletArrow>().size();
    tower->createBullet(e);
    const std::vector<BulletArrow*> arrows = bulletsOf<BulletArrow>();
    ASSERT_EQ(arrows.size(), before + 1);
    // The newest bullet is taken to be the last in the list, which holds as long as bulletsOf
    // keeps the order in which bullets were added.
    EXPECT_TRUE(arrows.back()->m_isSuper);
    EXPECT_FLOAT_EQ(arrows.back()->m_power, 0.1f * tower->m_attackPower);
    EXPECT_FLOAT_EQ(tower->m_superCharge, 0.0f);
    EXPECT_FLOAT_EQ(TowerChargeBar::percent(tower), 0.0f);
    EXPECT_EQ(playedCount("big_skill_6"), 1);
}

TEST_F(ChargedTowers, ALevelThreeVolleyFansOutFromMinus36ToPlus36Degrees)
{
    Enemy* e = addEnemy(cellCentre(40));
    auto* tower = build<TowerArrow>(6, 28, 3);
    tower->m_firePoint = e->getTargetMiddlePosition();
    tower->createBullet(e);
    const std::vector<BulletArrow*> arrows = bulletsOf<BulletArrow>();
    ASSERT_EQ(arrows.size(), 5u);
    // The third arrow flies along the line of fire, so measuring from it keeps the test
    // independent of where the enemy stands. The arrows come in steps of 18 degrees, from +36 down
    // to -36.
    const float base = arrows[2]->m_flightAngle;
    const float offsets[5] = {36, 18, 0, -18, -36};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(arrows[static_cast<std::size_t>(i)]->m_flightAngle - base, offsets[i]) << i;
    }
}

TEST_F(ChargedTowers, TheStarNeedsFifteenNormalShotsBeforeItsSuperShot)
{
    Enemy* e = addEnemy(cellCentre(40));
    auto* tower = build<TowerStar>(10, 28, 3);
    tower->m_firePoint = e->getTargetMiddlePosition();
    // Each of the fifteen shots must be normal, so a charge that fills too early fails at its shot
    // number; the sixteenth is the super one and empties the charge.
    for (int shot = 1; shot <= 15; ++shot) {
        tower->createBullet(e);
        ASSERT_FALSE(bulletsOf<BulletStar>().back()->m_isSuper) << "shot " << shot;
    }
    tower->createBullet(e);
    EXPECT_TRUE(bulletsOf<BulletStar>().back()->m_isSuper);
    EXPECT_FLOAT_EQ(tower->m_superCharge, 0.0f);
}

TEST_F(ChargedTowers, BelowFullLevelNoShotCharges)
{
    Enemy* e = addEnemy(cellCentre(40));
    auto* tower = build<TowerArrow>(6, 28, 2);
    tower->m_firePoint = e->getTargetMiddlePosition();
    // 25 shots are more than the 20 that fill the bar at level 3, so a charge wrongly gained at
    // level 2 would show up here as a super arrow or a leftover charge.
    for (int shot = 0; shot < 25; ++shot) {
        tower->createBullet(e);
    }
    EXPECT_FLOAT_EQ(tower->m_superCharge, 0.0f);
    for (BulletArrow* arrow : bulletsOf<BulletArrow>()) {
        EXPECT_FALSE(arrow->m_isSuper);
    }
    EXPECT_EQ(tower->getChildByTag(Tower::kTagChargeBarFill), nullptr);
}

TEST_F(ChargedTowers, TheBottleFiresFourTimesAsOftenForThreeSeconds)
{
    // The bottle's full bar starts 3 s of rapid fire; an aura change meanwhile puts the table
    // interval back, and the end of the rapid fire leaves the table interval, not four times it.
    Enemy* e = addEnemy(cellCentre(40));
    auto* tower = build<TowerBottle>(1, 28, 3);
    // The charge is set to full directly, so the very next shot starts the rapid fire: the
    // interval drops from 0.3 s to 0.075 s, and charging is off until it ends.
    tower->m_superCharge = 100;
    tower->createBullet(e);
    EXPECT_FALSE(tower->m_superEnabled);
    EXPECT_FLOAT_EQ(tower->m_attackSpeed, 0.3f / 4);
    EXPECT_NE(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    stepSeconds(1.0f);
    // After 1 s of the 3 s, checkEffect puts back 0.3 s. Stepping 2.1 s more passes the end at 3.1
    // s; an end that multiplied the interval by four would leave 1.2 s.
    tower->checkEffect();
    EXPECT_FLOAT_EQ(tower->m_attackSpeed, 0.3f);
    stepSeconds(2.1f);
    EXPECT_EQ(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    EXPECT_FLOAT_EQ(tower->m_attackSpeed, 0.3f);
    EXPECT_TRUE(tower->m_superEnabled);
}

TEST_F(ChargedTowers, TheMushroomGrowsOnOneTargetAndDropsBackOnAnother)
{
    Enemy* a = addEnemy(cellCentre(40));
    Enemy* b = addEnemy(cellCentre(41));
    auto* tower = build<TowerMushRoom>(14, 28, 3);
    // Eleven shots in a row at the same enemy raise the power from 320 to 1120.
    for (int shot = 0; shot < 11; ++shot) {
        tower->createBullet(a);
    }
    EXPECT_FLOAT_EQ(tower->m_attackPower, 320.0f * 3.5f);
    for (int shot = 0; shot < 6; ++shot) {
        // The streak ended on a, so the alternation begins with b. That way every one of the six
        // shots changes target and must be back at the base power of 320.
        tower->createBullet(shot % 2 == 0 ? b : a);
        EXPECT_FLOAT_EQ(tower->m_attackPower, 320.0f) << shot;
    }
}

TEST_F(ChargedTowers, TheSniperFiresSuperBulletsOnlyAtFullLevel)
{
    // Over 300 shots at level 2 none is super; at level 3 about one in ten is.
    Enemy* e = addEnemy(cellCentre(40));
    auto* low = build<TowerSnipe>(3, 28, 2);
    auto* full = build<TowerSnipe>(3, 30, 3);
    low->m_firePoint = full->m_firePoint = e->getTargetMiddlePosition();
    for (int shot = 0; shot < 300; ++shot) {
        low->createBullet(e);
    }
    // The sound count runs on through the whole test, so the level-2 tower has to fire and be
    // checked before the level-3 tower adds its own sounds.
    EXPECT_EQ(playedCount("big_skill_3"), 0);
    for (int shot = 0; shot < 300; ++shot) {
        full->createBullet(e);
    }
    // One in ten of 300 shots is 30 on average; the bounds of 16 to 49 leave room for chance and
    // still catch a rate that is far off.
    EXPECT_GT(playedCount("big_skill_3"), 15);
    EXPECT_LT(playedCount("big_skill_3"), 50);
}

TEST_F(ChargedTowers, AReadyBoltSuperWaitsForATarget)
{
    // A level-3 bolt tower with nothing to shoot: after 10 s the bar goes and stays away; the
    // first two bolts afterwards are super bolts, and then the bar restarts at 0 %.
    auto* tower = build<TowerLz>(4, 28, 3);
    // Stepping to 9.9 s and then to 10.1 s brackets the 10 s charge. Once the super is ready,
    // percent answers -1, which stands for no bar at all, as opposed to an empty bar at 0.
    stepSeconds(9.9f);
    EXPECT_FALSE(tower->m_superReady);
    EXPECT_GT(TowerChargeBar::percent(tower), 95.0f);
    stepSeconds(0.2f);
    EXPECT_TRUE(tower->m_superReady);
    EXPECT_EQ(TowerChargeBar::percent(tower), -1.0f);
    stepSeconds(20.0f);
    EXPECT_TRUE(tower->m_superReady);
    EXPECT_EQ(TowerChargeBar::percent(tower), -1.0f);
    // The large life keeps the enemy standing through the bolts. Both super bolts must be fired
    // before m_superReady drops, and the new bar may then have run for less than a tenth of its
    // time.
    addEnemy(cellCentre(40), 100000);
    ASSERT_TRUE(stepUntil([&] { return !tower->m_superReady; }, 60 * 5));
    EXPECT_EQ(playedCount("big_skill_4"), 2);
    EXPECT_GE(TowerChargeBar::percent(tower), 0.0f);
    EXPECT_LT(TowerChargeBar::percent(tower), 10.0f);
}

TEST_F(ChargedTowers, TheRocketChargeTimeFollowsTheStoreLevel)
{
    struct Case
    {
        int storeLevel;
        float seconds;
    };
    for (const Case c : {Case{0, 18.0f}, Case{2, 12.6f}}) {
        // The store level is set before the tower is built, and chargeTime, which belongs to the
        // class and not to one tower, is read right after. Level 2 shortens 18 s to 12.6 s, which
        // is 70 %.
        setStoreLevel(13, c.storeLevel);
        // The first tower still stands on cell 28 in the second pass, so that one builds on cell
        // 30.
        auto* tower = build<TowerRoket>(13, c.storeLevel == 0 ? 28 : 30, 3);
        EXPECT_NEAR(TowerRoket::chargeTime, c.seconds, 1e-4) << c.storeLevel;
        stepSeconds(c.seconds - 0.1f);
        EXPECT_FALSE(tower->m_superReady) << c.storeLevel;
        stepSeconds(0.2f);
        EXPECT_TRUE(tower->m_superReady) << c.storeLevel;
    }
}

TEST_F(ChargedTowers, TheSalvoStartsSixtyPointsToEitherSideOfTheLineOfFire)
{
    auto* tower = build<TowerRoket>(13, 28, 3);
    const engine::Vec2 start(100, 100);
    struct Case
    {
        engine::Vec2 aim;
        engine::Vec2 side;
    };
    // Aiming right (0°) the side rockets stand above and below; aiming down (90°) left and right.
    for (const Case c : {Case{{300, 100}, {0, 60}}, Case{{100, -100}, {60, 0}}}) {
        // Rocket 0 starts at the given point, and rockets 1 and 2 mirror each other around it.
        // Aiming right they start at (100, 160) and (100, 40), aiming down at (160, 100) and (40,
        // 100).
        EXPECT_FLOAT_EQ(tower->getSuperBulletPositionX(0, start, c.aim), 100);
        EXPECT_NEAR(tower->getSuperBulletPositionX(1, start, c.aim), 100 + c.side.x, 1e-3);
        EXPECT_NEAR(tower->getSuperBulletPositionY(1, start, c.aim), 100 + c.side.y, 1e-3);
        EXPECT_NEAR(tower->getSuperBulletPositionX(2, start, c.aim), 100 - c.side.x, 1e-3);
        EXPECT_NEAR(tower->getSuperBulletPositionY(2, start, c.aim), 100 - c.side.y, 1e-3);
    }
}

TEST_F(ChargedTowers, TheLanternFiresWithoutEnemiesAndThreeTimesAsOftenInItsSuper)
{
    auto* tower = build<TowerLantern>(17, 28, 3);
    EXPECT_FLOAT_EQ(tower->m_attackSpeed, 0.9f);
    // The first interval and the fire animation: four bolts right, left, up and down.
    stepSeconds(1.4f);
    EXPECT_GE(bulletsOf<BulletLantern>().size(), 4u);
    // This reaches 15.1 s, inside the rapid fire, where the interval is 0.9 / 3 = 0.3 s; 1.7 s
    // later it is over and the bar is back.
    stepSeconds(13.7f);
    EXPECT_NEAR(tower->m_attackSpeed, 0.3f, 1e-6);
    EXPECT_NE(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    stepSeconds(1.7f);
    EXPECT_NEAR(tower->m_attackSpeed, 0.9f, 1e-6);
    EXPECT_EQ(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    EXPECT_GE(TowerChargeBar::percent(tower), 0.0f);
    // An aura tower built beside it during the next rapid fire: its end leaves the table
    // interval, not a third of the rate.
    stepSeconds(15.0f);
    ASSERT_NE(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    ASSERT_NE(build(5, 29), nullptr);
    // Building the aura tower resets the interval during the rapid fire. If the end then
    // multiplied by three, 2.7 s would be left instead of 0.9 s.
    EXPECT_FLOAT_EQ(tower->m_attackSpeed, 0.9f);
    stepSeconds(1.7f);
    EXPECT_EQ(tower->getChildByTag(Tower::kTagSuperSprite), nullptr);
    EXPECT_NEAR(tower->m_attackSpeed, 0.9f, 1e-6);
}

} // namespace
