/*
 * Runs the rewards during a battle and the panels that end it. Cash is credited as soon as its
 * pop-up appears, while a dropped diamond is credited when its flight ends. Both endings go
 * through m_levelOver, so whichever comes first wins and the other does nothing. Each ending
 * pauses the director, switches off input and the two HUD menus, builds its panel and reports the
 * lives left to the session; the winning one also saves records, diamonds and unlocks.
 */
#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/FadeOut.h"
#include "engine/core/JumpBy.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSession.h"
#include "game/battle/CashPopUpLayout.h"
#include "game/data/Globals.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStore.h"
#include "game/services/HostActivity.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWinSound = 13;
constexpr int kLoseSound = 14;
constexpr float kCashRiseSec = 1.2f;
constexpr float kDiamondJumpSec = 1.0f;
constexpr float kDiamondFlightSec = 1.5f;
constexpr float kClearBannerSec = 1.0f;

// "clear" becomes "clear_zh.png" or "clear_en.png". A tail of "_a.png" puts the button state after
// the language, as in "besc_end_b_retry_en_a.png".
std::string localized(const std::string& stem, const char* tail = ".png")
{
    return stem + (isChinese ? "_zh" : "_en") + tail;
}

// Stretches each axis on its own, so proportions are not kept: a 400×480 picture in an 800×480
// window is scaled by 2 and 1. A node without a size is left alone, which avoids dividing by zero.
void scaleToCoverWindow(engine::Node* node, const engine::Size& winSize)
{
    const engine::Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        node->setScale(winSize.width / size.width, winSize.height / size.height);
    }
}

// Any difficulty other than 0 and 1 pays the highest amount.
int perfectDiamonds(int difficulty)
{
    switch (difficulty) {
    case 0:
        return 2;
    case 1:
        return 4;
    default:
        return 6;
    }
}

// The screen rectangle a cash pop-up covers: its picture and the amount beside it.
engine::Rect cashPopUpExtent(const engine::Node* popUp)
{
    // Child boxes are relative to the pop-up's lower left corner, so they are shifted by its own
    // minimum before being merged. A picture spanning x 100 to 140 with a label at 52 to 84 inside
    // it covers 100 to 184. The shift assumes that the pop-up is not scaled.
    const engine::Rect own = popUp->getBoundingBox();
    float minX = own.getMinX();
    float minY = own.getMinY();
    float maxX = own.getMaxX();
    float maxY = own.getMaxY();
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

// Shows the amount and pays it out in the same call. The animation is just for show, so cash does
// not wait for it.
void BattleScene::showGetCash(float x, float y, int amount)
{
    // The picture grows with the amount: 99 uses m1.png, 100 uses m2.png and 1000 uses m3.png.
    const int picture = amount < 100 ? 1 : (amount < 1000 ? 2 : 3);
    engine::Sprite* popUp = engine::Sprite::create("m" + std::to_string(picture) + ".png");
    popUp->setPosition(x, y);
    addChild(popUp, kZCashPopUp);
    const float height = popUp->getContentSize().height;
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(std::to_string(amount), "money_text.png", 16, 25, '0');
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The offset is cut to whole units: a height of 25 gives 32, not 32.5.
    label->setPosition(static_cast<float>(static_cast<int>(height * 1.3f)), height / 2);
    popUp->addChild(label, kZHud);
    // Gathers the space taken by pop-ups that are still rising, so the new one can be placed with
    // regard to them.
    std::vector<engine::Rect> live;
    for (const engine::Node* child : getChildren()) {
        if (child != popUp && child->getTag() == kTagCashPopUp) {
            live.push_back(cashPopUpExtent(child));
        }
    }
    const engine::Rect extent = cashPopUpExtent(popUp);
    // Makes the box relative to the pop-up's position, so that it can be tried at other places.
    // With x at 120 and a left edge at 100, the box starts at -20.
    const engine::Rect box(extent.getMinX() - x, extent.getMinY() - y, extent.size.width, extent.size.height);
    popUp->setPosition(CashPopUpLayout::place(engine::Vec2(x, y), box, live, m_winSize.width));
    popUp->setTag(kTagCashPopUp);
    popUp->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kCashRiseSec,
                                engine::Vec2(0, 2.0f * static_cast<float>(grid().cellHeight()))),
         engine::CallFuncN::create([this](engine::Node* node) { removeFromLayer(node); })}));
    currentCash += static_cast<float>(amount);
    updateCashInfo();
}

