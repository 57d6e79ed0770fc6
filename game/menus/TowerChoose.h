#pragma once

#include "engine/core/Layer.h"
#include "engine/core/TableViewDataSource.h"
#include "engine/core/TableViewDelegate.h"
#include "game/data/TowerRecords.h"
#include "game/menus/ScrollIndicator.h"
#include "game/menus/TowerInfoPanel.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class LabelAtlas;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
class TableView;
} // namespace engine

/// The tower loadout: a scrolling strip of all tower types (bought ones first), the loadout
/// slots below it and the diamond balance. Bought types go into free slots; a type not bought
/// yet opens an information panel to buy it; the sixth and seventh slots can be bought. Next
/// hands the loadout to the battle and remembers it.
class TowerChoose : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate
{
public:
    static constexpr int kSlotCount = 7;
    static constexpr int kTowerTypes = TowerRecords::kCount;

    static engine::Scene* scene();
    static TowerChoose* create();

    bool init() override;

    /// True when some slot holds `index` (an index into the bought types).
    bool checkTowerAlreadyChoose(int index) const;
    /// Puts bought type `index` into the first free usable slot, if there is one.
    void pickTheTower(int index);
    /// A slot's close button: empties that slot.
    void closeClick(engine::MenuItem* sender);
    /// Opens the buy panel of not-bought type `index` (an index into the other types).
    void showBuyInfo(int index);
    void buyButtonClickCallBack(engine::MenuItem* sender);
    void buyInfoCloseCallBack(engine::MenuItem* sender);
    /// A slot purchase button.
    void cellButtonClick(engine::MenuItem* sender);
    void backButtonCallBack();
    void nextButtonCallBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::TableView* table) override;

    const std::vector<int>& ownedTowers() const { return m_ownedTowers; }
    const std::array<int, kSlotCount>& loadoutSlots() const { return m_loadoutSlots; }
    int openSlotCount() const { return m_openSlotCount; }
    engine::TableView* strip() const { return m_strip; }
    bool isPanelOpen() const { return m_panel.isOpen(); }

protected:
    TowerChoose() = default;

private:
    void addDecoration();
    void addSlotGrid();
    void addStrip();
    void pickInitialLoadout();
    void addScrollIndicator();
    void fillCell(engine::TableViewCell* cell, unsigned idx);
    void setCellMarkVisible(int index, bool visible);
    int towerIdOfCell(unsigned idx) const;
    void showDiamonds();

    std::vector<int> m_ownedTowers;
    std::vector<int> m_lockedTowers;
    std::array<int, kSlotCount> m_loadoutSlots{};
    int m_openSlotCount = 0;
    engine::Size m_cellSize;

    std::array<engine::Vec2, kSlotCount> m_slotPositions{};
    float m_slotWidth = 0;
    std::array<engine::Sprite*, kSlotCount> m_slotIcons{};
    std::array<engine::Menu*, kSlotCount> m_slotCloseMenus{};
    std::array<engine::Menu*, kSlotCount> m_slotBuyMenus{};
    std::array<engine::MenuItemImage*, kSlotCount> m_slotBuyItems{};
    engine::Sprite* m_slotPadlock = nullptr;

    engine::TableView* m_strip = nullptr;
    engine::LabelAtlas* m_diamondLabel = nullptr;
    ScrollIndicator m_scrollIndicator;
    TowerInfoPanel m_panel;
};
