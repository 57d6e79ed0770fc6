#include "game/towers/TowerShit.h"

#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/app/Globals.h"
#include "game/entities/ToBeatObject.h"
#include "game/towers/TowerCashBonus.h"
#include "game/towers/TowerCatalogue.h"
#include "game/towers/TowerChargeBar.h"

TowerShit* TowerShit::create()
{
    return finishCreate(new TowerShit());
}

bool TowerShit::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    writeDebuffTables(TowerCatalogue::storeLevel(kTowerId));
    return true;
}

void TowerShit::writeDebuffTables(int storeLevel)
{
    const float level = static_cast<float>(storeLevel);
    const float reduce[kDebuffLevels] = {40, 50, 60, 70};
    const float seconds[kDebuffLevels] = {2, 4, 6, 8};
    for (int i = 0; i < kDebuffLevels; ++i) {
        towerShitDebuffReduceSpeed[i] = reduce[i] + 5.0f * level;
        towerShitDebuffLastTime[i] = seconds[i];
    }
}

void TowerShit::attackLogic(ToBeatObject* target)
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

void TowerShit::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerShit::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, kChargeSec, [this] { superAttack(); });
}

void TowerShit::superAttack()
{
    TowerChargeBar::remove(this);
    TowerCashBonus::pay(this, kCashBonus, [this] { superAttackOver(); });
}

void TowerShit::superAttackOver()
{
    removeChildByTag(kTagSuperSprite, true);
    fullLevelAction();
}

void TowerShit::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("coinShown", getChildByTag(kTagSuperSprite) != nullptr);
}
