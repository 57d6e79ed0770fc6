#pragma once

#include "game/towers/Tower.h"

/// The star tower: star shells that burst around their target. At full level each shot charges
/// the bar by a fifteenth; the shot after the bar is full is a burning super shell. Its store
/// trait widens the range.
class TowerStar : public Tower
{
public:
    static constexpr int kTowerId = 10;
    static constexpr float kChargeStep = 20.0f / 3.0f;
    /// A charge this close to 100 counts as full.
    static constexpr float kChargeRoundingSlack = 0.001f;

    static TowerStar* create();
    bool init() override;
    /// Fires at the target's middle; with none it stops (the idle frame is not restored).
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();

    float m_superCharge = 0;
    bool m_superEnabled = false;

protected:
    TowerStar() = default;
};
