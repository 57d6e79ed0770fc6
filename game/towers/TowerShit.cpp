#include "game/towers/TowerShit.h"

TowerShit* TowerShit::create()
{
    return finishCreate(new TowerShit());
}

bool TowerShit::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerShit::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}
