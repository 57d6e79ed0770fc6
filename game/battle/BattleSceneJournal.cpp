/*
 * Replays journal lines, already split into words, by calling the battle's own handlers, and draws
 * the statistics and replay overlays. A line is matched on its first word and its word count;
 * numbers are parsed strictly, so a malformed line is refused before it changes anything. The
 * replay speed label and the verdict strip share one tag, so showing either removes the other.
 */
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/LabelTtf.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItemToggle.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSession.h"
#include "game/battle/StatsOverlay.h"
#include "game/data/Globals.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// The whole word has to be a finite number: "12.5" passes, while "", "12x", "inf" and "nan" fail.
// value is written even on failure, so callers must look at the result first.
bool parseFloat(const std::string& word, float& value)
{
    // strtof sets errno on a range error but never clears it, so an old error would otherwise make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return !word.empty() && errno == 0 && *end == '\0' && std::isfinite(value);
}

// Accepts whole numbers from 0 to 1000000 and leaves value untouched on failure. "7" passes; "-1"
// and "7a" do not. The upper bound also keeps the cast to int from overflowing.
bool parseIndex(const std::string& word, int& value)
{
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || errno != 0 || *end != '\0' || parsed < 0 || parsed > 1000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

constexpr float kFarOutside = 100000.0f;
const char* const kReplayFont = "DejaVu Sans";

} // namespace

// True means the line was understood, not that it had an effect: "kill 5" with three enemies on
// the map still returns true, because killEnemy's own result is not passed on.
bool BattleScene::applyJournalInput(const std::vector<std::string>& words)
{
    if (words.empty()) {
        return false;
    }
    const std::string& kind = words[0];
    const std::size_t n = words.size();
    if ((kind == "tick" && n == 1) || (kind == "saved" && (n == 2 || n == 3))) {
        return true; // marks for resuming, not inputs
    }
    if (kind == "tap" && n == 3) {
        float x = 0;
        float y = 0;
        if (!parseFloat(words[1], x) || !parseFloat(words[2], y) || std::fabs(x) > kFarOutside ||
            std::fabs(y) > kFarOutside) {
            return false;
        }
        mapTapAt(engine::Vec2(x, y));
        return true;
    }
    // Speed "1" selects toggle index 0 and "2" selects index 1. The toggle is set before the
    // callback receives it; without a speed menu the callback gets null.
    if (kind == "speed" && n == 2 && (words[1] == "1" || words[1] == "2")) {
        engine::Node* menu = getChildByTag(kTagSpeedMenu);
        auto* toggle = menu && !menu->getChildren().empty()
                           ? dynamic_cast<engine::MenuItemToggle*>(menu->getChildren().front())
                           : nullptr;
        if (toggle) {
            toggle->setSelectedIndex(words[1] == "2" ? 1 : 0);
        }
        speedAdjustCallBack(toggle);
        return true;
    }
    // Lambdas that capture nothing convert to plain function pointers, so the battle is passed in
    // as an argument. The menu handlers get null as their sender here, which they have to accept.
    struct Plain
    {
        const char* word;
        void (*apply)(BattleScene*);
    };
    static const Plain kPlain[] = {
        {"pause", [](BattleScene* b) { b->pauseMenuCallBack(nullptr); }},
        {"menu", [](BattleScene* b) { b->menuShowClickCallBack(nullptr); }},
        {"continue", [](BattleScene* b) { b->pauseGameContinueCallBack(nullptr); }},
        {"retry", [](BattleScene* b) { b->pauseGameRetryCallBack(nullptr); }},
        {"leave", [](BattleScene* b) { b->pauseGameBackLevelCallBack(nullptr); }},
        {"back", [](BattleScene* b) { b->keyBackClicked(); }},
        {"hint", [](BattleScene* b) { b->hintSureCallback(nullptr); }},
        {"background",
         [](BattleScene*) {
             if (engine::Application* app = engine::Application::getInstance()) {
                 app->didEnterBackground();
             }
         }},
        {"foreground",
         [](BattleScene*) {
             if (engine::Application* app = engine::Application::getInstance()) {
                 app->willEnterForeground();
             }
         }},
        {"kill-all", [](BattleScene* b) { b->killAllEnemies(); }},
    };
    if (n == 1) {
        for (const Plain& plain : kPlain) {
            if (kind == plain.word) {
                plain.apply(this);
                return true;
            }
        }
        return false;
    }
    // Lines with arguments end up here. An argument that does not parse falls through to the final
    // false. "hurt-object 2 15.5" deals 15.5 damage to map object 2.
    int index = 0;
    if (kind == "kill" && n == 2 && parseIndex(words[1], index)) {
        killEnemy(index);
        return true;
    }
    float damage = 0;
    if (kind == "hurt-object" && n == 3 && parseIndex(words[1], index) && parseFloat(words[2], damage)) {
        hurtMapObject(index, damage);
        return true;
    }
    return false;
}

// Whether the overlay is on is read from the tagged child itself, so there is no flag to keep in
// step.
void BattleScene::keyClicked(engine::Key key)
{
    if (key == engine::Key::tab && m_hasBattleData) {
        setStatsOverlayShown(!getChildByTag(kTagStatsOverlay));
    }
}

void BattleScene::setStatsOverlayShown(bool shown)
{
    // Removing first means that showing the overlay twice still leaves one, rebuilt in the current
    // language.
    removeChildByTag(kTagStatsOverlay, true);
    if (shown) {
        if (StatsOverlay* overlay = StatsOverlay::create(isChinese)) {
            addChild(overlay, kZStatsOverlay, kTagStatsOverlay);
        }
    }
}

void BattleScene::showReplaySpeed(int speed)
{
    removeChildByTag(kTagReplayLabel, true);
    engine::LabelTtf* label = engine::LabelTtf::create(
        (isChinese ? "回放 ×" : "Replay ×") + std::to_string(speed), kReplayFont, 16);
    // Under the top bar, where nothing of the battle's HUD is.
    constexpr float kBelowBar = 62;
    label->setPosition(m_winSize.width / 2, m_winSize.height - kBelowBar);
    addChild(label, kZHud, kTagReplayLabel);
}

// The text is white when the replay matched and reddish when it did not. It is a child of the
// strip, so removing the strip by its tag takes the text along.
void BattleScene::showReplayVerdict(const std::string& text, bool same)
{
    removeChildByTag(kTagReplayLabel, true);
    // A dark strip along the bottom edge, over the end panel's lower border.
    constexpr float kStripHeight = 26;
    engine::LayerColor* strip =
        engine::LayerColor::create(engine::Color4B(12, 20, 34, 230), m_winSize.width, kStripHeight);
    engine::LabelTtf* label = engine::LabelTtf::create(text, kReplayFont, 15);
    label->setColor(same ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 140, 120));
    label->setPosition(m_winSize.width / 2, kStripHeight / 2);
    strip->addChild(label);
    // One step above the statistics overlay, so the verdict stays readable when both are open.
    addChild(strip, kZStatsOverlay + 1, kTagReplayLabel);
}
