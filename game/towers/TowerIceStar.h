#pragma once

#include "game/towers/Tower.h"

/// The ice tower: ice shots that slow their target and the enemies around it. At full level it
/// earns 20 cash every time its bar fills (15 s).
class TowerIceStar : public Tower
{
public:
    static constexpr int kTowerId = 7;
    static constexpr float kChargeSec = 15.0f;
    static constexpr int kCashBonus = 20;

    static TowerIceStar* create();
    /// Also writes the debuff tables of the type from its store level.
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    /// Its own shot, then the fire sound.
    void createBullet(ToBeatObject* target) override;
    void fullLevelAction() override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    /// The bar is full: the coin rises and the bonus is paid.
    void superAttack();
    void superAttackOver();

    /// Writes the type's two debuff tables for the store level `storeLevel`.
    static void writeDebuffTables(int storeLevel);

protected:
    TowerIceStar() = default;
};
