/*
 * Builds a BulletLz whose id, 17, selects the lantern's speed.
 */
#include "game/projectiles/BulletLantern.h"

BulletLantern* BulletLantern::create()
{
    return finishCreate(new BulletLantern());
}
