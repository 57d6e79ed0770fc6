/*
 * Flies single bullets at enemies and map objects without any tower, and reads the damage from the
 * life that is left. A test creates a bullet, gives it its path and its type, level and power,
 * hands it to launch and steps until no bullet of that class remains. Enemies start with 1000 life
 * unless a test asks for more, so an expected value such as 1000 - 35 shows the damage directly.
 * The cases cover blasts, which reach everything around a point, and bolts, rockets and arrows,
 * which hurt what they touch on their way.
 */
#include "tests/game/towers/families/FamilyFixture.h"

#include "game/projectiles/BulletArrow.h"
#include "game/projectiles/BulletHip.h"
#include "game/projectiles/BulletIceStar.h"
#include "game/projectiles/BulletLz.h"
#include "game/projectiles/BulletMortar.h"
#include "game/projectiles/BulletRoket.h"
#include "game/projectiles/BulletStar.h"

namespace {

class FamilyBullets : public FamilyFixture
{
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        startRange();
    }

    /// Steps until no bullet of class T is left (a few seconds at most).
    template <typename T> bool flyOut()
    {
        // At 60 steps a second this allows six seconds. A bullet still in flight after that gives
        // false, which stops the calling test at its ASSERT_TRUE.
        return stepUntil([&] { return bulletsOf<T>().empty(); }, 60 * 6);
    }
};

TEST_F(FamilyBullets, TheMortarRangeFactor)
{
    struct Case
    {
        float distance;
        float factor;
    };
    // Up to 350 points the factor is the distance divided by 350, so 100 gives about 0.29 and 0
    // gives no damage at all. Beyond that it jumps: 450 gives 2, not 450 / 350 = 1.29.
    for (const Case c : {Case{175, 0.5f}, Case{350, 1}, Case{450, 2}, Case{100, 100.0f / 350}, Case{0, 0}}) {
        EXPECT_FLOAT_EQ(BulletMortar::rangeFactor(c.distance), c.factor) << c.distance;
    }
}

TEST_F(FamilyBullets, AMortarShellOver350PointsDealsTwicePowerAndASuperShellOnce)
{
    for (const bool super : {false, true}) {
        Enemy* e = addEnemy(engine::Vec2(500, 270));
        const engine::Vec2 aim = e->getTargetMiddlePosition();
        BulletMortar* shell = BulletMortar::create();
        shell->setStartEndPoint(aim - engine::Vec2(350, 0), e, aim);
        if (super) {
            shell->createSuperBullet(15, 3, 20);
        } else {
            shell->createSprite(15, 0, 20);
        }
        launch(shell, aim - engine::Vec2(350, 0));
        ASSERT_TRUE(flyOut<BulletMortar>());
        EXPECT_NEAR(e->m_life, 1000 - (super ? 20 : 40), 1e-3) << (super ? "super" : "normal");
        // The hit enemy is taken away before the next pass, which puts a new one with full life on
        // the same spot.
        e->removeEnemy();
        stepSeconds(1.6f);
    }
}

TEST_F(FamilyBullets, AStarShellWhoseTargetDiedStillBurstsAtTheAimPoint)
{
    Enemy* aimed = addEnemy(engine::Vec2(400, 270));
    Enemy* beside = addEnemy(engine::Vec2(410, 270));
    const engine::Vec2 aim = aimed->getTargetMiddlePosition();
    BulletStar* star = BulletStar::create();
    star->setStartEndPoint(aim - engine::Vec2(200, 0), aimed, aim);
    star->createSprite(10, 0, 35);
    launch(star, aim - engine::Vec2(200, 0));
    // Index 0 is the aimed enemy because it was added first, so the order of the two addEnemy
    // calls matters. It dies before the shell has been stepped, and the enemy 10 points beside it
    // still takes the full 35.
    ASSERT_TRUE(battle()->killEnemy(0));
    ASSERT_TRUE(flyOut<BulletStar>());
    EXPECT_FLOAT_EQ(beside->m_life, 1000 - 35);
}

