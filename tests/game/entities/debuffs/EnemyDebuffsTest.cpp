#include "tests/game/towers/families/FamilyFixture.h"

namespace {

class EnemyDebuffs : public FamilyFixture
{
protected:
    void SetUp() override
    {
        // The debuffs of the records at store level 0: the slow takes 40, 50, 60 or 70 % for 2,
        // 4, 6 or 8 s by tower level, the ice slow 25, 35, 45 or 55 % for 2 to 5 s, the weakness
        // 25 to 40 for 8 s, the stun lasts 1 s.
        FamilyFixture::SetUp();
        startRange();
    }

    Enemy* standing() { return addEnemy(cellCentre(40)); }
};

TEST_F(EnemyDebuffs, AStrongerSlowHoldsAndAWeakerOneLeavesNoTrace)
{
    // A 50 % slow (4 s), then a 40 % slow while it lasts: the second changes nothing, and the
    // first ends on its own time.
    Enemy* e = standing();
    e->showDebuff(2, 1);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.5f);
    ASSERT_NE(e->m_slowEffect, nullptr);
    engine::Sprite* visual = e->m_slowEffect;
    stepSeconds(1.0f);
    e->showDebuff(2, 0);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.5f);
    EXPECT_EQ(e->m_slowEffect, visual);
    stepSeconds(3.1f);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_EQ(e->m_slowEffect, nullptr);
}

TEST_F(EnemyDebuffs, AnEqualSlowRestartsItsTime)
{
    // A 2 s slow renewed after 1 s lasts until 3 s.
    Enemy* e = standing();
    e->showDebuff(2, 0);
    stepSeconds(1.0f);
    e->showDebuff(2, 0);
    stepSeconds(1.5f);
    EXPECT_TRUE(e->m_isSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.6f);
    stepSeconds(0.6f);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
}

TEST_F(EnemyDebuffs, ARenewedFrostKeepsItsPictureWhereANewOneWouldStand)
{
    // The ice slow again while it holds: the same picture stays, its time restarts, and it stands
    // last among its equals, above a weakness picture that came after the first frost.
    Enemy* e = standing();
    e->showDebuff(7, 0);
    engine::Sprite* frost = e->m_iceEffect;
    ASSERT_NE(frost, nullptr);
    e->showDebuff(7, 0);
    EXPECT_EQ(e->m_iceEffect, frost);
    EXPECT_EQ(e->getChildren().back(), frost);
    e->showDebuff(16, 0);
    ASSERT_NE(e->m_weakEffect, nullptr);
    EXPECT_EQ(e->getChildren().back(), e->m_weakEffect);
    stepSeconds(1.0f);
    e->showDebuff(7, 0);
    EXPECT_EQ(e->m_iceEffect, frost);
    EXPECT_EQ(e->getChildren().back(), frost);
    EXPECT_EQ(frost->getZOrder(), e->m_weakEffect->getZOrder());
    EXPECT_EQ(frost->getFrameName(), "tower_iceStar_effect_0.png");
    // Two seconds from the renewal, not from the first frost.
    stepSeconds(1.5f);
    EXPECT_TRUE(e->m_isIceSlowed);
    stepSeconds(0.6f);
    EXPECT_FALSE(e->m_isIceSlowed);
    EXPECT_EQ(e->m_iceEffect, nullptr);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
}

TEST_F(EnemyDebuffs, TheTwoSlowsReplaceEachOtherUnlessTheOlderIsStronger)
{
    // The slow of tower 2 at level 0 (40 %, 2 s), then the ice slow at level 2 (45 %, 4 s): the
    // ice takes over and the first visual goes. The other way round, a weaker slow arrives and is
    // ignored.
    Enemy* e = standing();
    e->showDebuff(2, 0);
    ASSERT_NE(e->m_slowEffect, nullptr);
    e->showDebuff(7, 2);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_EQ(e->m_slowEffect, nullptr);
    EXPECT_TRUE(e->m_isIceSlowed);
    ASSERT_NE(e->m_iceEffect, nullptr);
    EXPECT_EQ(e->m_iceEffect->getFrameName(), "tower_iceStar_effect_0.png");
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.55f);
    // The tower-2 slow's timer was cancelled with it: 2 s on, the ice slow still holds.
    stepSeconds(2.2f);
    EXPECT_TRUE(e->m_isIceSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.55f);
    // 40 % on top of 45 %: nothing.
    e->showDebuff(2, 0);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.55f);
    stepSeconds(1.9f);
    EXPECT_FALSE(e->m_isIceSlowed);
    EXPECT_EQ(e->m_iceEffect, nullptr);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
}

