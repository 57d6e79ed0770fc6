#include "game/towers/TowerEvil.h"

#include "game/towers/TowerCatalogue.h"

TowerEvil* TowerEvil::create()
{
    return finishCreate(new TowerEvil());
}

bool TowerEvil::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerEvil::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerEvil::getTowerAttackSpeed()
{
    Tower::getTowerAttackSpeed();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackSpeed = m_attackSpeed - 0.1f * level * m_attackSpeed;
}
