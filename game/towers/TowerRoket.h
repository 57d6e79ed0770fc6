#pragma once

#include "game/towers/TowerWithRotate.h"

/// The rocket tower: a turning launcher of piercing rockets that blast at every enemy they hit.
/// At full level its bar fills over its charge time; its next shot is then a salvo of three.
class TowerRoket : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 13;
    static constexpr int kSalvoRockets = 3;
    /// How far the side rockets of a salvo start from the line of fire.
    static constexpr float kSalvoSpread = 60.0f;

    /// Charge time of every rocket tower: 18 × (1 − 0.15 × the store level) seconds, written by
    /// each rocket tower's initialisation.
    static float chargeTime;

    static TowerRoket* create();
    bool init() override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    void superAttack();

    /// Start point of salvo rocket `i` (0 the tower itself, 1 and 2 to either side).
    float getSuperBulletPositionX(int i, const engine::Vec2& start, const engine::Vec2& aim) const;
    float getSuperBulletPositionY(int i, const engine::Vec2& start, const engine::Vec2& aim) const;

    bool m_superReady = false;

protected:
    TowerRoket() = default;
};
