/*
 * Runs an endless cycle at full level: the bar fills over m_chargeSec, superAttack swaps it for
 * the coin, and superAttackOver clears the coin and starts again. With a charge time of 10 s and
 * the coin's 0.5 s, a bonus comes about every 10.5 s.
 */
#include "game/towers/TowerDebuff.h"

#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/towers/TowerCashBonus.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

TowerDebuff::TowerDebuff(int towerId, float chargeSec, int cashBonus, float barHeightFactor)
    : m_chargeSec(chargeSec), m_cashBonus(cashBonus), m_barHeightFactor(barHeightFactor)
{
    m_towerId = towerId;
}

bool TowerDebuff::init()
{
    m_cellKind = kCellKindTower;
    return Tower::init();
}

void TowerDebuff::attackLogic(ToBeatObject* target)
{
    fireOrStop(target);
}

void TowerDebuff::fullLevelAction()
{
    // The bar must exist before the timer starts: without a fill runTimer returns at once and the
    // cycle would stop.
    TowerChargeBar::build(this, m_barHeightFactor);
    timerForSuperAttack();
}

void TowerDebuff::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, m_chargeSec, [this] { superAttack(); });
}

void TowerDebuff::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    TowerCashBonus::pay(this, m_cashBonus, [this] { superAttackOver(); });
}

void TowerDebuff::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    fullLevelAction();
}

void TowerDebuff::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("coinShown", getChildByTag(kTagSuperSprite) != nullptr);
}
