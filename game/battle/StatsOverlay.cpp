/*
 * Draws the battle's statistics once, as a fixed picture: create stores the language, init runs
 * build, and build reads BattleStats and adds labels, icons and bars to one panel. The tower rows
 * come from the entries themselves, while the cash and total lines are read from the JSON form of
 * the same statistics. Rows run downwards from the panel's top through a falling y; the two
 * summary lines sit at fixed heights near its bottom.
 */
#include "game/battle/StatsOverlay.h"

#include "engine/core/Director.h"
#include "engine/core/LabelTtf.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/services/TowerPictures.h"
#include "game/world/BattleStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kFont = "DejaVu Sans";
constexpr float kPanelWidth = 660;
constexpr float kPanelHeight = 400;
constexpr float kRowHeight = 25;
constexpr float kIconSize = 22;
constexpr float kBarLeft = 120;
constexpr float kBarMaxWidth = 330;

// Rounds to a whole number, so 12.6 gives "13"; snprintf cuts a text that would not fit the
// buffer.
std::string whole(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// With anchorX 0 the text starts at x, with 1 it ends there; y is its vertical middle. Labels go
// in at order 2, above the bars at 1.
engine::LabelTtf* label(engine::Node* parent, const std::string& text, float size, float x, float y,
                        float anchorX = 0)
{
    engine::LabelTtf* shown = engine::LabelTtf::create(text, kFont, size);
    shown->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    shown->setPosition(x, y);
    parent->addChild(shown, 2);
    return shown;
}

} // namespace

