#pragma once

#include "game/towers/Tower.h"

/// The bolt tower: bolts that fly straight through everything on their line. At full level its
/// bar fills in 10 s; then its next two bolts are super bolts and the bar starts again. Its store
/// trait widens the range.
class TowerLz : public Tower
{
public:
    static constexpr int kTowerId = 4;
    static constexpr float kChargeSec = 10.0f;
    static constexpr int kSuperBolts = 2;

    static TowerLz* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    /// Runs the charge over the bar.
    void timerForSuperAttack();
    /// The charge is over: the next two bolts are super bolts.
    void superAttack();

    bool m_superReady = false;
    int m_superShots = 0;

protected:
    TowerLz() = default;
};
