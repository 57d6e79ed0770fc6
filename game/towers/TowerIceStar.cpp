/*
 * Sets up a debuff tower through the values it hands to TowerDebuff, gives it its own projectile
 * and sends its reaction to a target through the shared usualAttackLogic.
 */
#include "game/towers/TowerIceStar.h"

#include "game/projectiles/BulletIceStar.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"

TowerIceStar* TowerIceStar::create()
{
    return finishCreate(new TowerIceStar());
}

TowerIceStar::TowerIceStar() : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kTimedBarHeight)
{
}

void TowerIceStar::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerIceStar::createBullet(ToBeatObject* target)
{
    launchAimedBullet(BulletIceStar::create(), target);
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}
