#include "game/towers/TowerLz.h"

#include "game/towers/TowerCatalogue.h"

TowerLz* TowerLz::create()
{
    return finishCreate(new TowerLz());
}

bool TowerLz::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerLz::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerLz::getTowerAttackRange()
{
    Tower::getTowerAttackRange();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackRange = m_attackRange * (1.0f + 0.2f * level);
}
