/*
 * Builds the nodes around a battle on the battle layer: the bar with its counters, the hint and
 * the opening countdown. Confirming the hint leads into startCountDown, which sets three things
 * going at once: the big countdown sprite, the blinking arrows on the roads and the marks on free
 * cells. From there the engine's action sequences carry the timing. The last action of the
 * countdown sprite enables the pause and menu buttons and calls the countDownOver hook, which
 * hands control back to the battle. Nodes that other code must reach again are added with a tag
 * from BattleLayerTags.
 */
#include "game/battle/BattleHud.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeOut.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Hide.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Repeat.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Show.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleLayerTags.h"
#include "game/battle/BattleSession.h"
#include "game/battle/BattleSettings.h"
#include "game/battle/LayerNodes.h"
#include "game/battle/TopBar.h"
#include "game/data/SaveStore.h"
#include "game/entities/MapCell.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleGrid.h"

#include <string>

namespace {

using Tags = BattleLayerTags;

constexpr int kCountDownSound = 3;
constexpr int kGoSound = 4;
constexpr float kCountDownFrameSec = 0.5f;
constexpr float kCountDownGrowSec = 1.2f;
constexpr float kCountDownGrowScale = 3.0f;
constexpr float kArrowBlinkSec = 0.375f;
constexpr unsigned kArrowBlinks = 5;
constexpr float kArrowStaggerSec = 0.125f;
constexpr int kArrowCount = 3;
// Gives the lives label its first text; no count of lives is kept here.
constexpr int kLives = 10;

// Wraps one picture as an animation of a single frame, so that a sequence can swap a sprite's
// picture and hold it for `seconds`.
engine::Animate* singleFrame(const std::string& name, float seconds)
{
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithName(name);
    animation->setDelayPerUnit(seconds);
    return engine::Animate::create(animation);
}

} // namespace

// The members are references, so the layer, size, grid, paths, directions and cells must outlive
// the HUD. Paths and cells filled in after construction are seen too, because they are read when
// the countdown starts.
BattleHud::BattleHud(engine::Node& layer, const engine::Size& winSize, const BattleGrid& grid,
                     const std::vector<std::vector<engine::Vec2>>& paths,
                     const std::vector<int>& pathDirections,
                     const std::vector<engine::RefPtr<MapCell>>& mapCells)
    : m_layer(layer), m_winSize(winSize), m_grid(grid), m_paths(paths), m_pathDirections(pathDirections),
      m_mapCells(mapCells)
{
}

void BattleHud::createTopBar(const WaveState& waves)
{
    const float width = m_winSize.width;
    const float height = m_winSize.height;
    m_topBar = TopBar::create();
    m_topBar->createTopBar(waves);
    m_topBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_topBar->setPosition(width / 2, height);
    m_layer.addChild(m_topBar, Tags::kZHud);
    // The bar hangs by its top edge from the top of the window, so half its height down is its
    // middle line. The toggle, icons and labels share this y.
    const float y = height - m_topBar->getHeight() / 2;

    engine::MenuItemToggle* speed = engine::MenuItemToggle::create(
        [this](engine::MenuItem* item) {
            // The hook is looked up at the tap, not when the bar is built, so setHooks may be
            // called after createTopBar.
            if (m_hooks.speedToggled) {
                m_hooks.speedToggled(item);
            }
        },
        {engine::MenuItemImage::create("x1.png", "", nullptr),
         engine::MenuItemImage::create("x2.png", "", nullptr)});
    engine::Menu* speedMenu = engine::Menu::create({speed});
    speedMenu->setPosition(0.85f * width, y);
    m_layer.addChild(speedMenu, Tags::kZHud, Tags::kTagSpeedMenu);

    engine::Sprite* diamondIcon = engine::Sprite::create("diamond.png");
    diamondIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    diamondIcon->setPosition(0.47f * width, y);
    m_layer.addChild(diamondIcon, Tags::kZHud, Tags::kTagDiamondIcon);
    engine::LabelAtlas* diamonds = TopBar::createDigitLabel(std::to_string(loadDataByKey(kSaveKeyDiamonds)));
    diamonds->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Both nodes are anchored at their left edge, so the digits start a fifth of the icon's width
    // to the right of the icon. An icon 30 wide puts them 36 from its left edge.
    diamonds->setPosition(diamondIcon->getPositionX() + 1.2f * diamondIcon->getContentSize().width, y);
    m_layer.addChild(diamonds, Tags::kZHud, Tags::kTagDiamondLabel);

    engine::Sprite* lifeIcon = engine::Sprite::create("life.png");
    lifeIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    lifeIcon->setPosition(0.66f * width, y);
    m_layer.addChild(lifeIcon, Tags::kZHud);
    engine::LabelAtlas* lives = TopBar::createDigitLabel(std::to_string(kLives));
    lives->setAnchorPoint(engine::Vec2(0, 0.5f));
    lives->setPosition(lifeIcon->getPositionX() + 1.2f * lifeIcon->getContentSize().width, y);
    m_layer.addChild(lives, Tags::kZHud, Tags::kTagLivesLabel);
}

