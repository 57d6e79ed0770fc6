/*
 * Shows the pop-up menu of a map cell and reports which entry a touch hits. One of three openers
 * fills it: a row of towers to build, an upgrade and a sell button, or a sell button alone. The
 * opener sets m_menuMode, which tells update() what to keep current as cash or savings change. The
 * touch methods return a tower id or a pick code and leave the building, upgrading or selling to
 * the caller. Visibility carries the rule for touches, since a hidden sprite cannot be hit.
 */
#include "game/towers/TowerSelecter.h"

#include "engine/core/LabelAtlas.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/services/M3AudioManager.h"
#include "game/services/TowerPictures.h"
#include "game/towers/Tower.h"
#include "game/world/BattleWorld.h"

#include <string>

namespace {

constexpr int kOpenSound = 7;
// Cells are numbered row by row, so with 12 columns cell 23 ends the second row and cells 84 to 95
// form the eighth.
constexpr int kColumns = 12;
// Has to stay equal to TowerPiggy::kTowerId, or the sell price would stop following the savings
// while the menu is open.
constexpr int kPiggyId = 9;
constexpr float kButtonDistance = 0.75f;
constexpr int kDigitWidth = 9;
constexpr int kDigitHeight = 14;

const char* maxLevelPicture()
{
    return isChinese ? "upgrade_max_zh.png" : "upgrade_max_en.png";
}

} // namespace

TowerSelecter* TowerSelecter::create()
{
    auto* selecter = new TowerSelecter();
    if (!selecter->init()) {
        // On failure the creation reference is given up here; on success it goes to the
        // autorelease pool, so the caller must add the menu to a parent or retain it.
        selecter->release();
        return nullptr;
    }
    selecter->autorelease();
    return selecter;
}

bool TowerSelecter::init()
{
    m_iconList.clear();
    m_menuMode = kModeNone;
    m_menuTower = nullptr;
    m_upgradeButton = nullptr;
    m_upgradeButtonOff = nullptr;
    m_sellButton = nullptr;
    return true;
}

void TowerSelecter::createSpriteNullCell(int cell)
{
    M3AudioManager::shareInstance()->playSound(kOpenSound);
    m_menuMode = kModeBuild;
    m_cell = cell;
    for (int id : selectedTowerToBattle) {
        // Each tower adds two icons, lit at the even index and unlit right after it. The refresh,
        // touch and dump code all rely on this pairing.
        for (int lit : {1, 0}) {
            engine::Sprite* icon = engine::Sprite::create(TowerPictures::name("%s_icon_%d.png", id, {lit}));
            icon->setUserData(id);
            m_iconList.emplace_back(icon);
        }
    }
    const int n = static_cast<int>(m_iconList.size() / 2);
    // With no towers selected there is no icon to measure, and the menu stays empty.
    if (n > 0) {
        // The first unlit icon's width stands for all of them when the row is laid out.
        const float w = m_iconList[1]->getContentSize().width;
        const BattleGrid& grid = BattleWorld::current().grid();
        const int gap = grid.cellWidth() / 4;
        const float total = static_cast<float>(n) * w + static_cast<float>(gap * (n - 1));
        const float x0 = grid.columnLeft(cell);
        const float room = static_cast<float>(kColumns * grid.cellWidth()) - x0;
        // Near the left edge the row runs to the right, near the right edge to the left.
        float offset = -total / 2;
        if (total / 2 > x0) {
            offset = 0;
        } else if (total / 2 > room) {
            offset = -total;
        }
        for (int k = 0; k < n; ++k) {
            const float x = static_cast<float>(k * gap) + offset + static_cast<float>(k) * w;
            // The cast drops the fraction so that icons sit on whole coordinates; both icons of a
            // pair share one place, as only one is visible at a time.
            const engine::Vec2 position(static_cast<float>(static_cast<int>(x)), 0);
            m_iconList[2 * static_cast<std::size_t>(k)]->setPosition(position);
            m_iconList[2 * static_cast<std::size_t>(k) + 1]->setPosition(position);
        }
    }
    // Run before the icons are added, so the menu never appears with both icons of a pair showing.
    refreshIcons();
    for (const engine::RefPtr<engine::Sprite>& icon : m_iconList) {
        addChild(icon.get());
    }
    scheduleUpdate();
}

void TowerSelecter::refreshIcons()
{
    for (std::size_t i = 0; i + 1 < m_iconList.size(); i += 2) {
        const int id = static_cast<int>(m_iconList[i]->getUserData());
        // Exact cash is enough: a tower priced at 100 is lit at 100 and unlit at 99.
        const bool affordable = currentCash >= static_cast<float>(TowerCatalogue::buildPrice(id));
        m_iconList[i]->setVisible(affordable);
        m_iconList[i + 1]->setVisible(!affordable);
    }
}

