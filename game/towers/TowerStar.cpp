#include "game/towers/TowerStar.h"

#include "game/towers/TowerCatalogue.h"

TowerStar* TowerStar::create()
{
    return finishCreate(new TowerStar());
}

bool TowerStar::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerStar::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerStar::getTowerAttackRange()
{
    Tower::getTowerAttackRange();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackRange = m_attackRange * (1.0f + 0.1f * level);
}
