/*
 * Charges on a timer and then spends the charge on one enemy. fullLevelAction builds the bar and
 * starts the timer, superAttack marks the tower ready when it runs out, and attackLogic uses the
 * charge and calls fullLevelAction again. The charge time is shared by all ufo towers.
 */
#include "game/towers/TowerUfo.h"

#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/ToBeatObject.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

float TowerUfo::chargeTime = 180.0f;

TowerUfo* TowerUfo::create()
{
    return finishCreate(new TowerUfo());
}

bool TowerUfo::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_superReady = false;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    // Store level 0 gives 180 s and level 2 gives 126 s. The field is static, so building another
    // ufo tower also discards the growth that earlier uses had added.
    chargeTime = 180.0f - 27.0f * static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    return true;
}

void TowerUfo::createSprite()
{
    MapCell::createSprite();
    m_rangeSprite = engine::Sprite::create("range.png");
    m_rangeSprite->setVisible(false);
    addChild(m_rangeSprite, kZRange);
    m_bodySprite = engine::Sprite::create("tower_ufo_0_0.png");
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
}

void TowerUfo::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerUfo::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, chargeTime, [this] { superAttack(); });
}

void TowerUfo::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    m_superReady = true;
}

void TowerUfo::attackLogic(ToBeatObject* target)
{
    if (!m_superReady) {
        return;
    }
    // Without an enemy m_superReady stays set, so the charge is kept for a later check.
    if (!target || target->m_targetKind != ToBeatObject::kTargetKindEnemy) {
        stopAllActions();
        if (m_bodySprite) {
            m_bodySprite->stopAllActions();
        }
        return;
    }
    toFire(target, target->getTargetMiddlePosition());
    // Raised before fullLevelAction starts the next timer, so that recharge already takes the
    // longer time: 180 s, then 200, then 220.
    chargeTime += kChargeGrowthSec;
    m_superReady = false;
    fullLevelAction();
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

void TowerUfo::toFire(ToBeatObject* target, const engine::Vec2& aim)
{
    m_firePoint = aim;
    target->showDebuff(kTowerId, 0);
}

void TowerUfo::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superReady", m_superReady);
    entry.set("chargeTime", chargeTime);
    entry.set("charge", TowerChargeBar::percent(this));
}
