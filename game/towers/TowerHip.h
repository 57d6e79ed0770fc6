#pragma once

#include "game/towers/Tower.h"

/// The weakening tower: shots that burst and weaken every enemy in the burst. At full level it
/// earns 50 cash every time its bar fills (20 s).
class TowerHip : public Tower
{
public:
    static constexpr int kTowerId = 16;
    static constexpr float kChargeSec = 20.0f;
    static constexpr int kCashBonus = 50;

    static TowerHip* create();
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
    TowerHip() = default;
};
