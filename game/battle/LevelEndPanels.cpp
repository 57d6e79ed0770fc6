/*
 * Builds the panel shown when a battle is won or lost, straight onto the battle layer. Both paths
 * switch off battle input and its menus, pause the director, add their pictures and the shared
 * buttons, and finally tell BattleSession the outcome. The won path also works out the records,
 * diamonds and unlocked levels and saves them as one batch before the session hears of the end.
 * Button taps go out through the hooks.
 */
#include "game/battle/LevelEndPanels.h"

#include "engine/core/Director.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "game/battle/BattleLayerTags.h"
#include "game/battle/BattleRules.h"
#include "game/battle/BattleSession.h"
#include "game/battle/BattleSettings.h"
#include "game/battle/LayerNodes.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStore.h"
#include "game/services/HostActivity.h"
#include "game/services/M3AudioManager.h"

#include <string>

namespace {

using Tags = BattleLayerTags;

constexpr int kWinSound = 13;
constexpr int kLoseSound = 14;

// The reward for the row that needs both an undamaged base and cleared objects: 2 at difficulty 0,
// 4 at 1, and 6 for anything else.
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

} // namespace

// The layer and the window size are kept by reference, so both must outlive this object; a
// temporary size must not be passed.
LevelEndPanels::LevelEndPanels(engine::Node& layer, const engine::Size& winSize)
    : m_layer(layer), m_winSize(winSize)
{
}

