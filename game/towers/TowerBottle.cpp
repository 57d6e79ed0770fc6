/*
 * Adds a charge and a spell of rapid fire to the turning turret of the base class. createBullet
 * fires and charges; when the bar is full, superAttack shortens the interval and shows the
 * lightning, and superAttackOver restores the stats and starts charging again. m_superEnabled is
 * off during the rapid fire, so those shots add no charge.
 */
#include "game/towers/TowerBottle.h"

#include "engine/core/CallFunc.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/projectiles/BulletHits.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

#include <algorithm>

TowerBottle* TowerBottle::create()
{
    return finishCreate(new TowerBottle());
}

bool TowerBottle::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    m_superCharge = 0;
    m_superEnabled = false;
    return true;
}

void TowerBottle::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerBottle::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

void TowerBottle::createBullet(ToBeatObject* target)
{
    TowerWithRotate::createBullet(target);
    if (m_superEnabled) {
        if (m_superCharge < 100) {
            // Twenty shots fill the bar and the twenty-first starts the rapid fire, after its own
            // bullet has been fired at the normal rate.
            m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
            timerForSuperAttack();
        } else {
            m_superCharge = 0;
            m_superEnabled = false;
            superAttack();
        }
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerBottle::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    // An interval of 0.8 s becomes 0.2 s. The attack check is restarted afterwards so that it runs
    // with the new value.
    m_attackSpeed /= kRapidFireFactor;
    restartCheckAttack();
    engine::Sprite* lightning = engine::Sprite::create("leiting_0.png");
    addChild(lightning, 10, kTagSuperSprite);
    // The end of the rapid fire hangs on the lightning's own actions: 6 loops of 5 frames at 0.1 s
    // make 3 s. Removing the sprite or stopping its actions earlier would keep superAttackOver
    // from being called.
    lightning->runAction(engine::Sequence::create(
        {engine::Repeat::create(BulletHits::framesOf("leiting_", kRapidFrames, kRapidFrameSec), kRapidLoops),
         engine::CallFunc::create([this] { superAttackOver(); })}));
}

void TowerBottle::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    // The tower's own stats come back rather than the rapid interval times the factor: an aura
    // change during the rapid fire already put the table interval back, and multiplying that
    // would leave the tower firing at a fraction of its rate for good.
    checkEffect();
    restartCheckAttack();
    fullLevelAction();
}

void TowerBottle::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
    // The lightning child itself marks the state; there is no separate flag for it.
    entry.set("rapidFire", getChildByTag(kTagSuperSprite) != nullptr);
    entry.set("hasTarget", m_rotateTarget != nullptr);
}
