#include "game/towers/TowerBigBall.h"

#include "game/towers/TowerCatalogue.h"

TowerBigBall* TowerBigBall::create()
{
    return finishCreate(new TowerBigBall());
}

bool TowerBigBall::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    return true;
}

void TowerBigBall::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerBigBall::getTowerAttackRange()
{
    Tower::getTowerAttackRange();
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    m_attackRange = m_attackRange + 0.1f * level * m_attackRange;
}
