/*
 * Shoots sniper bullets and, at full level, turns some of them into super bullets. Targeting is
 * left to the base class's usualAttackLogic. createBullet aims the bullet first, then gives it its
 * normal or super form, and launches it last.
 */
#include "game/towers/TowerSnipe.h"

#include "game/data/TowerCatalogue.h"
#include "game/projectiles/BulletSnipe.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"

TowerSnipe* TowerSnipe::create()
{
    return finishCreate(new TowerSnipe());
}

bool TowerSnipe::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerSnipe::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerSnipe::createBullet(ToBeatObject* target)
{
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
    BulletSnipe* bullet = BulletSnipe::create();
    bullet->setStartEndPoint(getPosition(), target, m_firePoint);
    // At full level one shot in ten, drawn at random, is a super bullet.
    if (m_towerLevel == TowerCatalogue::kFullLevel && battleRandom() % 100 < kSuperChancePercent) {
        // Reached on remainders 0 to 9 of the draw. Below full level the && skips the draw, so no
        // random number is used up.
        BattleStats::shared().superFired(this);
        bullet->createSuperBullet(kTowerId, TowerCatalogue::kFullLevel, m_attackPower);
        M3AudioManager::shareInstance()->playBigSkill(kTowerId);
    } else {
        bullet->createSprite(m_towerId, m_towerLevel, m_attackPower);
    }
    launchBullet(bullet);
}
