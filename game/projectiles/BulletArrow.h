#pragma once

#include "game/projectiles/Bullet.h"

/// The arrow tower's arrow, fired in fans: it flies straight until it leaves the screen. A
/// normal arrow ends at the first enemy or map object it touches; the super arrow passes through
/// everything and hurts what it overlaps in every frame.
class BulletArrow : public Bullet
{
public:
    static constexpr int kTowerId = 6;
    static constexpr float kStraightLegSec = 0.5f;
    static constexpr float kTurnSec = 0.5f;
    /// Degrees between two arrows of a fan.
    static constexpr float kFanStep = 18.0f;
    static constexpr float kSuperPowerFactor = 0.1f;
    static constexpr float kSuperFrameSec = 0.2f;

    static BulletArrow* create();
    bool init() override;

    /// Arrow `index` of the fan of a tower of level `towerLevel` (towerLevel + 2 arrows, 18°
    /// apart, symmetric about the aim direction).
    void setStartEndPoint(int index, int towerLevel, const engine::Vec2& start, const engine::Vec2& aim);
    using Bullet::setStartEndPoint;
    /// The normal arrow: the base picture turning.
    void createSprite(int towerId, int towerLevel, float power) override;
    /// The super arrow towards `aim`: a tenth of `power` per frame of overlap.
    void createSuper(int towerId, int towerLevel, float power, const engine::Vec2& start,
                     const engine::Vec2& aim);
    void runToTarget() override;
    void update(float dtSec) override;

    bool m_isSuper = false;
    float m_velocityX = 0;
    float m_velocityY = 0;
    float m_flightAngle = 0;

protected:
    BulletArrow() = default;

    void endFlight();
};
