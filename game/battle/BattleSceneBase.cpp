#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/world/BattleRandom.h"
#include "game/battle/BattleScene.h"
#include "game/world/BattleStats.h"
#include "game/services/M3AudioManager.h"

#include <string>

namespace {

constexpr float kIdleEverySec = 4.0f;
constexpr float kIdleFrameSec = 0.12f;
constexpr int kBaseHitSound = 10;

} // namespace

void BattleScene::createFish()
{
    const int column = baseCell % BattleGrid::kColumns;
    const int row = baseCell / BattleGrid::kColumns;
    engine::Sprite* base = engine::Sprite::create("lb_0.png");
    base->setAnchorPoint(engine::Vec2(0.5f, 0));
    const int width = grid().cellWidth();
    const int height = grid().cellHeight();
    const int halfWidth = width / 2;
    base->setPosition(static_cast<float>(column * width + halfWidth),
                      static_cast<float>(height * (BattleGrid::kRows - row)) - static_cast<float>(height) * 0.8f);
    addChild(base, kZBase, kTagBase);
    base->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kIdleEverySec), engine::CallFunc::create([this] { boyMoveCall(); })})));
}

void BattleScene::boyMoveCall()
{
    playBoyEffect();
}

void BattleScene::playBoyEffect()
{
    auto* base = dynamic_cast<engine::Sprite*>(getChildByTag(kTagBase));
    if (!base) {
        return;
    }
    int first = 3;
    int last = 10;
    switch (battleRandom() % 3) {
    case 1:
        first = 0;
        last = 10;
        break;
    case 2:
        first = 0;
        last = 2;
        break;
    default:
        break;
    }
    engine::Animation* animation = engine::Animation::create();
    for (int i = first; i <= last; ++i) {
        animation->addSpriteFrameWithName("lb_0_" + std::to_string(i) + ".png");
    }
    animation->setDelayPerUnit(kIdleFrameSec);
    animation->setLoops(battleRandom() % 2 + 1);
    base->runAction(engine::Animate::create(animation));
}

void BattleScene::checkFishCrash(bool isBoss)
{
    // Two enemies can arrive in the frame the base falls: the level is lost once.
    if (m_levelOver) {
        return;
    }
    M3AudioManager::shareInstance()->playSound(kBaseHitSound);
    const bool wasUnhurt = baseDamage == 0;
    const int damageBefore = baseDamage;
    baseDamage += isBoss ? 2 : 1;
    if (baseDamage > kMaxBaseDamage - 1) {
        baseDamage = kMaxBaseDamage;
    }
    BattleStats::shared().livesLost(m_waves.shown, baseDamage - damageBefore);
    if (baseDamage == kMaxBaseDamage) {
        showLevelFailed();
        return;
    }
    if (auto* base = dynamic_cast<engine::Sprite*>(getChildByTag(kTagBase))) {
        if (wasUnhurt) {
            // The idle ticks end for the rest of the battle.
            base->stopAllActions();
        }
        base->setDisplayFrameWithName("lb_" + std::to_string(baseDamage) + ".png");
    }
    if (auto* lives = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagLivesLabel))) {
        lives->setString(std::to_string(kMaxBaseDamage - baseDamage));
    }
}