// The button must already be in its final place, because the label's position is worked out from
// it once. For a button 100 by 80 at (0, 75), the text starts at x = -10 and is centred on y = 55.
void TowerSelecter::addPriceLabel(const engine::Sprite* button, int price, int tag)
{
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(std::to_string(price), "price_number.png", kDigitWidth, kDigitHeight, '0');
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size& size = button->getContentSize();
    label->setPosition(button->getPositionX() - 0.1f * size.width,
                       button->getPositionY() - 0.25f * size.height);
    addChild(label, 1, tag);
}

void TowerSelecter::createSpriteByTower(int cell, Tower* tower)
{
    M3AudioManager::shareInstance()->playSound(kOpenSound);
    m_menuMode = kModeTower;
    m_cell = cell;
    m_menuTower = tower;
    const bool full = tower->m_towerLevel >= TowerCatalogue::kFullLevel;
    m_upgradeButton = engine::Sprite::create(full ? maxLevelPicture() : "update_a_base.png");
    m_upgradeButtonOff = engine::Sprite::create(full ? maxLevelPicture() : "update_b_base.png");
    m_sellButton = engine::Sprite::create("sell_base.png");

    // The distance follows the picture's width: a button 80 wide sits 60 from the tower.
    const float d = kButtonDistance * m_upgradeButton->getContentSize().width;
    engine::Vec2 upgradeAt(0, d);
    engine::Vec2 sellAt(0, -d);
    // The top rows have the upgrade beside the tower, the bottom row the sell button.
    if (cell >= 0 && cell <= 22) {
        upgradeAt = engine::Vec2(d, 0);
    } else if (cell == 23) {
        upgradeAt = engine::Vec2(-d, 0);
    }
    // On the last row the sell button goes to the right instead of below; cell 95 is the last in
    // that row, so there it goes to the left.
    if (cell == 84 || (cell >= 85 && cell <= 94)) {
        sellAt = engine::Vec2(d, 0);
    } else if (cell == 95) {
        sellAt = engine::Vec2(-d, 0);
    }
    m_upgradeButton->setPosition(upgradeAt);
    m_upgradeButtonOff->setPosition(upgradeAt);
    m_sellButton->setPosition(sellAt);

    // Both prices are stored before the refresh below, which compares the cash with the stored
    // upgrade price and not with the tower's.
    m_shownUpgradePrice = tower->getUpdatePrice();
    m_shownSellPrice = tower->getSellPrice();
    if (!full) {
        addPriceLabel(m_upgradeButton, m_shownUpgradePrice, kTagUpgradePriceLabel);
    }
    addPriceLabel(m_sellButton, m_shownSellPrice, kTagSellPriceLabel);
    refreshUpgradeButtons();
    addChild(m_upgradeButton);
    addChild(m_upgradeButtonOff);
    addChild(m_sellButton);
    scheduleUpdate();
}

void TowerSelecter::refreshUpgradeButtons()
{
    // The tower is dropped after a pick while update() may still run, so the buttons then simply
    // keep their last state.
    if (!m_upgradeButton || !m_upgradeButtonOff || !m_menuTower) {
        return;
    }
    // At the full level only the mark that answers no touch is shown.
    const bool affordable = m_menuTower->m_towerLevel < TowerCatalogue::kFullLevel &&
                            currentCash >= static_cast<float>(m_shownUpgradePrice);
    m_upgradeButton->setVisible(affordable);
    m_upgradeButtonOff->setVisible(!affordable);
}

// Offers selling only. Its price label has a tag of its own, by which update() finds it again when
// the price changes.
void TowerSelecter::createSpriteBySpicialTower(int cell, Tower* tower)
{
    M3AudioManager::shareInstance()->playSound(kOpenSound);
    m_menuMode = kModeSpecial;
    m_cell = cell;
    m_menuTower = tower;
    m_sellButton = engine::Sprite::create("sell_base.png");
    m_shownSellPrice = tower->getSellPrice();
    const float d = kButtonDistance * m_sellButton->getContentSize().width;
    engine::Vec2 sellAt(0, -d);
    if (cell == 84 || (cell >= 85 && cell <= 94)) {
        sellAt = engine::Vec2(d, 0);
    } else if (cell == 95) {
        sellAt = engine::Vec2(-d, 0);
    }
    m_sellButton->setPosition(sellAt);
    addPriceLabel(m_sellButton, m_shownSellPrice, kTagSpecialSellPriceLabel);
    addChild(m_sellButton);
    scheduleUpdate();
}

engine::Vec2 TowerSelecter::toMenuSpace(const engine::Vec2& layerPoint) const
{
    const engine::Node* layer = getParent();
    // The point arrives in the parent's coordinates and goes through world space into the menu's
    // own, where the button positions are kept. Without a parent it is taken as a world point.
    return convertToNodeSpace(layer ? layer->convertToWorldSpace(layerPoint) : layerPoint);
}

