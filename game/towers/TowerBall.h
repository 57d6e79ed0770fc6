#pragma once

#include "game/towers/TowerWithBeam.h"

/// The beam tower: it locks on one target and hurts it ten times a second through a stretched
/// beam. At full level the beam's hits charge a burst that stuns the enemies around the tower.
/// Its store trait lengthens the stun.
class TowerBall : public TowerWithBeam
{
public:
    static constexpr int kTowerId = 8;
    static constexpr float kHurtTickSec = 0.1f;
    static constexpr float kChargeStep = 1.5f;
    static constexpr float kBeamFrameSec = 0.1f;
    static constexpr float kSuperFrameSec = 0.1f;
    static constexpr int kSuperFrames = 4;
    /// Hurt ticks between two hit effects on the target.
    static constexpr int kHitEffectEvery = 10;

    static TowerBall* create();
    /// Also writes the stun time of the burst from the store level.
    bool init() override;
    /// Locks a new target and starts the beam; the same target keeps its beam untouched.
    void attackLogic(ToBeatObject* target) override;
    /// The fire frames forever, and the hurt ticks at once.
    void toFire(ToBeatObject* target, const engine::Vec2& aim) override;
    void createBullet(ToBeatObject* target) override;
    void towerUpdate() override;
    void fullLevelAction() override;
    void dumpFamily(engine::JsonValue& entry) const override;

    /// One hurt tick through the beam.
    void bulletCheckHurt(float dtSec);
    /// The stun burst around the tower.
    void superAttack();
    void superAttackOver();

    float m_superCharge = 0;
    bool m_superEnabled = false;

protected:
    TowerBall() = default;
};
