#include "game/towers/TowerIceStar.h"

#include "game/data/Globals.h"
#include "game/projectiles/BulletIceStar.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"

TowerIceStar* TowerIceStar::create()
{
    return finishCreate(new TowerIceStar());
}

TowerIceStar::TowerIceStar()
    : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kTimedBarHeight, &writeDebuffTables)
{
}

void TowerIceStar::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {25, 35, 45, 55};
    const float seconds[kDebuffLevels] = {2, 3, 4, 5};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerIceStarDebuffReduceSpeed[i] = reduce[i] + 5.0f * level;
        towerIceStarDebuffLastTime[i] = seconds[i];
    }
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
