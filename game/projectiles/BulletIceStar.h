#pragma once

#include "game/projectiles/Bullet.h"

/// The ice tower's shot: it homes in on its target, hits it like a plain bullet and then
/// splashes a quarter of its power and its slow on every living enemy around.
class BulletIceStar : public Bullet
{
public:
    static constexpr float kTurnSec = 0.5f;
    static constexpr float kBlastFrameSec = 0.15f;
    static constexpr int kBlastFrames = 6;
    static constexpr float kBlastFadeSec = 1.0f;
    static constexpr float kSplashShare = 0.25f;

    static BulletIceStar* create();
    bool init() override;

    void createSprite(int towerId, int towerLevel, float power) override;
    /// On arrival at a living target: the direct hit, the blast and its splash. A shot whose
    /// target is gone vanishes without a blast.
    void update(float dtSec) override;
    void removeMultStar(engine::Node* node);

protected:
    BulletIceStar() = default;
};
