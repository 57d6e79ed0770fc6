/*
 * Fires straight bolts at the aim point and, at full level, swaps a few of them for super bolts
 * after each charge. The timer started by fullLevelAction ends in superAttack, which only arms
 * m_superReady; createBullet then spends the super bolts and starts the next charge itself.
 */
#include "game/towers/TowerLz.h"

#include "engine/platform/JsonValue.h"
#include "game/projectiles/BulletLz.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

TowerLz* TowerLz::create()
{
    return finishCreate(new TowerLz());
}

bool TowerLz::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    m_superShots = 0;
    m_superReady = false;
    return true;
}

void TowerLz::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerLz::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerLz::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, kChargeSec, [this] { superAttack(); });
}

void TowerLz::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    m_superReady = true;
    // The count starts from zero with each charge. No charge runs while super bolts wait, so a
    // tower without targets keeps them until it fires.
    m_superShots = 0;
}

void TowerLz::createBullet(ToBeatObject* /*target*/)
{
    M3AudioManager* audio = M3AudioManager::shareInstance();
    audio->playTowerEffect(kTowerId);
    // The bolt flies to the aim point and on, not after the target.
    BulletLz* bolt = BulletLz::create();
    bolt->setStartEndPoint(getPosition(), m_firePoint);
    if (m_superReady) {
        bolt->createSuperBullet(kTowerId, m_towerLevel, m_attackPower);
        // With two super bolts, the first raises the count to 1 and leaves the tower armed; the
        // second reaches 2, disarms it and builds a new bar.
        if (++m_superShots >= kSuperBolts) {
            m_superReady = false;
            m_superShots = 0;
            fullLevelAction();
        }
    } else {
        bolt->createSprite(kTowerId, m_towerLevel, m_attackPower);
    }
    launchBullet(bolt);
    audio->playTowerEffect(kTowerId);
}

void TowerLz::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superReady", m_superReady);
    entry.set("superShots", m_superShots);
    entry.set("charge", TowerChargeBar::percent(this));
}
