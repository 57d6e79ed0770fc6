#include "game/towers/TowerIceStar.h"

TowerIceStar* TowerIceStar::create()
{
    return finishCreate(new TowerIceStar());
}

bool TowerIceStar::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerIceStar::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}