StatsOverlay* StatsOverlay::create(bool chinese)
{
    auto* overlay = new StatsOverlay();
    // Has to be set before init, which already builds the texts in the chosen language.
    overlay->m_chinese = chinese;
    if (!overlay->init()) {
        overlay->release();
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool StatsOverlay::init()
{
    if (!Layer::init()) {
        return false;
    }
    build();
    return true;
}

void StatsOverlay::build()
{
    const engine::Size win = engine::Director::shared().getWinSize();
    // Centres the panel: a window of 800 by 480 gives left 70 and bottom 40.
    const float left = (win.width - kPanelWidth) / 2;
    const float bottom = (win.height - kPanelHeight) / 2;
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B(12, 20, 34, 232), kPanelWidth, kPanelHeight);
    panel->setPosition(left, bottom);
    addChild(panel, 0);

    const BattleStats& stats = BattleStats::shared();
    const bool zh = m_chinese;
    // The title sits at 376 and the first row at 344. Ten rows end at 119 and the line for the
    // rest lands on 94, clear of the cash line at 58; a larger kMaxRows or kRowHeight would use up
    // that gap.
    float y = kPanelHeight - 24;
    label(panel, zh ? "各塔伤害" : "Damage by tower", 20, 20, y);
    label(panel, zh ? "Tab 关闭" : "Tab closes", 13, kPanelWidth - 20, y, 1);
    y -= 32;

    // Sorting works on this local vector. The stable sort keeps towers with equal damage in the
    // order BattleStats lists them.
    std::vector<BattleStats::TowerEntry> rows = stats.towers();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BattleStats::TowerEntry& a, const BattleStats::TowerEntry& b) {
                         return a.damage > b.damage;
                     });
    // The highest damage sets the scale of the bars; it stays 0 when no tower has done any.
    double most = 0;
    for (const auto& row : rows) {
        most = std::max(most, row.damage);
    }
    if (rows.empty()) {
        label(panel, zh ? "还没有建塔" : "No tower has been built yet", 16, 20, y);
        y -= kRowHeight;
    }
    const int shown = std::min(static_cast<int>(rows.size()), kMaxRows);
    for (int i = 0; i < shown; ++i) {
        const BattleStats::TowerEntry& row = rows[static_cast<std::size_t>(i)];
        engine::Sprite* icon = engine::Sprite::create(TowerPictures::name("%s_icon_%d.png", row.id, {1}));
        const engine::Size size = icon->getContentSize();
        // Fits the longer side to kIconSize and keeps the proportions: 44 by 88 is scaled by 0.25
        // to 11 by 22. A picture without a size is left alone, as it would divide by zero.
        if (size.width > 0 && size.height > 0) {
            icon->setScale(kIconSize / std::max(size.width, size.height));
        }
        icon->setPosition(32, y);
        panel->addChild(icon, 2);
        const std::string where = (zh ? "格 " : "cell ") + std::to_string(row.cell) +
                                  (row.standing ? "" : (zh ? " 已卖" : " sold"));
        label(panel, where, 12, 50, y);
        // The strongest tower fills kBarMaxWidth and the others take their share: 50 damage
        // against a top of 200 gives 82.5. The test on most avoids dividing zero by zero.
        const float width = most > 0 ? static_cast<float>(row.damage / most) * kBarMaxWidth : 0;
        // Towers still standing get the brighter colour. A width of at least 2 keeps a tower
        // without damage visible.
        engine::LayerColor* bar = engine::LayerColor::create(
            engine::Color4B(row.standing ? 240 : 150, row.standing ? 170 : 150, 60, 255),
            std::max(width, 2.0f), kRowHeight - 9);
        bar->setPosition(kBarLeft, y - (kRowHeight - 9) / 2);
        panel->addChild(bar, 1);
        // The cost is net of what came back: 100 spent and 80 returned shows 20.
        const std::string numbers = whole(row.damage) + "  " + (zh ? "击杀 " : "kills ") +
                                    std::to_string(row.kills) + "  " + (zh ? "花费 " : "cost ") +
                                    std::to_string(row.spent - row.returned);
        label(panel, numbers, 12, kBarLeft + kBarMaxWidth + 10, y);
        y -= kRowHeight;
    }
    // With 13 towers this line counts 3 more and adds up their damage; y already stands one row
    // below the last one shown.
    if (static_cast<int>(rows.size()) > shown) {
        double rest = 0;
        for (std::size_t i = static_cast<std::size_t>(shown); i < rows.size(); ++i) {
            rest += rows[i].damage;
        }
        label(panel,
              (zh ? "另有 " : "and ") + std::to_string(rows.size() - static_cast<std::size_t>(shown)) +
                  (zh ? " 座塔：" : " more: ") + whole(rest),
              12, 50, y);
    }

    const engine::JsonValue json = stats.toJson(currentCash);
    // A value absent from the JSON counts as 0, so a line is still complete without it.
    auto number = [&](const char* pointer) {
        const engine::JsonValue* value = json.at(pointer);
        return value ? value->asNumber() : 0.0;
    };
    const std::string cash = std::string(zh ? "收入  击杀 " : "Cash  kills ") + whole(number("/cash/kills")) +
                             (zh ? "  物件 " : "  objects ") + whole(number("/cash/objects")) +
                             (zh ? "  存钱罐 " : "  bank ") + whole(number("/cash/bank")) +
                             (zh ? "  奖励 " : "  bonus ") + whole(number("/cash/bonus")) +
                             (zh ? "  出售 " : "  sales ") + whole(number("/cash/sales"));
    label(panel, cash, 13, 20, 58);
    int livesLost = 0;
    if (const engine::JsonValue* waves = json.at("/livesLostByWave")) {
        for (const auto& member : waves->members()) {
            livesLost += static_cast<int>(member.second.asNumber());
        }
    }
    const std::string totals = std::string(zh ? "总伤害 " : "Damage ") + whole(number("/totals/damage")) +
                               (zh ? "  击杀 " : "  kills ") + whole(number("/totals/kills")) +
                               (zh ? "  失去生命 " : "  lives lost ") + std::to_string(livesLost) +
                               (zh ? "  减速 " : "  slowed ") + whole(number("/debuffSeconds/slow")) +
                               (zh ? " 秒" : " s");
    label(panel, totals, 13, 20, 32);
}
