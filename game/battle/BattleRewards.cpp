/*
 * Shows what a battle pays out: rising cash amounts, diamonds that drop and fly to the counter,
 * and the banner for a cleared battle. Each effect adds a sprite to the battle layer and gives it
 * an action sequence whose last step leads to its removal. A diamond is added to the saved total
 * when its flight ends, not when it drops. Cash pop-ups find one another through a shared tag, so
 * that a new one can be placed with regard to those still showing.
 */
#include "game/battle/BattleRewards.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeOut.h"
#include "engine/core/JumpBy.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleLayerTags.h"
#include "game/battle/CashPopUpLayout.h"
#include "game/battle/LayerNodes.h"
#include "game/data/SaveStore.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleRandom.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Tags = BattleLayerTags;

constexpr float kCashRiseSec = 1.2f;
constexpr float kDiamondJumpSec = 1.0f;
constexpr float kDiamondFlightSec = 1.5f;
constexpr float kClearBannerSec = 1.0f;

// The screen rectangle a cash pop-up covers: its picture and the amount beside it.
engine::Rect cashPopUpExtent(const engine::Node* popUp)
{
    const engine::Rect own = popUp->getBoundingBox();
    float minX = own.getMinX();
    float minY = own.getMinY();
    float maxX = own.getMaxX();
    float maxY = own.getMaxY();
    // A child's box is measured from the picture's lower-left corner, so that corner is added to
    // get layer coordinates. This holds as long as pop-ups are neither scaled nor rotated.
    for (const engine::Node* child : popUp->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        minX = std::min(minX, own.getMinX() + box.getMinX());
        minY = std::min(minY, own.getMinY() + box.getMinY());
        maxX = std::max(maxX, own.getMinX() + box.getMaxX());
        maxY = std::max(maxY, own.getMinY() + box.getMaxY());
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

BattleRewards::BattleRewards(engine::Node& layer, const engine::Size& winSize, const BattleGrid& grid)
    : m_layer(layer), m_winSize(winSize), m_grid(grid)
{
}

void BattleRewards::showGetCash(float x, float y, int amount)
{
    // 99 uses m1.png, 100 to 999 use m2.png, and 1000 upwards uses m3.png.
    const int picture = amount < 100 ? 1 : (amount < 1000 ? 2 : 3);
    engine::Sprite* popUp = engine::Sprite::create("m" + std::to_string(picture) + ".png");
    popUp->setPosition(x, y);
    m_layer.addChild(popUp, Tags::kZCashPopUp);
    const float height = popUp->getContentSize().height;
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(std::to_string(amount), "money_text.png", 16, 25, '0');
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The cast drops the fraction so that the digits start on a whole point: a picture 25 high
    // gives 32, not 32.5.
    label->setPosition(static_cast<float>(static_cast<int>(height * 1.3f)), height / 2);
    popUp->addChild(label, Tags::kZHud);
    // The pop-ups on screen; the list keeps its memory from one pop-up to the next.
    std::vector<engine::Rect>& live = m_livePopUps;
    live.clear();
    for (const engine::Node* child : m_layer.getChildren()) {
        // The new pop-up is already on the layer, but it must not count as an obstacle to itself;
        // it gets the tag only once it has been placed.
        if (child != popUp && child->getTag() == Tags::kTagCashPopUp) {
            live.push_back(cashPopUpExtent(child));
        }
    }
    const engine::Rect extent = cashPopUpExtent(popUp);
    // The same rectangle measured from the pop-up's position, so it stays valid wherever the
    // pop-up is moved. A left edge at 90 for x = 100 becomes −10.
    const engine::Rect box(extent.getMinX() - x, extent.getMinY() - y, extent.size.width, extent.size.height);
    popUp->setPosition(CashPopUpLayout::place(engine::Vec2(x, y), box, live, m_winSize.width));
    popUp->setTag(Tags::kTagCashPopUp);
    // With cells 60 high it climbs 120 points in 1.2 seconds and then removes itself.
    popUp->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kCashRiseSec,
                                engine::Vec2(0, 2.0f * static_cast<float>(m_grid.cellHeight()))),
         engine::CallFuncN::create([](engine::Node* node) { removeFromLayer(node); })}));
}

void BattleRewards::checkEnemyDropDiamond(const engine::Vec2& point)
{
    // A remainder of 0 drops a diamond, so about one draw in kDiamondDropOdds does.
    if (battleRandom() % kDiamondDropOdds >= 1) {
        return;
    }
    engine::Sprite* diamond = engine::Sprite::create("diamond.png");
    diamond->setPosition(point);
    m_layer.addChild(diamond, Tags::kZHud);
    engine::Node* icon = m_layer.getChildByTag(Tags::kTagDiamondIcon);
    // Without the icon on the layer the diamond stays where it fell, and it is still counted.
    const engine::Vec2 target = icon ? icon->getPosition() : point;
    // Two bounces on the spot take 1 second and the flight 1.5, so the total changes 2.5 seconds
    // after the drop.
    diamond->runAction(engine::Sequence::create(
        {engine::JumpBy::create(kDiamondJumpSec, engine::Vec2(0, 0), 2.0f * diamond->getContentSize().height,
                                2),
         engine::MoveTo::create(kDiamondFlightSec, target),
         engine::CallFuncN::create([this](engine::Node* node) { diamondMoveOver(node); })}));
}

void BattleRewards::diamondMoveOver(engine::Node* node)
{
    removeFromLayer(node);
    // The total is read on landing, so diamonds in flight together add up: from 7, two landings
    // save 8 and then 9. A missing label skips the display, not the saving.
    const int diamonds = loadDataByKey(kSaveKeyDiamonds) + 1;
    if (auto* label = dynamic_cast<engine::LabelAtlas*>(m_layer.getChildByTag(Tags::kTagDiamondLabel))) {
        label->setString(std::to_string(diamonds));
    }
    saveDataByKeyValue(kSaveKeyDiamonds, diamonds);
}

void BattleRewards::showClearAllBanner()
{
    engine::Sprite* banner = engine::Sprite::create(localizedPicture("clear"));
    const float height = banner->getContentSize().height;
    // Half its height below the bottom edge, the banner starts just out of sight. It rises for a
    // second, stands for a second and then fades for another.
    banner->setPosition(m_winSize.width / 2, -height / 2);
    m_layer.addChild(banner, Tags::kZClearAllBanner);
    banner->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kClearBannerSec, engine::Vec2(m_winSize.width / 2, height)),
         engine::DelayTime::create(kClearBannerSec),
         engine::CallFuncN::create([this](engine::Node* node) { showClearAll(node); })}));
}

// Runs as the last step of the banner's first sequence and starts a second one on the same node,
// which ends in fadeOutClearAll.
void BattleRewards::showClearAll(engine::Node* node)
{
    node->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kClearBannerSec),
         engine::CallFuncN::create([this](engine::Node* n) { fadeOutClearAll(n); })}));
}

void BattleRewards::fadeOutClearAll(engine::Node* node)
{
    removeFromLayer(node);
}
