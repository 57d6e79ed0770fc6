/*
 * Runs a tower whose face is rolled once in init and then kept. That face picks the body picture
 * and the fire frames and goes into each bullet, next to the power.
 */
#include "game/towers/TowerDice.h"

#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/projectiles/BulletDice.h"
#include "game/services/M3AudioManager.h"
#include "game/services/TowerPictures.h"
#include "game/world/BattleRandom.h"

TowerDice* TowerDice::create()
{
    return finishCreate(new TowerDice());
}

bool TowerDice::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    // The chances must be written before the roll that reads them. They are shared by all dice
    // towers, but rewriting them leaves faces already rolled unchanged.
    writeChances(TowerCatalogue::storeLevel(kTowerId));
    m_diceFace = getRandomAttack();
    return true;
}

int TowerDice::chances[5] = {25, 20, 25, 20, 25};

void TowerDice::writeChances(int storeLevel)
{
    chances[0] = 25 - 5 * storeLevel;
    chances[1] = 20;
    chances[2] = 25 + storeLevel;
    chances[3] = 20;
    chances[4] = 25 + 10 * storeLevel;
}

int TowerDice::getRandomAttack() const
{
    static constexpr int kFaces[5] = {2, 5, 6, 3, 4};
    // Each chance applies only if the earlier ones failed. With 25, 20, 25, 20, 25 the faces 2, 5,
    // 6, 3 and 4 come up in 25, 15, 15, 9 and 9 % of rolls, leaving 27 % for 1. A chance outside 1
    // to 100 is skipped without drawing a random number.
    for (int i = 0; i < 5; ++i) {
        const int chance = chances[i];
        if (chance > 0 && chance <= 100 && static_cast<int>(battleRandom() % 100) < chance) {
            return kFaces[i];
        }
    }
    return 1;
}

void TowerDice::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("diceFace", m_diceFace);
}

void TowerDice::createSprite()
{
    // Calls MapCell's version directly and passes over Tower's, so the range and body sprites have
    // to be made here.
    MapCell::createSprite();
    m_rangeSprite = engine::Sprite::create("range.png");
    m_rangeSprite->setVisible(false);
    addChild(m_rangeSprite, kZRange);
    m_bodySprite = engine::Sprite::create(TowerPictures::format("tower_dice_%d.png", "", {m_diceFace}));
    addChild(m_bodySprite, kZBody);
    listenEffect();
}

void TowerDice::attackLogic(ToBeatObject* target)
{
    fireOrStop(target);
}

void TowerDice::toFire(ToBeatObject* target, const engine::Vec2& aim)
{
    // The frames of the face the dice shows.
    fireWithFramesOf(m_diceFace, target, aim);
}

void TowerDice::createBullet(ToBeatObject* target)
{
    BulletDice* bullet = BulletDice::create();
    bullet->setStartEndPoint(getPosition(), target, m_firePoint);
    bullet->createSprite(m_towerId, m_towerLevel, m_attackPower, m_diceFace);
    launchBullet(bullet);
    M3AudioManager::shareInstance()->playTowerEffect(m_towerId);
}
