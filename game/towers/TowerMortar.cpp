#include "game/towers/TowerMortar.h"

#include "game/towers/TowerCatalogue.h"

TowerMortar* TowerMortar::create()
{
    return finishCreate(new TowerMortar());
}

bool TowerMortar::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    m_rotateStep = kDefaultRotateStep;
    return true;
}

void TowerMortar::getTowerAttackPower()
{
    TowerWithRotate::getTowerAttackPower();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackPower = m_attackPower * (1.0f + 0.15f * level);
}
