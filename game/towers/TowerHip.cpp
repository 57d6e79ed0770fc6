#include "game/towers/TowerHip.h"

TowerHip* TowerHip::create()
{
    return finishCreate(new TowerHip());
}

bool TowerHip::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerHip::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}
