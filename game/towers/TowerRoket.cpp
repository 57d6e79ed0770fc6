#include "game/towers/TowerRoket.h"

TowerRoket* TowerRoket::create()
{
    return finishCreate(new TowerRoket());
}

bool TowerRoket::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    m_rotateStep = kDefaultRotateStep;
    return true;
}
