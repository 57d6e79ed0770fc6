#pragma once

#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletHits.h"

/// The rocket tower's rocket: it flies straight on towards and past its aim point until it leaves
/// the screen, hitting each enemy it crosses once (a dead enemy's body too) and setting off a
/// blast there. Each blast splashes the enemies around; one rocket splashes an enemy once.
class BulletRoket : public Bullet
{
public:
    static constexpr int kTowerId = 13;
    static constexpr float kSpeed = 240.0f;
    static constexpr float kStraightLegSec = 0.5f;
    static constexpr float kBlastFrameSec = 0.075f;
    static constexpr int kBlastFrames = 6;
    static constexpr float kSplashShare = 0.3f;
    static constexpr float kMapObjectShare = 0.5f;

    static BulletRoket* create();
    bool init() override;

    using Bullet::createSprite;
    /// The base picture; the rocket keeps no target whatever it is given.
    void createSprite(int towerId, int towerLevel, float power, ToBeatObject* target);
    /// The exact direction from `start` to `aim`; called after createSprite and the placing.
    void setStartEndPoint(const engine::Vec2& start, const engine::Vec2& aim);
    using Bullet::setStartEndPoint;
    /// Turns the picture to the flight angle the first time, then one straight 0.5 s leg.
    void runToTarget() override;
    void bulletMoveCallBack() override;
    void update(float dtSec) override;
    /// The blast's splash, if the rocket is still flying; then the blast goes.
    void removeBulletBlast(engine::Node* blast);

    float m_flightAngle = 0;
    bool m_isTurned = false;
    float m_velocityX = 0;
    float m_velocityY = 0;
    BulletHits::HitList m_hitList;
    BulletHits::HitList m_blastHitList;
    engine::Vec2 m_aimPoint;

protected:
    BulletRoket() = default;

    void endFlight();
};
