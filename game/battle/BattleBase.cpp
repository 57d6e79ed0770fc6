/*
 * Runs the base the enemies attack: its sprite, its idle clips and the damage it takes. build adds
 * the sprite and a repeating tick that calls playIdle; hit adds damage, reports the lives lost and
 * swaps the picture. The sprite is looked up by tag on each use instead of being stored, so the
 * layer must outlive this object's use of it.
 */
#include "game/battle/BattleBase.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleRules.h"
#include "game/battle/BattleSettings.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"

#include <string>

namespace {

constexpr float kIdleEverySec = 4.0f;
constexpr float kIdleFrameSec = 0.12f;
constexpr int kBaseHitSound = 10;

} // namespace

void BattleBase::build(engine::Node* layer, const BattleGrid& grid, int cell, int zOrder, int tag)
{
    m_layer = layer;
    m_tag = tag;
    const int column = cell % BattleGrid::kColumns;
    const int row = cell / BattleGrid::kColumns;
    engine::Sprite* base = engine::Sprite::create("lb_0.png");
    base->setAnchorPoint(engine::Vec2(0.5f, 0));
    const int width = grid.cellWidth();
    const int height = grid.cellHeight();
    const int halfWidth = width / 2;
    // With 80 by 80 cells, column 3 gives x = 240 + 40 = 280. The y is 64 below the cell's top
    // edge, so the bottom-centre anchor stands 16 above the cell's lower edge.
    base->setPosition(static_cast<float>(column * width + halfWidth),
                      static_cast<float>(height * (BattleGrid::kRows - row)) -
                          static_cast<float>(height) * 0.8f);
    layer->addChild(base, zOrder, tag);
    // The tick captures this, so the object must stay alive while the sprite runs its actions.
    base->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kIdleEverySec), engine::CallFunc::create([this] { playIdle(); })})));
}

engine::Sprite* BattleBase::sprite() const
{
    return m_layer ? dynamic_cast<engine::Sprite*>(m_layer->getChildByTag(m_tag)) : nullptr;
}

void BattleBase::playIdle()
{
    engine::Sprite* base = sprite();
    if (!base) {
        return;
    }
    int first = 3;
    int last = 10;
    // A remainder of 1 plays frames 0 to 10, 2 plays 0 to 2, and otherwise 3 to 10 play.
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
    // One or two loops. The longest case, 11 frames of 0.12 s played twice, takes 2.64 s and so
    // ends before the next tick 4 s later.
    animation->setLoops(battleRandom() % 2 + 1);
    base->runAction(engine::Animate::create(animation));
}

bool BattleBase::hit(bool isBoss, int wave)
{
    M3AudioManager::shareInstance()->playSound(kBaseHitSound);
    const bool wasUnhurt = baseDamage == 0;
    const int damageBefore = baseDamage;
    baseDamage += isBoss ? 2 : 1;
    // A boss hit at one below the maximum overshoots by one; it is capped, and the statistics then
    // count 1 life lost, not 2.
    if (baseDamage > BattleRules::kMaxBaseDamage - 1) {
        baseDamage = BattleRules::kMaxBaseDamage;
    }
    BattleStats::shared().livesLost(wave, baseDamage - damageBefore);
    // True tells the caller the base has fallen; the picture is left as it was.
    if (baseDamage == BattleRules::kMaxBaseDamage) {
        return true;
    }
    if (engine::Sprite* base = sprite()) {
        if (wasUnhurt) {
            // The idle ticks end for the rest of the battle.
            base->stopAllActions();
        }
        base->setDisplayFrameWithName("lb_" + std::to_string(baseDamage) + ".png");
    }
    return false;
}
