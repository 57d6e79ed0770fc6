/*
 * Makes sniper bullets; the super one hands Bullet six times the power and a still picture.
 */
#include "game/projectiles/BulletSnipe.h"

BulletSnipe* BulletSnipe::create()
{
    return finishCreate(new BulletSnipe());
}

void BulletSnipe::createSuperBullet(int towerId, int towerLevel, float power)
{
    setTowerData(towerId, towerLevel, kSuperPowerFactor * power);
    useStillPicture("tower_snip_bullet_super.png");
}
