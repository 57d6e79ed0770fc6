#include "game/towers/TowerArrow.h"

#include "game/towers/TowerCatalogue.h"

TowerArrow* TowerArrow::create()
{
    return finishCreate(new TowerArrow());
}

bool TowerArrow::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerArrow::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerArrow::getTowerAttackSpeed()
{
    Tower::getTowerAttackSpeed();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    // The factor is worked out in double precision before it scales the interval.
    m_attackSpeed =
        static_cast<float>(static_cast<double>(m_attackSpeed) * (1.0 - 0.1 * static_cast<double>(level)));
}