TEST_F(EnemyDebuffs, AStunEndsASlowAndBlocksSlowsWhileItLasts)
{
    // A slow, then a stun: the enemy stands for the stun time, slows that arrive meanwhile are
    // ignored, and afterwards it walks at full speed.
    Enemy* e = standing();
    e->showDebuff(2, 0);
    e->showDebuff(8, 3);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_EQ(e->m_slowEffect, nullptr);
    EXPECT_TRUE(e->m_isDizzy);
    ASSERT_NE(e->m_dizzyEffect, nullptr);
    EXPECT_FLOAT_EQ(e->m_dizzyEffect->getPositionY(), e->m_targetSprite->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.0f);
    const engine::Vec2 stoodAt = e->getPosition();
    stepSeconds(0.5f);
    e->showDebuff(2, 0);
    e->showDebuff(7, 0);
    EXPECT_FALSE(e->m_isSlowed);
    EXPECT_FALSE(e->m_isIceSlowed);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.0f);
    EXPECT_EQ(e->getPosition(), stoodAt);
    stepSeconds(0.6f);
    EXPECT_FALSE(e->m_isDizzy);
    EXPECT_EQ(e->m_dizzyEffect, nullptr);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
}

TEST_F(EnemyDebuffs, ANewStunRestartsTheStun)
{
    Enemy* e = standing();
    e->showDebuff(8, 0);
    stepSeconds(0.8f);
    e->showDebuff(8, 0);
    stepSeconds(0.8f);
    EXPECT_TRUE(e->m_isDizzy);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.0f);
    stepSeconds(0.3f);
    EXPECT_FALSE(e->m_isDizzy);
}

TEST_F(EnemyDebuffs, ImmuneKindsIgnoreOnlyTheSlows)
{
    // Kinds 20, 21 and 107 are never slowed but take every other effect; kind 1 takes the slow.
    struct Case
    {
        int kind;
        bool slowed;
    };
    for (const Case c : {Case{20, false}, Case{21, false}, Case{107, false}, Case{1, true}}) {
        Enemy* e = addEnemy(cellCentre(40), 1000, 1, c.kind);
        e->showDebuff(2, 0);
        EXPECT_EQ(e->m_isSlowed, c.slowed) << c.kind;
        e->showDebuff(7, 3);
        EXPECT_EQ(e->m_isIceSlowed, c.slowed) << c.kind;
        e->showDebuff(16, 0);
        EXPECT_TRUE(e->m_isWeak) << c.kind;
        e->showDebuff(10, 0);
        EXPECT_NE(e->m_fireEffect, nullptr) << c.kind;
        e->showDebuff(8, 0);
        EXPECT_TRUE(e->m_isDizzy) << c.kind;
        e->showDebuff(12, 0);
        EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 0.0f) << c.kind;
    }
}

TEST_F(EnemyDebuffs, ASecondBurnReplacesTheFirst)
{
    // A burn of tower 10 at level 0 (a quarter of 35 a second), then at 5.5 s one at level 1 (a
    // quarter of 65): five ticks of the first, then twelve of the second, then nothing.
    Enemy* e = standing();
    e->showDebuff(10, 0);
    stepSeconds(0.95f);
    EXPECT_FLOAT_EQ(e->m_life, 1000.0f);
    stepSeconds(4.55f);
    EXPECT_FLOAT_EQ(e->m_life, 1000.0f - 5 * 8.75f);
    e->showDebuff(10, 1);
    stepSeconds(13.0f);
    EXPECT_FLOAT_EQ(e->m_life, 1000.0f - 5 * 8.75f - 12 * 16.25f);
    EXPECT_EQ(e->m_fireEffect, nullptr);
    stepSeconds(3.0f);
    EXPECT_FLOAT_EQ(e->m_life, 1000.0f - 5 * 8.75f - 12 * 16.25f);
}