TEST_F(FamilyBullets, AWeakeningBlastWeakensEveryLivingEnemyInIt)
{
    Enemy* aimed = addEnemy(engine::Vec2(400, 270));
    Enemy* beside = addEnemy(engine::Vec2(415, 270));
    // This enemy stands 250 points from the aim point and shows that the weakness stays within the
    // blast, while the one 15 points away gets it although it was not the target.
    Enemy* away = addEnemy(engine::Vec2(650, 270));
    const engine::Vec2 aim = aimed->getTargetMiddlePosition();
    BulletHip* shot = BulletHip::create();
    shot->setStartEndPoint(aim - engine::Vec2(150, 0), aimed, aim);
    shot->createSprite(16, 0, 5);
    launch(shot, aim - engine::Vec2(150, 0));
    ASSERT_TRUE(flyOut<BulletHip>());
    EXPECT_TRUE(aimed->m_isWeak);
    EXPECT_TRUE(beside->m_isWeak);
    EXPECT_FALSE(away->m_isWeak);
    // The weakness comes before the damage, so the blast already hits 4/3 as hard.
    EXPECT_NEAR(beside->m_life, 1000 - 5.0f * 4 / 3, 1e-3);
}

TEST_F(FamilyBullets, WithoutAFocusObjectABlastNeverHurtsMapObjects)
{
    GameMapObject* object = battle()->mapObjects().at(0).get();
    const engine::Vec2 aim = object->getTargetMiddlePosition();
    BulletMortar* shell = BulletMortar::create();
    // The object is the shell's own target and the aim point is its middle, yet it keeps its full
    // life because setShootTarget was never called for it.
    shell->setStartEndPoint(aim + engine::Vec2(200, 0), object, aim);
    shell->createSprite(15, 0, 20);
    launch(shell, aim + engine::Vec2(200, 0));
    ASSERT_TRUE(flyOut<BulletMortar>());
    EXPECT_FLOAT_EQ(object->m_life, object->m_maxLife);
}

TEST_F(FamilyBullets, AnIceShotDealsOneAndAQuarterPowerToItsTarget)
{
    Enemy* e = addEnemy(engine::Vec2(400, 270));
    const engine::Vec2 aim = e->getTargetMiddlePosition();
    BulletIceStar* shot = BulletIceStar::create();
    shot->setStartEndPoint(aim - engine::Vec2(200, 0), e, aim);
    shot->createSprite(7, 0, 20);
    launch(shot, aim - engine::Vec2(200, 0));
    ASSERT_TRUE(flyOut<BulletIceStar>());
    // 20 × 1.25 = 25, and the same hit slows the enemy to three quarters of its walking speed.
    EXPECT_FLOAT_EQ(e->m_life, 1000 - 25);
    EXPECT_TRUE(e->m_isIceSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.75f);
}

TEST_F(FamilyBullets, ABoltThroughFiveEnemiesHurtsEachOnceAndFliesOn)
{
    std::vector<Enemy*> line;
    for (int i = 0; i < 5; ++i) {
        line.push_back(addEnemy(engine::Vec2(200 + 40 * static_cast<float>(i), 270)));
    }
    // The height comes from an enemy's target middle, so the level path from x = 100 to 700
    // crosses all five, which stand at 200 to 360.
    const float y = line[0]->getTargetMiddlePosition().y;
    BulletLz* bolt = BulletLz::create();
    bolt->setStartEndPoint(engine::Vec2(100, y), engine::Vec2(700, y));
    bolt->createSprite(4, 0, 13);
    launch(bolt, engine::Vec2(100, y));
    ASSERT_TRUE(flyOut<BulletLz>());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A bolt that counted an enemy again on a later step would take 26 or more from it.
        EXPECT_FLOAT_EQ(line[i]->m_life, 1000 - 13) << i;
    }
}

TEST_F(FamilyBullets, ABoltEndsAtTheFocusObjectAndPassesOtherObjects)
{
    GameMapObject* object = battle()->mapObjects().at(0).get();
    const engine::Vec2 middle = object->getTargetMiddlePosition();
    // The pass without a focus comes first, since the shoot target set in the second pass stays
    // set.
    for (const bool focus : {false, true}) {
        if (focus) {
            battle()->setShootTarget(object);
        }
        // The life is read again in each pass because the first bolt has already taken 13. Unlike
        // a blast, a bolt hurts an object that is not the focus too; the focus only decides
        // whether it stops there.
        const float before = object->m_life;
        BulletLz* bolt = BulletLz::create();
        bolt->setStartEndPoint(engine::Vec2(middle.x, 100), engine::Vec2(middle.x, 479));
        bolt->createSprite(4, 0, 13);
        launch(bolt, engine::Vec2(middle.x, 100));
        ASSERT_TRUE(stepUntil([&] { return object->m_life < before; }, 60 * 3));
        // One step after the hit, the bolt must be gone if the object is the focus and still
        // flying if not. The flyOut below then clears it before the next pass.
        step();
        EXPECT_EQ(bulletsOf<BulletLz>().empty(), focus);
        EXPECT_FLOAT_EQ(object->m_life, before - 13);
        ASSERT_TRUE(flyOut<BulletLz>());
    }
}

