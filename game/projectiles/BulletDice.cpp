#include "game/projectiles/BulletDice.h"

#include "game/towers/TowerCatalogue.h"

#include <string>

BulletDice* BulletDice::create()
{
    return finishCreate(new BulletDice());
}

void BulletDice::createSprite(int towerId, int towerLevel, float power, int face)
{
    m_towerId = towerId;
    m_bulletSpeed = TowerCatalogue::isTowerId(towerId) ? bulletSpeedTable[towerId] : 0.0f;
    m_towerLevel = towerLevel;
    m_face = face;
    m_power = static_cast<float>(face) * power;
    useStillPicture("bullet_dice_" + std::to_string(face) + ".png");
}
