/*
 * Fires four bolts in a cross whenever it attacks, and at full level alternates between charging
 * and rapid fire. The cycle feeds itself: fullLevelAction builds the bar and starts the timer,
 * superAttack shortens the interval and shows a glow, and the end of the glow calls
 * superAttackOver, which starts the charge again.
 */
#include "game/towers/TowerLantern.h"

#include "engine/core/CallFunc.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/projectiles/BulletHits.h"
#include "game/projectiles/BulletLantern.h"
#include "game/services/KeptNames.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"

TowerLantern* TowerLantern::create()
{
    return finishCreate(new TowerLantern());
}

bool TowerLantern::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    return Tower::init();
}

void TowerLantern::attackLogic(ToBeatObject* /*target*/)
{
    // No target is passed on, so an empty search still fires; createBullet works out its own end
    // points.
    toFire(nullptr, getPosition());
}

void TowerLantern::createBullet(ToBeatObject* /*target*/)
{
    M3AudioManager* audio = M3AudioManager::shareInstance();
    audio->playTowerEffect(kTowerId);
    const engine::Vec2 start = getPosition();
    // One cell width serves as the reach on both axes: from (100, 100) with cells 80 wide, the
    // bolts aim at (180, 100), (20, 100), (100, 180) and (100, 20).
    const float reach = static_cast<float>(BattleWorld::current().grid().cellWidth());
    for (const engine::Vec2& end :
         {engine::Vec2(start.x + reach, start.y), engine::Vec2(start.x - reach, start.y),
          engine::Vec2(start.x, start.y + reach), engine::Vec2(start.x, start.y - reach)}) {
        BulletLantern* bolt = BulletLantern::create();
        bolt->setStartEndPoint(start, end);
        bolt->createSprite(kTowerId, m_towerLevel, m_attackPower);
        launchBullet(bolt);
    }
    audio->playTowerEffect(kTowerId);
}

void TowerLantern::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerLantern::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, kChargeSec, [this] { superAttack(); });
}

void TowerLantern::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    // The value is an interval, so dividing makes the tower faster: 0.9 s becomes 0.3 s. The check
    // is restarted to run at the new interval.
    m_attackSpeed /= kRapidFireFactor;
    restartCheckAttack();
    engine::Sprite* glow = engine::Sprite::create(KeptNames::of("tower_lantern_super_0.png"));
    addChild(glow, 10, kTagSuperSprite);
    // The glow is also the clock of the rapid fire: 4 loops of 4 frames at 0.1 s give 1.6 s before
    // the call-back ends it.
    glow->runAction(engine::Sequence::create(
        {engine::Repeat::create(BulletHits::framesOf("tower_lantern_super_", kRapidFrames, kRapidFrameSec),
                                kRapidLoops),
         engine::CallFunc::create([this] { superAttackOver(); })}));
}

void TowerLantern::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    // The tower's own stats come back rather than the rapid interval times the factor: an aura
    // change during the rapid fire already put the table interval back, and multiplying that
    // would leave the tower firing at a fraction of its rate for good.
    checkEffect();
    restartCheckAttack();
    fullLevelAction();
}

void TowerLantern::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("rapidFire", getChildByTag(kTagSuperSprite) != nullptr);
}
