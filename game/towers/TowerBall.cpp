#include "game/towers/TowerBall.h"

TowerBall* TowerBall::create()
{
    return finishCreate(new TowerBall());
}

bool TowerBall::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerBall::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}
