#include "game/towers/TowerHip.h"

#include "game/data/Globals.h"
#include "game/projectiles/BulletHip.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"

TowerHip* TowerHip::create()
{
    return finishCreate(new TowerHip());
}

// The bar sits where the shot-charged towers put theirs.
TowerHip::TowerHip()
    : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kShotBarHeight, &writeDebuffTables)
{
}

void TowerHip::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {25, 30, 35, 40};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerHipDebuffReduce[i] = reduce[i];
        towerHipDebuffTime[i] = 8.0f * (1.0f + 0.2f * level);
    }
}

void TowerHip::createBullet(ToBeatObject* target)
{
    launchAimedBullet(BulletHip::create(), target);
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}
