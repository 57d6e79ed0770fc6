/*
 * Pays a bonus at once and shows a rising coin for it. The cash does not wait for the animation,
 * so losing the coin early loses no money, only the call to `over`. The coin is not removed here:
 * that is left to `over`, which can find it by its tag.
 */
#include "game/towers/TowerCashBonus.h"

#include "engine/core/CallFunc.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/towers/Tower.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"

#include <string>

namespace {

constexpr int kCoinZ = 10;
constexpr int kLabelZ = 50000;

} // namespace

void TowerCashBonus::pay(Tower* tower, int amount, std::function<void()> over)
{
    engine::Sprite* coin = engine::Sprite::create("m1.png");
    tower->addChild(coin, kCoinZ, Tower::kTagSuperSprite);
    const float coinHeight = coin->getContentSize().height;
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(std::to_string(amount), "money_text.png", 16, 25, '0');
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Both coordinates come from the coin's height, with x cut to a whole number: a height of 33
    // gives 13 and 16.5.
    label->setPosition(static_cast<float>(static_cast<int>(2 * coinHeight / 5)), coinHeight / 2);
    coin->addChild(label, kLabelZ);
    coin->runAction(engine::Sequence::create(
        {engine::MoveBy::create(
             kRiseSec, engine::Vec2(0, static_cast<float>(BattleWorld::current().grid().cellHeight()))),
         engine::CallFunc::create(std::move(over))}));
    BattleStats::shared().cashEarned(BattleStats::CashSource::bonus, amount);
    currentCash += static_cast<float>(amount);
    // Called after currentCash has changed, so the display can pick up the new sum.
    BattleWorld::current().updateCashInfo();
}
