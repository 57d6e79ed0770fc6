#pragma once

#include "game/towers/Tower.h"

/// The slowing tower: plain bullets that slow what they hit. At full level it earns 10 cash
/// every time its bar fills (15 s).
class TowerShit : public Tower
{
public:
    static constexpr int kTowerId = 2;
    static constexpr float kChargeSec = 15.0f;
    static constexpr int kCashBonus = 10;

    static TowerShit* create();
    /// Also writes the debuff tables of the type from its store level.
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    /// The bar is full: the coin rises and the bonus is paid.
    void superAttack();
    void superAttackOver();

    /// Writes the type's two debuff tables for the store level `storeLevel`.
    static void writeDebuffTables(int storeLevel);

protected:
    TowerShit() = default;
};
