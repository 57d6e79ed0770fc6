/*
 * Saves cash on a timer and offers the sum as its sell price. The timer is a repeating action on
 * the body sprite, set up in createSprite, and each round calls piggyAddCash, which shows a rising
 * coin and grows both the step and the savings. Reaching the shared cap stops that action, and
 * with it the saving.
 */
#include "game/towers/TowerPiggy.h"

#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/world/BattleWorld.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCoinZ = 6;
constexpr int kLabelZ = 7;

/// The coin picture for a step: bigger coins for bigger steps.
std::string coinFor(int step)
{
    // The size changes with the number of digits: 9 gives m0.png, 10 gives m1.png, 100 gives
    // m2.png and 1000 or more gives m3.png.
    const int size = step <= 9 ? 0 : (step <= 99 ? 1 : (step <= 999 ? 2 : 3));
    return "m" + std::to_string(size) + ".png";
}

} // namespace

int TowerPiggy::savingsCap = 5000;

TowerPiggy* TowerPiggy::create()
{
    return finishCreate(new TowerPiggy());
}

bool TowerPiggy::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    m_savingsStep = kStartSavingsStep;
    m_savedCash = kStartSavedCash;
    // The cap is static, so this write applies to all savings banks at once; store level 2 makes
    // it 7000.
    savingsCap = 5000 + 1000 * TowerCatalogue::storeLevel(kTowerId);
    return true;
}

void TowerPiggy::createSprite()
{
    MapCell::createSprite();
    m_bodySprite = engine::Sprite::create("tower_piggy.png");
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
    // Anything that stops the body sprite's actions also stops the saving, so do not run other
    // animations on it that need a stop first.
    m_bodySprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kSavingSec), engine::CallFunc::create([this] { piggyAddCash(); })})));
}

int TowerPiggy::getSellPrice()
{
    return m_savedCash;
}

void TowerPiggy::piggyAddCash()
{
    if (m_savedCash <= savingsCap) {
        engine::Sprite* coin = engine::Sprite::create(coinFor(m_savingsStep));
        addChild(coin, kCoinZ, kTagCoin);
        const engine::Size coinSize = coin->getContentSize();
        // The label shows the step before it grows.
        engine::LabelAtlas* label =
            engine::LabelAtlas::create(std::to_string(m_savingsStep), "money_text.png", 16, 25, '0');
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The label starts two fifths of the coin's height in from its left edge: for a coin 60 by
        // 40 that is x = -14.
        label->setPosition(-coinSize.width / 2 + 2 * coinSize.height / 5, coin->getPositionY());
        addChild(label, kLabelZ, kTagCoinLabel);
        const engine::Vec2 rise(0, static_cast<float>(BattleWorld::current().grid().cellHeight()));
        label->runAction(engine::MoveBy::create(kRiseSec, rise));
        // Coin and label rise by one cell height in step, so a single call-back, on the coin, can
        // remove both.
        coin->runAction(engine::Sequence::create({engine::MoveBy::create(kRiseSec, rise),
                                                  engine::CallFunc::create([this] { removeCashJump(); })}));
        m_savingsStep += kStepGrowth;
        // From 200 with a step of 10, the first round shows 10 but saves 14, making 214; the
        // second shows 14 and saves 18, making 232. A cap of 5000 is reached in the 47th round,
        // after 470 s.
        m_savedCash = std::min(m_savedCash + m_savingsStep, savingsCap);
    }
    if (m_savedCash >= savingsCap) {
        m_savedCash = savingsCap;
        // The 10 s cycle ends for good.
        if (m_bodySprite) {
            m_bodySprite->stopAllActions();
        }
        m_savingsStep = kStartSavingsStep;
    }
}

void TowerPiggy::removeCashJump()
{
    // Removal by tag is enough because a coin lives for 0.5 s and the next one comes 10 s later.
    removeChildByTag(kTagCoin, true);
    removeChildByTag(kTagCoinLabel, true);
}

void TowerPiggy::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("savedCash", m_savedCash);
    entry.set("savingsStep", m_savingsStep);
    entry.set("savingsCap", savingsCap);
}
