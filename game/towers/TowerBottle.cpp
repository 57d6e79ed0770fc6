#include "game/towers/TowerBottle.h"

#include "game/towers/TowerCatalogue.h"

TowerBottle* TowerBottle::create()
{
    return finishCreate(new TowerBottle());
}

bool TowerBottle::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    m_rotateStep = kDefaultRotateStep;
    return true;
}

void TowerBottle::getTowerAttackPower()
{
    TowerWithRotate::getTowerAttackPower();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackPower = m_attackPower * (1.0f + 0.2f * level);
}
