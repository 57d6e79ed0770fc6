#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"

#include <vector>

namespace engine {
class JsonValue;
}
class Tower;

/// The small menu over the cell the player touched: over a free cell one icon per loadout tower
/// (lit when affordable), over an upgradable tower an upgrade button with its price and a sell
/// button with its value, over a special tower only the sell button. It follows the battle cash
/// every frame and, on the next touch, says which choice the touch hit. The battle opens it (a
/// child of the battle layer at the touched cell), carries out the choice and removes it.
class TowerSelecter : public engine::Node
{
public:
    static constexpr int kModeNone = -1;
    static constexpr int kModeBuild = 0;
    static constexpr int kModeTower = 1;
    static constexpr int kModeSpecial = 2;

    /// Answers of towerSelecterTouchTower and towerSelecterTouchSpicial.
    static constexpr int kPickNothing = 0;
    static constexpr int kPickUpgrade = 1;
    static constexpr int kPickSell = 4;

    static constexpr int kTagUpgradePriceLabel = 1000;
    static constexpr int kTagSellPriceLabel = 1000;
    static constexpr int kTagSpecialSellPriceLabel = 1001;

    static TowerSelecter* create();
    bool init() override;

    /// The build menu over free cell `cell`.
    void createSpriteNullCell(int cell);
    /// The upgrade and sell menu of an upgradable tower.
    void createSpriteByTower(int cell, Tower* tower);
    /// The sell menu of a special tower.
    void createSpriteBySpicialTower(int cell, Tower* tower);

    /// `point` in the battle layer's space. The tower id of the affordable icon hit, or 0.
    int towerSelecterTouchNullCell(const engine::Vec2& point);
    /// kPickUpgrade, kPickSell or kPickNothing.
    int towerSelecterTouchTower(const engine::Vec2& point);
    /// kPickSell or kPickNothing.
    int towerSelecterTouchSpicial(const engine::Vec2& point);

    /// The affordability refresh, every frame while the menu exists.
    void update(float dtSec) override;

    /// True when `sprite` is visible and `point` (in the menu's space) lies in its rectangle.
    static bool isHit(const engine::Sprite* sprite, const engine::Vec2& point);
    /// Mode, buttons, prices and icons for the automation state dump.
    engine::JsonValue dump() const;

    int m_menuMode = kModeNone;
    engine::RefPtr<Tower> m_menuTower;
    engine::Sprite* m_upgradeButton = nullptr;
    engine::Sprite* m_upgradeButtonOff = nullptr;
    engine::Sprite* m_sellButton = nullptr;
    /// Per loadout tower, its affordable icon and then its unaffordable icon; the user data is
    /// the tower id.
    std::vector<engine::RefPtr<engine::Sprite>> m_iconList;
    int m_shownUpgradePrice = 0;
    int m_shownSellPrice = 0;

protected:
    TowerSelecter() = default;

private:
    engine::Vec2 toMenuSpace(const engine::Vec2& layerPoint) const;
    void refreshIcons();
    void refreshUpgradeButtons();
    /// A price label in the digit strip, left-aligned inside `button`.
    void addPriceLabel(const engine::Sprite* button, int price, int tag);
    int m_cell = -1;
};