// Adds mask, picture and button as three separate children of the layer, each drawn above the one
// before. hintSureCallback removes them by the same tags, so the tags here and there must match.
void BattleHud::creatHint()
{
    const engine::Vec2 centre(m_winSize.width / 2, m_winSize.height / 2);
    engine::Sprite* mask = engine::Sprite::create("besc_mask.png");
    mask->setPosition(centre);
    scaleToCoverWindow(mask, m_winSize);
    m_layer.addChild(mask, Tags::kZHintMask, Tags::kTagHintMask);

    engine::Sprite* hint =
        engine::Sprite::create(localizedPicture("theme" + std::to_string(battleTheme) + "_hint"));
    hint->setPosition(centre);
    m_layer.addChild(hint, Tags::kZHintPicture, Tags::kTagHintPicture);

    const std::string buttonPicture = localizedPicture("hint_btn");
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        buttonPicture, buttonPicture, [this](engine::MenuItem* item) { hintSureCallback(item); });
    engine::Menu* menu = engine::Menu::create({button});
    // The button sits at the bottom edge inside the hint picture.
    menu->setPosition(centre.x, m_winSize.height / 2 - hint->getContentSize().height / 2 +
                                    button->getContentSize().height / 2);
    m_layer.addChild(menu, Tags::kZHintMenu, Tags::kTagHintMenu);
}

// Runs when the hint's button is tapped. When the session does not admit the "hint" input, nothing
// changes and the hint stays up.
void BattleHud::hintSureCallback(engine::Node* sender)
{
    if (!BattleSession::shared().admit("hint")) {
        return;
    }
    // Removing the menu below could free the button while its own callback is still running. The
    // retain and autorelease pairs keep both the button and its menu alive until the autorelease
    // pool is next drained.
    if (sender) {
        sender->retain();
        sender->autorelease();
        if (engine::Node* menu = sender->getParent()) {
            menu->retain();
            menu->autorelease();
        }
    }
    saveDataByKeyValue(saveKeyHintConfirmed(battleTheme), 1);
    m_layer.removeChildByTag(Tags::kTagHintMask, true);
    m_layer.removeChildByTag(Tags::kTagHintPicture, true);
    m_layer.removeChildByTag(Tags::kTagHintMenu, true);
    startCountDown();
}

// Starts the three parts side by side. The battle waits for the first one alone, since
// removeCountDown hangs on its sequence; the arrows clean up after themselves.
void BattleHud::startCountDown()
{
    showGameStartCountDown1();
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        showGameStartCountDown2(static_cast<int>(i));
    }
    showGameStartCountDown3();
}

void BattleHud::showGameStartCountDown1()
{
    engine::Sprite* countDown = engine::Sprite::create("game_start_3.png");
    countDown->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    m_layer.addChild(countDown, Tags::kZCountDown);
    // The steps run for 0.5 + 1.2 + 0 + 0.5 + 1.2 = 3.4 seconds. The zero-length pair in the
    // middle brings the grown sprite back to normal size while it stays transparent, ready for the
    // second picture. FadeTo(0, 255) then makes it opaque again, so that the last fade has
    // something to fade.
    countDown->runAction(engine::Sequence::create({
        engine::Spawn::create({singleFrame("game_start_3.png", kCountDownFrameSec),
                               engine::CallFunc::create([this] { playCountDownTime(); })}),
        engine::Spawn::create({engine::ScaleTo::create(kCountDownGrowSec, kCountDownGrowScale),
                               engine::FadeOut::create(kCountDownGrowSec)}),
        engine::Spawn::create({engine::ScaleTo::create(0, 1.0f), engine::FadeOut::create(0)}),
        engine::Spawn::create({singleFrame("game_start_6.png", kCountDownFrameSec),
                               engine::CallFunc::create([this] { playTimeGo(); })}),
        engine::Spawn::create({engine::ScaleTo::create(kCountDownGrowSec, kCountDownGrowScale),
                               engine::Sequence::create({engine::FadeTo::create(0, 255),
                                                         engine::FadeOut::create(kCountDownGrowSec)})}),
        // removeCountDown takes the sprite off the layer first, then starts the battle.
        engine::CallFuncN::create([this](engine::Node* node) { removeCountDown(node); }),
    }));
}

