/*
 * Sets up a debuff tower with its own charge time, cash bonus and bar height, handed to
 * TowerDebuff at construction, and gives it its own projectile.
 */
#include "game/towers/TowerHip.h"

#include "game/projectiles/BulletHip.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"

TowerHip* TowerHip::create()
{
    return finishCreate(new TowerHip());
}

// The bar sits where the shot-charged towers put theirs.
TowerHip::TowerHip() : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kShotBarHeight) {}

void TowerHip::createBullet(ToBeatObject* target)
{
    launchAimedBullet(BulletHip::create(), target);
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}