void BattleScene::checkEnemyDropDiamond(const engine::Vec2& point)
{
    // A remainder of 0 is the one that drops a diamond, which makes the chance one in
    // kDiamondDropOdds. Each call takes one number from battleRandom, whether or not a diamond
    // drops.
    if (battleRandom() % kDiamondDropOdds >= 1) {
        return;
    }
    engine::Sprite* diamond = engine::Sprite::create("diamond.png");
    diamond->setPosition(point);
    addChild(diamond, kZHud);
    engine::Node* icon = getChildByTag(kTagDiamondIcon);
    // Without the HUD icon the diamond ends its flight where it dropped and is still credited.
    const engine::Vec2 target = icon ? icon->getPosition() : point;
    // Two hops on the spot for 1 second, then 1.5 seconds of flight; diamondMoveOver credits it
    // after that.
    diamond->runAction(engine::Sequence::create(
        {engine::JumpBy::create(kDiamondJumpSec, engine::Vec2(0, 0), 2.0f * diamond->getContentSize().height,
                                2),
         engine::MoveTo::create(kDiamondFlightSec, target),
         engine::CallFuncN::create([this](engine::Node* node) { diamondMoveOver(node); })}));
}

void BattleScene::diamondMoveOver(engine::Node* node)
{
    removeFromLayer(node);
    // The count comes from the save, not from the label, so diamonds landing one after another
    // each add one to the latest total.
    const int diamonds = loadDataByKey(kSaveKeyDiamonds) + 1;
    if (auto* label = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagDiamondLabel))) {
        label->setString(std::to_string(diamonds));
    }
    saveDataByKeyValue(kSaveKeyDiamonds, diamonds);
}

// Does nothing while any map object is left, so it can be called after each removal.
void BattleScene::checkClearAll()
{
    if (!m_mapObjects.empty()) {
        return;
    }
    engine::Sprite* banner = engine::Sprite::create(localized("clear"));
    const float height = banner->getContentSize().height;
    // Starts just below the window: a banner 80 high is centred at y -40, so its top edge touches
    // the bottom of the screen. It then rises to y 80.
    banner->setPosition(m_winSize.width / 2, -height / 2);
    addChild(banner, kZClearAllBanner);
    banner->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kClearBannerSec, engine::Vec2(m_winSize.width / 2, height)),
         engine::DelayTime::create(kClearBannerSec),
         engine::CallFuncN::create([this](engine::Node* node) { showClearAll(node); })}));
}

// Second half of the banner's run: after rising and waiting for 1 second each, it fades for
// another second and is then removed.
void BattleScene::showClearAll(engine::Node* node)
{
    node->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kClearBannerSec),
         engine::CallFuncN::create([this](engine::Node* n) { fadeOutClearAll(n); })}));
}

void BattleScene::fadeOutClearAll(engine::Node* node)
{
    removeFromLayer(node);
}