TEST_F(EnemyDebuffs, ABurnTickCanKillAndAWeakenedEnemyBurnsHarder)
{
    // A weakened enemy (25 %: 4/3 of every damage) with 10 life dies of its second 8.75 tick
    // (11.67 each) and pays its reward once.
    Enemy* e = addEnemy(cellCentre(40), 12);
    e->showDebuff(16, 0);
    e->showDebuff(10, 0);
    const float cash = currentCash;
    stepSeconds(1.05f);
    EXPECT_FALSE(e->m_isDead);
    EXPECT_NEAR(e->m_life, 12 - 8.75f * 4 / 3, 1e-3);
    stepSeconds(1.0f);
    EXPECT_TRUE(e->m_isDead);
    stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(currentCash, cash + 10);
}

TEST_F(EnemyDebuffs, TheWeaknessKeepsItsFirstTimer)
{
    // Weakened at 0 s and again at 4 s (8 s each): the weakness ends at 8 s.
    Enemy* e = standing();
    e->showDebuff(16, 0);
    EXPECT_NEAR(e->m_weakFactor, 4.0f / 3.0f, 1e-6);
    ASSERT_NE(e->m_weakEffect, nullptr);
    EXPECT_EQ(e->m_weakEffect->getAnchorPoint(), engine::Vec2(0.5f, 0.1f));
    stepSeconds(4.0f);
    e->showDebuff(16, 3);
    // A repeated weakness takes its new strength at once.
    EXPECT_NEAR(e->m_weakFactor, 5.0f / 3.0f, 1e-6);
    e->hurt(30);
    EXPECT_NEAR(e->m_life, 950.0f, 1e-3);
    stepSeconds(3.9f);
    EXPECT_TRUE(e->m_isWeak);
    stepSeconds(0.2f);
    EXPECT_FALSE(e->m_isWeak);
    EXPECT_EQ(e->m_weakEffect, nullptr);
    e->hurt(30);
    EXPECT_NEAR(e->m_life, 920.0f, 1e-3);
}

TEST_F(EnemyDebuffs, ATeleportedEnemyWalksThePathAgainFromItsStart)
{
    // An enemy 2 s along the path is sent back: it stands 0.5 s, then reappears at the path's
    // first point with no distance walked and walks the whole path again.
    Enemy* e = addWalkingEnemy(60);
    stepSeconds(2.0f);
    const engine::Vec2 before = e->getPosition();
    ASSERT_GT(before.x, pathStart().x + 100);
    e->showDebuff(12, 0);
    stepSeconds(0.45f);
    EXPECT_EQ(e->getPosition(), before);
    stepSeconds(0.1f);
    // It has walked again for the last 0.05 s.
    EXPECT_NEAR(e->getPositionX(), pathStart().x + 3, 1.5f);
    EXPECT_NEAR(e->m_walkDis, 0.0f, 3.5f);
    EXPECT_FLOAT_EQ(e->getWalkSpeedFactor(), 1.0f);
    EXPECT_NE(e->m_transEffect, nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(e->m_transEffect, nullptr);
    stepSeconds(1.0f);
    EXPECT_NEAR(e->getPositionX(), pathStart().x + 60 * 1.75f, 1.5f);
    EXPECT_NEAR(e->m_walkDis, 60 * 1.75f, 7.0f);
}

TEST_F(EnemyDebuffs, AnEnemyKilledWhileWaitingToTeleportStaysWhereItFell)
{
    Enemy* e = addWalkingEnemy(60);
    stepSeconds(1.0f);
    e->showDebuff(12, 0);
    const engine::Vec2 fell = e->getPosition();
    ASSERT_TRUE(battle()->killEnemy(0));
    stepSeconds(0.6f);
    EXPECT_EQ(e->getPosition(), fell);
    EXPECT_EQ(e->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(e->m_transEffect, nullptr);
}

TEST_F(EnemyDebuffs, ADeadEnemyTakesNoNewEffect)
{
    Enemy* e = standing();
    ASSERT_TRUE(battle()->killEnemy(0));
    for (int id : {2, 7, 8, 10, 12, 16}) {
        e->showDebuff(id, 0);
    }
    EXPECT_FALSE(e->m_isSlowed || e->m_isIceSlowed || e->m_isDizzy || e->m_isWeak);
    EXPECT_EQ(e->m_fireEffect, nullptr);
}

} // namespace
