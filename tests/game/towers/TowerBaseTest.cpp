#include "TowerBattleFixture.h"

#include "engine/core/Sprite.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/GameMapObject.h"
#include "game/projectiles/BulletDice.h"
#include "game/projectiles/BulletSnipe.h"
#include "game/towers/TowerWithRotate.h"

#include <functional>
#include <vector>

// The lane level's map object stands on cell 84; its neighbours 72 and 85 are free.

// The upgrade mark follows the cash against the next upgrade's price and goes for good at the
// full level, where a further upgrade charges nothing and keeps the level.
TEST_F(TowerBattleFixture, UpgradeMarkFollowsTheCashAndTheFullLevelChargesNothing)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(1, 50, 0));
    Tower* bottle = towerAt(50);
    struct Case
    {
        float cash;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{159, false}, {160, true}, {1000, true}, {0, false}}) {
        currentCash = c.cash;
        step(7);
        ASSERT_NE(bottle->m_upgradeMark, nullptr);
        EXPECT_EQ(bottle->m_upgradeMark->isVisible(), c.shown) << "cash " << c.cash;
    }

    currentCash = 10000;
    for (int level = 1; level <= 3; ++level) {
        bottle->towerUpdate();
    }
    EXPECT_EQ(currentCash, 10000 - 160 - 220 - 300);
    step(7);
    EXPECT_FALSE(bottle->m_upgradeMark->isVisible());
    EXPECT_FALSE(bottle->isScheduled(Tower::kCheckUpdateAbleKey));
    const float cash = currentCash;
    bottle->towerUpdate();
    EXPECT_EQ(currentCash, cash);
    EXPECT_EQ(bottle->m_towerLevel, 3);
    EXPECT_EQ(bottle->getSellPrice(), 624);
}

// A focus target that is a map object in reach is locked by the bottle turret; the mortar
// considers only enemies as focus targets and, with no enemy about, locks nothing.
TEST_F(TowerBattleFixture, MortarIgnoresAFocusMapObject)
{
    startBattle("lane");
    ASSERT_FALSE(battle()->mapObjects().empty());
    GameMapObject* object = battle()->mapObjects()[0].get();
    ASSERT_TRUE(battle()->setShootTarget(object));
    ASSERT_TRUE(battle()->createTowerById(1, 72, 0));
    ASSERT_TRUE(battle()->createTowerById(15, 85, 0));
    auto* bottle = dynamic_cast<TowerWithRotate*>(towerAt(72));
    auto* mortar = dynamic_cast<TowerWithRotate*>(towerAt(85));
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(mortar, nullptr);
    ASSERT_TRUE(battle()->enemies().empty());
    bottle->checkAttack(0);
    mortar->checkAttack(0);
    EXPECT_EQ(bottle->m_rotateTarget.get(), object);
    EXPECT_EQ(mortar->m_rotateTarget.get(), nullptr);
}

// Bullets launched at their aim point hit in their first frame: a plain bullet deals the power,
// a sniper's super bullet six times it, a dice bullet the power times its face.
TEST_F(TowerBattleFixture, BulletsAtTheirAimPointHitInTheFirstFrameWithTheirDamage)
{
    startBattle("lane");
    ASSERT_FALSE(battle()->mapObjects().empty());
    engine::RefPtr<GameMapObject> object = battle()->mapObjects()[0];
    object->m_maxLife = object->m_life = 100000;
    const engine::Vec2 middle = object->getTargetMiddlePosition();

    struct Case
    {
        const char* what;
        std::function<Bullet*()> make;
        float damage;
    };
    const std::vector<Case> cases = {
        {"plain",
         [] {
             Bullet* bullet = Bullet::create();
             bullet->createSprite(1, 0, 10);
             return bullet;
         },
         10},
        {"sniper super",
         [] {
             BulletSnipe* bullet = BulletSnipe::create();
             bullet->createSuperBullet(3, 3, 350);
             return bullet;
         },
         6 * 350},
        {"dice face 5",
         [] {
             BulletDice* bullet = BulletDice::create();
             bullet->createSprite(11, 0, 60, 5);
             return bullet;
         },
         5 * 60},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Bullet> bullet(c.make());
        bullet->setStartEndPoint(middle, object.get(), middle);
        bullet->setPosition(middle);
        battle()->addChild(bullet.get(), 100);
        bullet->runToTarget();
        bullet->scheduleUpdate();
        const float life = object->m_life;
        step(1);
        EXPECT_EQ(bullet->getParent(), nullptr) << c.what;
        EXPECT_FLOAT_EQ(life - object->m_life, c.damage) << c.what;
    }
}