// Must run after the last change to baseDamage and m_mapObjects, because the rewards are judged
// from both at this moment.
void BattleScene::showLevelSuccessed()
{
    if (m_levelOver) {
        return;
    }
    m_levelOver = true;
    battleInputEnabled = false;
    setMenuEnabled(kTagMenuButtonMenu, false);
    setMenuEnabled(kTagPauseIconMenu, false);
    M3AudioManager::shareInstance()->playSound(kWinSound);
    engine::Director::shared().pause();

    const float width = m_winSize.width;
    const float height = m_winSize.height;
    engine::Sprite* background = engine::Sprite::create("besc_level_end_bg.png");
    background->setPosition(width / 2, height / 2);
    scaleToCoverWindow(background, m_winSize);
    addChild(background, kZPanel);
    engine::Sprite* title = engine::Sprite::create(localized("besc_level_ss_title"));
    title->setPosition(0.5f * width, 0.9f * height);
    addChild(title, kZPanel);
    engine::Sprite* rewardWord = engine::Sprite::create(localized("besc_reward"));
    rewardWord->setPosition(0.4f * width, title->getPositionY() - 2 * title->getContentSize().height);
    addChild(rewardWord, kZPanel);

    // A clean defence means the base took no damage at all; one hit loses this row and the perfect
    // row with it.
    const bool monsterClear = baseDamage == 0;
    const bool objectClear = m_mapObjects.empty();
    // One line of the reward list: its picture name, whether it was achieved, the functions that
    // read and write its record, and what it pays the first time.
    struct Row
    {
        const char* label;
        bool holds;
        int (*stored)(int, int, int);
        void (*save)(int, int, int);
        int diamonds;
    };
    // The array order is the order on screen. Passing always holds, since this method runs on a
    // win, and the last row needs both clear conditions.
    const Row rows[] = {
        {"besc_moster_clear", monsterClear, getMonsterClearData, saveMonsterClearData, 1},
        {"besc_pass", true, getLevelPassData, saveLevelPassData, 1},
        {"besc_object_clear", objectClear, getObjectClearData, saveObjectClearData, 1},
        {"besc_pass_good", monsterClear && objectClear, getPerfectData, savePerfectData,
         perfectDiamonds(battleDifficulty)},
    };
    // The records earned, their diamonds and the levels they open are saved in one flush: a
    // crash on the panel keeps all of them or none, never records without their diamonds.
    SaveBatch winnings;
    int reward = 0;
    engine::Node* previous = rewardWord;
    for (const Row& row : rows) {
        engine::Sprite* label = engine::Sprite::create(localized(row.label));
        label->setPosition(width / 2, previous->getPositionY() - label->getContentSize().height);
        addChild(label, kZPanel);
        std::string icon = "besc_level_ss_reward_icon_no.png";
        if (row.holds) {
            // A record pays once. A first flawless win at difficulty 1 earns 1 + 1 + 1 + 4 = 7
            // diamonds; repeating it shows the "already" picture on each row and earns 0.
            if (row.stored(battleTheme, battleDifficulty, battleLevel) != 0) {
                icon = localized("besc_level_ss_already_get");
            } else {
                icon = "besc_level_ss_reward_icon_yes.png";
                row.save(battleTheme, battleDifficulty, battleLevel);
                reward += row.diamonds;
            }
        }
        engine::Sprite* status = engine::Sprite::create(icon);
        status->setAnchorPoint(engine::Vec2(0, 0.5f));
        status->setPosition(label->getPositionX() + 0.6f * label->getContentSize().width,
                            label->getPositionY());
        addChild(status, kZPanel);
        // Each row is placed below the one before it, and the total below the last row.
        previous = label;
    }

    engine::Sprite* total = engine::Sprite::create(localized("besc_level_ss_total"));
    total->setPosition(rewardWord->getPositionX(), previous->getPositionY() - total->getContentSize().height);
    addChild(total, kZPanel);
    // The glyph strip starts at '0', and ':' follows '9' in ASCII, so the colon draws the
    // picture's eleventh glyph in front of the number.
    engine::LabelAtlas* totalLabel =
        engine::LabelAtlas::create(":" + std::to_string(reward), "besc_level_ss_number.png", 22, 30, '0');
    totalLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    totalLabel->setPosition(total->getPositionX() + 0.6f * total->getContentSize().width,
                            total->getPositionY());
    addChild(totalLabel, kZPanel);
    engine::Sprite* diamond = engine::Sprite::create("besc_diamond.png");
    diamond->setAnchorPoint(engine::Vec2(0, 0.5f));
    diamond->setPosition(totalLabel->getPositionX() + 1.5f * totalLabel->getContentSize().width,
                         totalLabel->getPositionY());
    addChild(diamond, kZPanel);

    saveDataByKeyValue(kSaveKeyDiamonds, loadDataByKey(kSaveKeyDiamonds) + reward);

    // Only a win on the furthest open level of the theme unlocks anything. Levels count from 0:
    // with level 4 as the furthest, winning 4 opens 5, while winning 2 changes nothing.
    if (battleLevel == loadDataByKey(saveKeyUnlockedLevel(battleTheme))) {
        if (battleLevel != kLevelsPerTheme - 1) {
            // The last level has no successor, so its theme's key stays as it is and the next
            // theme opens instead. That happens once, because afterwards battleTheme no longer
            // equals the unlocked theme.
            saveDataByKeyValue(saveKeyUnlockedLevel(battleTheme), battleLevel + 1);
        } else if (battleTheme != kThemeCount - 1 && battleTheme == loadDataByKey(kSaveKeyUnlockedTheme)) {
            saveDataByKeyValue(kSaveKeyUnlockedTheme, loadDataByKey(kSaveKeyUnlockedTheme) + 1);
            saveDataByKeyValue(kSaveKeyChosenTheme, loadDataByKey(kSaveKeyChosenTheme) + 1);
        }
    }
    // Has to follow the last save above, so that records, diamonds and unlocks are part of the
    // same flush.
    winnings.commit();

    addEndPanelButtons(false);
    HostActivity::showFullScreen();
    BattleSession::shared().battleEnded("won", kMaxBaseDamage - baseDamage);
}

