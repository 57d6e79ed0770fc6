#pragma once

#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletHits.h"

/// The bolt tower's bolt: it flies in a straight line at a fixed velocity until it leaves the
/// screen, hurting every enemy and map object it crosses once. It ends early at the map object
/// the player made the focus target.
class BulletLz : public Bullet
{
public:
    static constexpr int kTowerId = 4;
    /// Seconds per flight leg.
    static constexpr float kStraightLegSec = 0.5f;
    static constexpr float kSuperPowerFactor = 1.5f;
    static constexpr float kSuperFrameSec = 0.15f;

    static BulletLz* create();
    bool init() override;

    /// Fixes the velocity towards `aim` (whole degrees) and starts an empty hit list.
    void setStartEndPoint(const engine::Vec2& start, const engine::Vec2& aim);
    using Bullet::setStartEndPoint;
    /// The super bolt: one and a half times `power`, its own animated picture and sound.
    void createSuperBullet(int towerId, int towerLevel, float power);
    /// One straight 0.5 s leg, then the next.
    void runToTarget() override;
    void bulletMoveCallBack() override;
    void update(float dtSec) override;

    float m_velocityX = 0;
    float m_velocityY = 0;
    BulletHits::HitList m_hitList;

protected:
    BulletLz() = default;
    explicit BulletLz(int towerId);

    /// The screen edge, then at most one new enemy and one new map object this frame.
    void straightHitTest();
    void endFlight();
};
