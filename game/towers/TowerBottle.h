#pragma once

#include "game/towers/TowerWithRotate.h"

/// The bottle tower: a turning turret that fires plain bullets. At full level each shot charges
/// the bar by 5; when it is full the bottle fires four times as often for 3 s. Its store trait
/// raises the power.
class TowerBottle : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 1;
    static constexpr float kChargeStep = 5.0f;
    static constexpr float kRapidFireFactor = 4.0f;
    static constexpr float kRapidFrameSec = 0.1f;
    static constexpr int kRapidFrames = 5;
    static constexpr unsigned kRapidLoops = 6;

    static TowerBottle* create();
    bool init() override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    /// The rapid fire: a quarter of the interval and the lightning picture for 3 s.
    void superAttack();
    void superAttackOver();

    float m_superCharge = 0;
    bool m_superEnabled = false;

protected:
    TowerBottle() = default;
};