// Counterpart of showLevelSuccessed with the same guard, but it writes no records and pays no
// diamonds.
void BattleScene::showLevelFailed()
{
    if (m_levelOver) {
        return;
    }
    m_levelOver = true;
    M3AudioManager::shareInstance()->playSound(kLoseSound);
    engine::Director::shared().pause();
    battleInputEnabled = false;
    setMenuEnabled(kTagMenuButtonMenu, false);
    setMenuEnabled(kTagPauseIconMenu, false);

    const engine::Vec2 centre(m_winSize.width / 2, m_winSize.height / 2);
    engine::Sprite* background = engine::Sprite::create("besc_level_end_bg.png");
    background->setPosition(centre);
    scaleToCoverWindow(background, m_winSize);
    addChild(background, kZPanel);
    engine::Sprite* title = engine::Sprite::create(localized("besc_end_title_fail"));
    title->setPosition(0.5f * m_winSize.width, 0.9f * m_winSize.height);
    addChild(title, kZPanel);
    engine::Sprite* message = engine::Sprite::create(localized("besc_end_fail_word"));
    message->setPosition(centre);
    addChild(message, kZPanel);

    addEndPanelButtons(true);
    HostActivity::showFullScreen();
    BattleSession::shared().battleEnded("lost", kMaxBaseDamage - baseDamage);
}

// Both end panels share these buttons, and they run the same handlers as the journal's "retry" and
// "leave".
void BattleScene::addEndPanelButtons(bool pressedBackPicture)
{
    engine::MenuItemImage* retry = engine::MenuItemImage::create(
        localized("besc_end_b_retry", "_a.png"), localized("besc_end_b_retry", "_b.png"),
        [this](engine::MenuItem* item) { pauseGameRetryCallBack(item); });
    const std::string back = localized("besc_end_b_back_level", "_a.png");
    // When the flag is false the back button keeps its normal picture while pressed.
    const std::string backPressed = pressedBackPicture ? localized("besc_end_b_back_level", "_b.png") : back;
    engine::MenuItemImage* backLevel = engine::MenuItemImage::create(
        back, backPressed, [this](engine::MenuItem* item) { pauseGameBackLevelCallBack(item); });
    engine::Menu* buttons = engine::Menu::create({retry, backLevel});
    buttons->setPosition(0.5f * m_winSize.width, 0.15f * m_winSize.height);
    buttons->alignItemsHorizontally();
    addChild(buttons, kZPanelButtons);
}
