#include "game/projectiles/BulletSnipe.h"

#include "game/towers/TowerCatalogue.h"

BulletSnipe* BulletSnipe::create()
{
    return finishCreate(new BulletSnipe());
}

void BulletSnipe::createSuperBullet(int towerId, int towerLevel, float power)
{
    m_towerId = towerId;
    m_bulletSpeed = TowerCatalogue::isTowerId(towerId) ? bulletSpeedTable[towerId] : 0.0f;
    m_towerLevel = towerLevel;
    m_power = kSuperPowerFactor * power;
    useStillPicture("tower_snip_bullet_super.png");
}
