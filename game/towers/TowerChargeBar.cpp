/*
 * Keeps the charge bar as two tagged children of the tower, with no state of its own: the other
 * methods find the fill again by its tag, so a missing bar is a normal case that they handle.
 */
#include "game/towers/TowerChargeBar.h"

#include "engine/core/CallFunc.h"
#include "engine/core/ProgressFromTo.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/towers/Tower.h"

engine::ProgressTimer* TowerChargeBar::build(Tower* tower, float heightFactor)
{
    const float bodyHeight = tower->m_bodySprite ? tower->m_bodySprite->getContentSize().height : 0.0f;
    // A body 80 high with a factor of -0.5 puts the bar at y -40; without a body sprite it sits at
    // the origin.
    const engine::Vec2 position(0, heightFactor * bodyHeight);
    engine::Sprite* frame = engine::Sprite::create("outer.png");
    frame->setPosition(position);
    tower->addChild(frame, 0, Tower::kTagChargeBarFrame);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("inner.png"));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setMidpoint(engine::Vec2(0, 1));
    bar->setPercentage(0);
    bar->setPosition(position);
    tower->addChild(bar, 1, Tower::kTagChargeBarFill);
    return bar;
}

engine::ProgressTimer* TowerChargeBar::fill(const Tower* tower)
{
    // The cast gives null both for a missing child and for one of another type.
    return dynamic_cast<engine::ProgressTimer*>(tower->getChildByTag(Tower::kTagChargeBarFill));
}

void TowerChargeBar::show(Tower* tower, float percent)
{
    if (engine::ProgressTimer* bar = fill(tower)) {
        bar->setPercentage(percent);
    }
}

void TowerChargeBar::remove(Tower* tower)
{
    // build does not look for an existing bar, so a tag may occur more than once; the loops take
    // away every copy.
    while (tower->getChildByTag(Tower::kTagChargeBarFrame)) {
        tower->removeChildByTag(Tower::kTagChargeBarFrame, true);
    }
    while (tower->getChildByTag(Tower::kTagChargeBarFill)) {
        tower->removeChildByTag(Tower::kTagChargeBarFill, true);
    }
}

// Without a bar `done` is not called. It runs as an action of the fill, so removing the bar before
// it is full cancels it too.
void TowerChargeBar::runTimer(Tower* tower, float seconds, std::function<void()> done)
{
    engine::ProgressTimer* bar = fill(tower);
    if (!bar) {
        return;
    }
    bar->runAction(engine::Sequence::create(
        {engine::ProgressFromTo::create(seconds, 0, 100), engine::CallFunc::create(std::move(done))}));
}

float TowerChargeBar::percent(const Tower* tower)
{
    const engine::ProgressTimer* bar = fill(tower);
    return bar ? bar->getPercentage() : -1.0f;
}
