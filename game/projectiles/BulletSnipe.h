#pragma once

#include "game/projectiles/Bullet.h"

/// The sniper tower's bullet: a plain homing bullet, or a super bullet of six times the power
/// with a still picture.
class BulletSnipe : public Bullet
{
public:
    static constexpr float kSuperPowerFactor = 6.0f;

    static BulletSnipe* create();

    using Bullet::createSprite;
    /// The super shot: the tower data, six times `power`, "tower_snip_bullet_super.png".
    void createSuperBullet(int towerId, int towerLevel, float power);

protected:
    BulletSnipe() = default;
};
