/*
 * Raises its own attack power while it keeps shooting at one target. After each full-level shot
 * createBullet asks CompareTarget whether the target is the same, moves m_superCharge up or back
 * to zero, and derives the power and the bar from it.
 */
#include "game/towers/TowerMushRoom.h"

#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"

#include <algorithm>

TowerMushRoom* TowerMushRoom::create()
{
    return finishCreate(new TowerMushRoom());
}

bool TowerMushRoom::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    m_superCharge = 0;
    m_fullPower = static_cast<float>(TowerCatalogue::power(kTowerId, TowerCatalogue::kFullLevel));
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    // Store level 0 gives 0.25 for each tenth of the bar, level 2 gives 0.35.
    m_growthFactor = 0.25f + 0.05f * level;
    return true;
}

void TowerMushRoom::attackLogic(ToBeatObject* target)
{
    usualAttackLogic(target);
}

void TowerMushRoom::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerMushRoom::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

// The call changes what it compares with, so ask once per shot: a second call for the same target
// returns 1. The counted reference also stops a new object from taking the old target's address
// and passing for it.
int TowerMushRoom::CompareTarget(ToBeatObject* target)
{
    if (target == m_lastTarget.get()) {
        return 1;
    }
    m_lastTarget = target;
    return 0;
}

void TowerMushRoom::clearTarget()
{
    m_lastTarget = nullptr;
}

void TowerMushRoom::createBullet(ToBeatObject* target)
{
    Tower::createBullet(target);
    if (m_superEnabled) {
        if (CompareTarget(target) == 1) {
            m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
        } else {
            m_superCharge = 0;
        }
        // The grown power serves from the next shot on.
        m_attackPower = m_fullPower * (1.0f + (m_superCharge / 10.0f) * m_growthFactor);
        timerForSuperAttack();
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerMushRoom::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
    entry.set("hasLastTarget", m_lastTarget != nullptr);
}
