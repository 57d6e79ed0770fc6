#include "game/towers/TowerMushRoom.h"

TowerMushRoom* TowerMushRoom::create()
{
    return finishCreate(new TowerMushRoom());
}

bool TowerMushRoom::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerMushRoom::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}