// Must run once per win: it saves the rewards and ends the session's battle as well as drawing.
// The rows are laid out downwards, each placed from the node above it.
void LevelEndPanels::showLevelSuccessed(bool objectsCleared)
{
    // Only the battle's own input and two menus are switched off; the panel's buttons sit in a
    // separate menu added later.
    battleInputEnabled = false;
    setMenuEnabled(m_layer, Tags::kTagMenuButtonMenu, false);
    setMenuEnabled(m_layer, Tags::kTagPauseIconMenu, false);
    M3AudioManager::shareInstance()->playSound(kWinSound);
    engine::Director::shared().pause();

    const float width = m_winSize.width;
    const float height = m_winSize.height;
    engine::Sprite* background = engine::Sprite::create("besc_level_end_bg.png");
    background->setPosition(width / 2, height / 2);
    scaleToCoverWindow(background, m_winSize);
    m_layer.addChild(background, Tags::kZPanel);
    engine::Sprite* title = engine::Sprite::create(localizedPicture("besc_level_ss_title"));
    title->setPosition(0.5f * width, 0.9f * height);
    m_layer.addChild(title, Tags::kZPanel);
    engine::Sprite* rewardWord = engine::Sprite::create(localizedPicture("besc_reward"));
    rewardWord->setPosition(0.4f * width, title->getPositionY() - 2 * title->getContentSize().height);
    m_layer.addChild(rewardWord, Tags::kZPanel);

    // No damage to the base means no monster got through to it, which the first and fourth rows
    // require.
    const bool monsterClear = baseDamage == 0;
    // One record line on the panel: picture stem, whether this win meets it, how to read and store
    // it, and its worth. Both function pointers take theme, difficulty, level in that order; three
    // ints swapped by mistake would still compile.
    struct Row
    {
        const char* label;
        bool holds;
        int (*stored)(int, int, int);
        void (*save)(int, int, int);
        int diamonds;
    };
    // The pass row holds for every win. A first win at difficulty 1 that meets all four rows earns
    // 1 + 1 + 1 + 4 = 7 diamonds.
    const Row rows[] = {
        {"besc_moster_clear", monsterClear, getMonsterClearData, saveMonsterClearData, 1},
        {"besc_pass", true, getLevelPassData, saveLevelPassData, 1},
        {"besc_object_clear", objectsCleared, getObjectClearData, saveObjectClearData, 1},
        {"besc_pass_good", monsterClear && objectsCleared, getPerfectData, savePerfectData,
         perfectDiamonds(battleDifficulty)},
    };
    // The records earned, their diamonds and the levels they open are saved in one flush: a
    // crash on the panel keeps all of them or none, never records without their diamonds.
    SaveBatch winnings;
    int reward = 0;
    engine::Node* previous = rewardWord;
    for (const Row& row : rows) {
        engine::Sprite* label = engine::Sprite::create(localizedPicture(row.label));
        label->setPosition(width / 2, previous->getPositionY() - label->getContentSize().height);
        m_layer.addChild(label, Tags::kZPanel);
        std::string icon = "besc_level_ss_reward_icon_no.png";
        if (row.holds) {
            // A record stored by an earlier win shows the "already get" picture and adds nothing,
            // so replaying a level cannot earn the same diamonds twice.
            if (row.stored(battleTheme, battleDifficulty, battleLevel) != 0) {
                icon = localizedPicture("besc_level_ss_already_get");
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
        m_layer.addChild(status, Tags::kZPanel);
        previous = label;
    }

    engine::Sprite* total = engine::Sprite::create(localizedPicture("besc_level_ss_total"));
    total->setPosition(rewardWord->getPositionX(), previous->getPositionY() - total->getContentSize().height);
    m_layer.addChild(total, Tags::kZPanel);
    // The glyph strip starts at '0', and ':' follows '9' in ASCII, so the leading ':' draws the
    // cell after the ten digits. A reward of 7 is passed as ":7".
    engine::LabelAtlas* totalLabel =
        engine::LabelAtlas::create(":" + std::to_string(reward), "besc_level_ss_number.png", 22, 30, '0');
    totalLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    totalLabel->setPosition(total->getPositionX() + 0.6f * total->getContentSize().width,
                            total->getPositionY());
    m_layer.addChild(totalLabel, Tags::kZPanel);
    engine::Sprite* diamond = engine::Sprite::create("besc_diamond.png");
    diamond->setAnchorPoint(engine::Vec2(0, 0.5f));
    diamond->setPosition(totalLabel->getPositionX() + 1.5f * totalLabel->getContentSize().width,
                         totalLabel->getPositionY());
    m_layer.addChild(diamond, Tags::kZPanel);

    // The balance is read and written back with this win's reward added; a reward of 0 leaves it
    // the same.
    saveDataByKeyValue(kSaveKeyDiamonds, loadDataByKey(kSaveKeyDiamonds) + reward);

    // Only a win on the furthest unlocked level of the theme opens something. Below the last
    // level, that is the next level.
    if (battleLevel == loadDataByKey(saveKeyUnlockedLevel(battleTheme))) {
        if (battleLevel != kLevelsPerTheme - 1) {
            // The last level opens the next theme, provided this theme is the furthest one
            // unlocked and not the final one. Winning it again opens nothing more, because the
            // unlocked theme has moved on by then. The chosen theme moves forward by one too.
            saveDataByKeyValue(saveKeyUnlockedLevel(battleTheme), battleLevel + 1);
        } else if (battleTheme != kThemeCount - 1 && battleTheme == loadDataByKey(kSaveKeyUnlockedTheme)) {
            saveDataByKeyValue(kSaveKeyUnlockedTheme, loadDataByKey(kSaveKeyUnlockedTheme) + 1);
            saveDataByKeyValue(kSaveKeyChosenTheme, loadDataByKey(kSaveKeyChosenTheme) + 1);
        }
    }
    // Every save that belongs to the win has to stand above this commit to be part of the same
    // flush.
    winnings.commit();

    addEndPanelButtons(false);
    HostActivity::showFullScreen();
    // The second argument is what the base has left: with no damage it equals kMaxBaseDamage.
    BattleSession::shared().battleEnded("won", BattleRules::kMaxBaseDamage - baseDamage);
}

// Unlike a win, this stores no records, diamonds or unlocks; it only shows the panel and reports
// the loss.
void LevelEndPanels::showLevelFailed()
{
    M3AudioManager::shareInstance()->playSound(kLoseSound);
    engine::Director::shared().pause();
    battleInputEnabled = false;
    setMenuEnabled(m_layer, Tags::kTagMenuButtonMenu, false);
    setMenuEnabled(m_layer, Tags::kTagPauseIconMenu, false);

    const engine::Vec2 centre(m_winSize.width / 2, m_winSize.height / 2);
    engine::Sprite* background = engine::Sprite::create("besc_level_end_bg.png");
    background->setPosition(centre);
    scaleToCoverWindow(background, m_winSize);
    m_layer.addChild(background, Tags::kZPanel);
    engine::Sprite* title = engine::Sprite::create(localizedPicture("besc_end_title_fail"));
    title->setPosition(0.5f * m_winSize.width, 0.9f * m_winSize.height);
    m_layer.addChild(title, Tags::kZPanel);
    engine::Sprite* message = engine::Sprite::create(localizedPicture("besc_end_fail_word"));
    message->setPosition(centre);
    m_layer.addChild(message, Tags::kZPanel);

    addEndPanelButtons(true);
    HostActivity::showFullScreen();
    BattleSession::shared().battleEnded("lost", BattleRules::kMaxBaseDamage - baseDamage);
}

// With `pressedBackPicture` false, as on the won panel, the Back button uses one picture for both
// states and does not change when pressed. Retry has two pictures on both panels.
void LevelEndPanels::addEndPanelButtons(bool pressedBackPicture)
{
    engine::MenuItemImage* retry = engine::MenuItemImage::create(
        localizedPicture("besc_end_b_retry", "_a.png"), localizedPicture("besc_end_b_retry", "_b.png"),
        [this](engine::MenuItem* item) {
            if (m_hooks.retry) {
                m_hooks.retry(item);
            }
        });
    const std::string back = localizedPicture("besc_end_b_back_level", "_a.png");
    const std::string backPressed =
        pressedBackPicture ? localizedPicture("besc_end_b_back_level", "_b.png") : back;
    engine::MenuItemImage* backLevel =
        engine::MenuItemImage::create(back, backPressed, [this](engine::MenuItem* item) {
            if (m_hooks.backToLevels) {
                m_hooks.backToLevels(item);
            }
        });
    engine::Menu* buttons = engine::Menu::create({retry, backLevel});
    buttons->setPosition(0.5f * m_winSize.width, 0.15f * m_winSize.height);
    buttons->alignItemsHorizontally();
    m_layer.addChild(buttons, Tags::kZPanelButtons);
}
