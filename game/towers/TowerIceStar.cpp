#include "game/towers/TowerIceStar.h"

#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/app/Globals.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BulletIceStar.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerCashBonus.h"
#include "game/towers/TowerCatalogue.h"
#include "game/towers/TowerChargeBar.h"

TowerIceStar* TowerIceStar::create()
{
    return finishCreate(new TowerIceStar());
}

bool TowerIceStar::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    writeDebuffTables(TowerCatalogue::storeLevel(kTowerId));
    return true;
}

void TowerIceStar::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {25, 35, 45, 55};
    const float seconds[kDebuffLevels] = {2, 3, 4, 5};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerIceStarDebuffReduceSpeed[i] = reduce[i] + 5.0f * level;
        towerIceStarDebuffLastTime[i] = seconds[i];
    }
}

void TowerIceStar::attackLogic(ToBeatObject* target)
{
    if (target) {
        toFire(target, target->getTargetMiddlePosition());
        return;
    }
    stopAllActions();
    if (m_bodySprite) {
        m_bodySprite->stopAllActions();
    }
    setFirstFrame();
}

void TowerIceStar::createBullet(ToBeatObject* target)
{
    BulletIceStar* bullet = BulletIceStar::create();
    bullet->setStartEndPoint(getPosition(), target, m_firePoint);
    bullet->createSprite(kTowerId, m_towerLevel, m_attackPower);
    launchBullet(bullet);
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerIceStar::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerIceStar::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, kChargeSec, [this] { superAttack(); });
}

void TowerIceStar::superAttack()
{
    TowerChargeBar::remove(this);
    TowerCashBonus::pay(this, kCashBonus, [this] { superAttackOver(); });
}

void TowerIceStar::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    fullLevelAction();
}

void TowerIceStar::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("coinShown", getChildByTag(kTagSuperSprite) != nullptr);
}
