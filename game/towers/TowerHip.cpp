#include "game/towers/TowerHip.h"

#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/app/Globals.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BulletHip.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerCashBonus.h"
#include "game/towers/TowerCatalogue.h"
#include "game/towers/TowerChargeBar.h"

TowerHip* TowerHip::create()
{
    return finishCreate(new TowerHip());
}

bool TowerHip::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    writeDebuffTables(TowerCatalogue::storeLevel(kTowerId));
    return true;
}

void TowerHip::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {25, 30, 35, 40};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerHipDebuffReduce[i] = reduce[i];
        towerHipDebuffTime[i] = 8.0f * (1.0f + 0.2f * level);
    }
}

void TowerHip::attackLogic(ToBeatObject* target)
{
    if (target) {
        toFire(target, target->getTargetMiddlePosition());
        return;
    }
    stopAllActions();
    if (m_bodySprite) {
        m_bodySprite->stopAllActions();
    }
}

void TowerHip::createBullet(ToBeatObject* target)
{
    BulletHip* bullet = BulletHip::create();
    bullet->setStartEndPoint(getPosition(), target, m_firePoint);
    bullet->createSprite(kTowerId, m_towerLevel, m_attackPower);
    launchBullet(bullet);
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerHip::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
    timerForSuperAttack();
}

void TowerHip::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, kChargeSec, [this] { superAttack(); });
}

void TowerHip::superAttack()
{
    TowerChargeBar::remove(this);
    TowerCashBonus::pay(this, kCashBonus, [this] { superAttackOver(); });
}

void TowerHip::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    fullLevelAction();
}

void TowerHip::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("coinShown", getChildByTag(kTagSuperSprite) != nullptr);
}
