#pragma once

#include "game/towers/Tower.h"

/// Base of the debuff towers (slowing, ice, weakening): their hits carry the debuff of their
/// record, and at full level the tower pays a cash bonus every time its charge bar fills. Each
/// tower class brings its own id, charge time, bonus and bar height.
class TowerDebuff : public Tower
{
public:
    bool init() override;
    /// Fires at the target's middle, or with no target stops (keeping the current frame).
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    /// The bar is full: the coin rises and the bonus is paid.
    void superAttack();
    void superAttackOver();

protected:
    /// `chargeSec` is the time the bar takes to fill, `cashBonus` the cash paid when it is full
    /// and `barHeightFactor` where the bar sits (see TowerChargeBar::build).
    TowerDebuff(int towerId, float chargeSec, int cashBonus, float barHeightFactor);

private:
    float m_chargeSec;
    int m_cashBonus;
    float m_barHeightFactor;
};
