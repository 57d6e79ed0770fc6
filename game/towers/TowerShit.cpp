#include "game/towers/TowerShit.h"

#include "game/data/Globals.h"
#include "game/towers/TowerChargeBar.h"

TowerShit* TowerShit::create()
{
    return finishCreate(new TowerShit());
}

TowerShit::TowerShit()
    : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kTimedBarHeight, &writeDebuffTables)
{
}

void TowerShit::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {40, 50, 60, 70};
    const float seconds[kDebuffLevels] = {2, 4, 6, 8};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerShitDebuffReduceSpeed[i] = reduce[i] + 5.0f * level;
        towerShitDebuffLastTime[i] = seconds[i];
    }
}
