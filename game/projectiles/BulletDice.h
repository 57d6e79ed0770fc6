#pragma once

#include "game/projectiles/Bullet.h"

/// The dice tower's bullet: a plain homing bullet that deals face × power, with the still picture
/// of its face.
class BulletDice : public Bullet
{
public:
    static BulletDice* create();

    using Bullet::createSprite;
    /// The tower data, face × `power` and the picture "bullet_dice_%d.png" of the face.
    virtual void createSprite(int towerId, int towerLevel, float power, int face);

    int m_face = 1;

protected:
    BulletDice() = default;
};
