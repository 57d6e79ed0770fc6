#pragma once

#include "game/towers/Tower.h"

/// The burst tower: it hurts every living enemy around itself at once, the weaker the enemy
/// already is the harder. At full level each burst charges the bar by 10; the burst after the
/// bar is full is a super burst of twice the damage. Its store trait widens the range.
class TowerBigBall : public Tower
{
public:
    static constexpr int kTowerId = 18;
    static constexpr float kChargeStep = 10.0f;
    static constexpr float kBurstFrameSec = 0.1f;
    static constexpr int kBurstZ = 10001;

    static TowerBigBall* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    /// Removes a finished burst picture.
    void remove(engine::Node* node);

    /// The damage factor for an enemy with `life` of `maxLife` left: 8 under 30 %, 4 under 50 %,
    /// 2 under 70 %, else 1.
    static float lifeMultiplier(float life, float maxLife);

    float m_superCharge = 0;
    bool m_superShot = false;
    bool m_superEnabled = false;

protected:
    TowerBigBall() = default;
};
