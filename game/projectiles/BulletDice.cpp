/*
 * Scales the shot's power by the given face, so power 10 with face 4 deals 40, and otherwise flies
 * as the plain bullet does.
 */
#include "game/projectiles/BulletDice.h"

#include <string>

BulletDice* BulletDice::create()
{
    return finishCreate(new BulletDice());
}

void BulletDice::createSprite(int towerId, int towerLevel, float power, int face)
{
    setTowerData(towerId, towerLevel, static_cast<float>(face) * power);
    m_face = face;
    useStillPicture("bullet_dice_" + std::to_string(face) + ".png");
}
