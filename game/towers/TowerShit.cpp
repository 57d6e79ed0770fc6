/*
 * Sets up a TowerDebuff with this tower's own id, charge time, cash bonus and bar height.
 */
#include "game/towers/TowerShit.h"

#include "game/towers/TowerChargeBar.h"

TowerShit* TowerShit::create()
{
    return finishCreate(new TowerShit());
}

TowerShit::TowerShit() : TowerDebuff(kTowerId, kChargeSec, kCashBonus, TowerChargeBar::kTimedBarHeight) {}
