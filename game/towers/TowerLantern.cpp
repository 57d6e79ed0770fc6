#include "game/towers/TowerLantern.h"

#include "game/towers/TowerCatalogue.h"

TowerLantern* TowerLantern::create()
{
    return finishCreate(new TowerLantern());
}

bool TowerLantern::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerLantern::attackLogic(ToBeatObject* target)
{
    // Its own volley in four directions comes with its family; until then it stands idle.
    usualAttackLogic(target);
}

void TowerLantern::getTowerAttackPower()
{
    Tower::getTowerAttackPower();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackPower = m_attackPower * (1.0f + 0.1f * level);
}
