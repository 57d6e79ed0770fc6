#pragma once

#include "game/projectiles/BulletLz.h"

/// The lantern tower's bolt: the bolt's straight, piercing flight with the lantern's speed and
/// pictures.
class BulletLantern : public BulletLz
{
public:
    static constexpr int kLanternTowerId = 17;

    static BulletLantern* create();

protected:
    BulletLantern() : BulletLz(kLanternTowerId) {}
};