TEST_F(FamilyBullets, ARocketSplashesEachEnemyOnceHoweverManyBlastsCoverIt)
{
    // Three enemies close together: three hits, three blasts, one splash each.
    std::vector<Enemy*> group;
    for (int i = 0; i < 3; ++i) {
        group.push_back(addEnemy(engine::Vec2(300 + 12 * static_cast<float>(i), 270)));
    }
    const float y = group[0]->getTargetMiddlePosition().y;
    BulletRoket* rocket = BulletRoket::create();
    rocket->createSprite(13, 0, 100, nullptr);
    rocket->setPosition(engine::Vec2(150, y));
    rocket->setStartEndPoint(engine::Vec2(150, y), engine::Vec2(600, y));
    launch(rocket, engine::Vec2(150, y));
    ASSERT_TRUE(flyOut<BulletRoket>());
    for (std::size_t i = 0; i < group.size(); ++i) {
        // 100 is the direct hit and 30 the splash. Adding up all three blasts would cost 90 in
        // splash and leave 810 instead of 870.
        EXPECT_FLOAT_EQ(group[i]->m_life, 1000 - 100 - 30) << i;
    }
}

TEST_F(FamilyBullets, ARocketOverADeadBodySetsOffABlastThatSplashesTheLivingAround)
{
    // A body lies on the line of fire; a living enemy stands just clear of the rocket's path but
    // inside the blast the body sets off.
    Enemy* body = addEnemy(engine::Vec2(300, 270));
    // Taking exactly its remaining life kills the enemy but leaves it as a dead body, and the
    // rocket is launched before any step could clear it away.
    body->hurt(body->m_life);
    ASSERT_TRUE(body->m_isDead);
    const float y = body->getTargetMiddlePosition().y;
    const float height = body->getTargetSize().height;
    // Half the body's height plus 12 points puts the living enemy above the rocket's path. Losing
    // 30 and not 130 proves that it was splashed and not hit directly.
    Enemy* living = addEnemy(engine::Vec2(300, 270 + height / 2 + 12));
    BulletRoket* rocket = BulletRoket::create();
    rocket->createSprite(13, 0, 100, nullptr);
    rocket->setPosition(engine::Vec2(150, y));
    rocket->setStartEndPoint(engine::Vec2(150, y), engine::Vec2(600, y));
    launch(rocket, engine::Vec2(150, y));
    ASSERT_TRUE(flyOut<BulletRoket>());
    EXPECT_FLOAT_EQ(living->m_life, 1000 - 30);
}

TEST_F(FamilyBullets, ANormalArrowHurtsOnlyTheFirstOfTwoEnemiesItTouches)
{
    Enemy* first = addEnemy(engine::Vec2(400, 270));
    Enemy* second = addEnemy(engine::Vec2(402, 270));
    const engine::Vec2 middle = first->getTargetMiddlePosition();
    BulletArrow* arrow = BulletArrow::create();
    arrow->setStartEndPoint(0, 0, middle, middle + engine::Vec2(100, 0));
    arrow->createSprite(6, 0, 30);
    // The arrow starts on the first enemy with the second only 2 points away, so a single step is
    // enough for the hit, and the arrow is used up by it.
    launch(arrow, middle);
    step();
    EXPECT_FLOAT_EQ(first->m_life, 970);
    EXPECT_FLOAT_EQ(second->m_life, 1000);
    EXPECT_TRUE(bulletsOf<BulletArrow>().empty());
}

TEST_F(FamilyBullets, ASuperArrowRestingOnAnEnemyForHalfASecondDealsThreeTimesPower)
{
    Enemy* e = addEnemy(engine::Vec2(400, 270), 100000);
    const engine::Vec2 middle = e->getTargetMiddlePosition();
    BulletArrow* arrow = BulletArrow::create();
    arrow->createSuper(6, 3, 80, middle, middle + engine::Vec2(100, 0));
    // This has to come after createSuper, which is given the flight's start and end; the arrow
    // then stays on the enemy for all 30 steps.
    arrow->m_velocityX = arrow->m_velocityY = 0;
    launch(arrow, middle);
    step(30);
    // 240 life in 30 steps is 8 a step, a tenth of the power of 80. Floats near 100000 lie about
    // 0.008 apart, hence the wider tolerance.
    EXPECT_NEAR(e->m_life, 100000 - 3 * 80, 1e-2);
}

} // namespace