// Puts the start sign and a row of arrows at the first point of one road. A path index out of
// range or a path without points is skipped.
void BattleHud::showGameStartCountDown2(int path)
{
    if (path < 0 || path >= static_cast<int>(m_paths.size()) || m_paths[path].empty()) {
        return;
    }
    const engine::Vec2 first = m_paths[path].front();
    const float x = first.x;
    // Lifts a walking point, which lies a quarter cell below its cell's centre, back to the
    // centre: with cells 60 high, 435 + 15 = 450 for the top row.
    const float y = first.y + static_cast<float>(m_grid.cellHeight()) * 0.25f;
    // A path without a recorded direction gets arrows pointing right.
    const int direction = path < static_cast<int>(m_pathDirections.size()) ? m_pathDirections[path] : 3;

    engine::Sprite* sign = engine::Sprite::create("start_sign.png");
    sign->setPosition(x, y);
    m_layer.addChild(sign, Tags::kZStartSign);

    float w = 0;
    float h = 0;
    for (int k = 1; k <= kArrowCount; ++k) {
        engine::Sprite* arrow = engine::Sprite::create("game_start_8.png");
        if (k == 1) {
            w = arrow->getContentSize().width;
            h = arrow->getContentSize().height;
        }
        const float step = static_cast<float>(k);
        // The picture points right unrotated, and rotation runs clockwise, so 90 is down, 180 left
        // and 270 up. Arrow k stands k picture sizes away from the sign along the road.
        switch (direction) {
        case 0:
            arrow->setPosition(x, y + step * h);
            arrow->setRotation(270);
            break;
        case 1:
            arrow->setPosition(x - step * w, y);
            arrow->setRotation(180);
            break;
        case 2:
            arrow->setPosition(x, y - step * h);
            arrow->setRotation(90);
            break;
        default:
            arrow->setPosition(x + step * w, y);
            arrow->setRotation(0);
            break;
        }
        // Arrow k stays hidden for (k − 1) × 0.125 seconds, which makes the blinking run along the
        // row. Five blinks of 0.75 seconds follow, so the third arrow leaves at 0.25 + 3.75 = 4
        // seconds, a little after the countdown's 3.4.
        std::vector<engine::FiniteTimeAction*> steps;
        if (k > 1) {
            arrow->setVisible(false);
            steps.push_back(engine::DelayTime::create(kArrowStaggerSec * static_cast<float>(k - 1)));
            steps.push_back(engine::Show::create());
        }
        steps.push_back(engine::Repeat::create(
            engine::Sequence::create({engine::DelayTime::create(kArrowBlinkSec), engine::Hide::create(),
                                      engine::DelayTime::create(kArrowBlinkSec), engine::Show::create()}),
            kArrowBlinks));
        steps.push_back(engine::CallFuncN::create([](engine::Node* node) { removeFromLayer(node); }));
        arrow->runAction(engine::Sequence::create(steps));
        m_layer.addChild(arrow, Tags::kZPathArrow);
    }
}

void BattleHud::showGameStartCountDown3()
{
    for (const engine::RefPtr<MapCell>& cell : m_mapCells) {
        if (cell->m_cellKind == MapCell::kCellKindFree) {
            cell->gameStartShowCouldBuiding();
        }
    }
}

void BattleHud::playCountDownTime()
{
    M3AudioManager::shareInstance()->playSound(kCountDownSound);
}

void BattleHud::playTimeGo()
{
    M3AudioManager::shareInstance()->playSound(kGoSound);
}

// Ends the countdown. The hook comes last, so the sprite is off the layer and the pause and menu
// buttons are enabled before the battle reacts.
void BattleHud::removeCountDown(engine::Node* node)
{
    removeFromLayer(node);
    setMenuEnabled(m_layer, Tags::kTagPauseIconMenu, true);
    setMenuEnabled(m_layer, Tags::kTagMenuButtonMenu, true);
    if (m_hooks.countDownOver) {
        m_hooks.countDownOver();
    }
}