// Builds the rectangle from position, anchor and content size, so scale and rotation do not count.
// A sprite 80 by 60 centred at (0, 75) answers for x from -40 to 40 and y from 45 to 105.
bool TowerSelecter::isHit(const engine::Sprite* sprite, const engine::Vec2& point)
{
    if (!sprite || !sprite->isVisible()) {
        return false;
    }
    const engine::Vec2& position = sprite->getPosition();
    const engine::Vec2& anchor = sprite->getAnchorPoint();
    const engine::Size& size = sprite->getContentSize();
    const engine::Rect rect(position.x - anchor.x * size.width, position.y - anchor.y * size.height,
                            size.width, size.height);
    return rect.containsPoint(point);
}

int TowerSelecter::towerSelecterTouchNullCell(const engine::Vec2& point)
{
    const engine::Vec2 local = toMenuSpace(point);
    // Only the lit icons are tested, so a tower that costs too much cannot be picked. The result 0
    // means that nothing was hit, so no tower may use 0 as its id.
    for (std::size_t i = 0; i < m_iconList.size(); i += 2) {
        if (isHit(m_iconList[i].get(), local)) {
            return static_cast<int>(m_iconList[i]->getUserData());
        }
    }
    return 0;
}

int TowerSelecter::towerSelecterTouchTower(const engine::Vec2& point)
{
    const engine::Vec2 local = toMenuSpace(point);
    if (isHit(m_upgradeButton, local)) {
        // Letting go of the tower here means that later updates no longer read it.
        m_menuTower = nullptr;
        return kPickUpgrade;
    }
    if (isHit(m_sellButton, local)) {
        m_menuTower = nullptr;
        return kPickSell;
    }
    return kPickNothing;
}

int TowerSelecter::towerSelecterTouchSpicial(const engine::Vec2& point)
{
    if (isHit(m_sellButton, toMenuSpace(point))) {
        // Without the tower, update() also stops asking for the savings price.
        m_menuTower = nullptr;
        return kPickSell;
    }
    return kPickNothing;
}

void TowerSelecter::update(float /*dtSec*/)
{
    switch (m_menuMode) {
    case kModeBuild:
        refreshIcons();
        break;
    case kModeTower:
        refreshUpgradeButtons();
        break;
    case kModeSpecial:
        if (m_menuTower && m_menuTower->m_towerId == kPiggyId) {
            const int price = m_menuTower->getSellPrice();
            // The text is rebuilt only when the price has changed, not on every update.
            if (price != m_shownSellPrice) {
                m_shownSellPrice = price;
                if (auto* label =
                        dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagSpecialSellPriceLabel))) {
                    label->setString(std::to_string(price));
                }
            }
        }
        break;
    default:
        break;
    }
}

engine::JsonValue TowerSelecter::dump() const
{
    engine::JsonValue menu = engine::JsonValue::object();
    menu.set("mode", m_menuMode);
    menu.set("cell", m_cell);
    menu.set("x", getPositionX());
    menu.set("y", getPositionY());
    if (m_menuMode == kModeBuild) {
        engine::JsonValue entries = engine::JsonValue::array();
        for (std::size_t i = 0; i + 1 < m_iconList.size(); i += 2) {
            engine::JsonValue entry = engine::JsonValue::object();
            entry.set("id", static_cast<int>(m_iconList[i]->getUserData()));
            // Read from the lit icon's visibility, so the dump shows what the player sees instead
            // of comparing prices again.
            entry.set("affordable", m_iconList[i]->isVisible());
            // Adding the menu's position turns the icon's place into the parent's coordinates, the
            // space in which touch points arrive.
            entry.set("x", getPositionX() + m_iconList[i]->getPositionX());
            entry.set("y", getPositionY() + m_iconList[i]->getPositionY());
            entries.push(std::move(entry));
        }
        menu.set("entries", std::move(entries));
    }
    // The sprite is used without a null test, so each use below checks its buttons first.
    auto button = [this](const engine::Sprite* sprite) {
        engine::JsonValue entry = engine::JsonValue::object();
        entry.set("visible", sprite->isVisible());
        entry.set("picture", sprite->getFrameName());
        entry.set("x", getPositionX() + sprite->getPositionX());
        entry.set("y", getPositionY() + sprite->getPositionY());
        return entry;
    };
    if (m_menuMode == kModeTower && m_upgradeButton && m_upgradeButtonOff) {
        menu.set("upgrade", button(m_upgradeButton));
        menu.set("upgradeOff", button(m_upgradeButtonOff));
        menu.set("upgradePrice", m_shownUpgradePrice);
    }
    if ((m_menuMode == kModeTower || m_menuMode == kModeSpecial) && m_sellButton) {
        menu.set("sell", button(m_sellButton));
        menu.set("sellPrice", m_shownSellPrice);
    }
    return menu;
}
