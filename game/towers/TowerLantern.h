#pragma once

#include "game/towers/Tower.h"

/// The lantern tower: every interval, with or without enemies, four bolts right, left, up and
/// down. At full level its bar fills in 15 s; then it fires three times as often for 1.6 s. Its
/// store trait raises the power.
class TowerLantern : public Tower
{
public:
    static constexpr int kTowerId = 17;
    static constexpr float kChargeSec = 15.0f;
    static constexpr float kRapidFireFactor = 3.0f;
    static constexpr float kRapidFrameSec = 0.1f;
    static constexpr int kRapidFrames = 4;
    static constexpr unsigned kRapidLoops = 4;

    static TowerLantern* create();
    bool init() override;
    /// Fires from its own position whatever the search found.
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    void superAttack();
    void superAttackOver();

protected:
    TowerLantern() = default;
};
