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
class MenuItem;
class Scene;
class Sprite;
class TableView;
} // namespace engine

/// The store: a scrolling strip of all tower types with their trait level as stars and a buy or
/// upgrade button with its price in diamonds. Touching a tower's picture opens its buy panel
/// (not bought yet) or its upgrade panel.
class StoreScene : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate
{
public:
    static constexpr int kTowerTypes = TowerRecords::kCount;

    static engine::Scene* scene();
    static StoreScene* create();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    static bool loadTowerIfAlreadyBuy(int id);
    static int loadTowerLevelStatus(int id);
    static std::string getJXAddSpriteName(int id);
    /// The bonus shown now, in percent: step × level.
    static int getJXAddValue(int id);
    /// The bonus after the next upgrade, in percent.
    static int getJXNextValue(int id);

    /// A strip button (carrying the cell index) or the buy panel's button (carrying 100 + id).
    void cellButtonClick(engine::MenuItem* sender);
    void showBuyInfo(int id);
    void showUpgradeInfo(int id);
    void buttonInfoUpgradeClickCallBack(engine::MenuItem* sender);
    /// Closes the panel; from the close button (`sender` set) the strip cell is refreshed too.
    void buyInfoCloseCallBack(engine::MenuItem* sender);
    void backButtonCallBack();
    void nextButtonCallBack();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::TableView* table) override;

    engine::TableView* strip() const { return m_strip; }
    float savedScrollOffset() const { return m_savedScrollOffset; }
    bool isPanelOpen() const { return m_panel.isOpen(); }

protected:
    StoreScene() = default;

private:
    void fillCell(engine::TableViewCell* cell, unsigned idx);
    void showDiamonds();
    void refreshCell(int idx);
    void addBonusRow(const engine::Vec2& start, int id, int value, engine::LabelAtlas** digits,
                     engine::Sprite** percent, std::vector<engine::Node*>* parts);
    void addMaxLevelDisplay(int id);

    engine::Size m_cellSize;
    float m_savedScrollOffset = 0;
    engine::TableView* m_strip = nullptr;
    engine::LabelAtlas* m_diamondLabel = nullptr;
    ScrollIndicator m_scrollIndicator;

    TowerInfoPanel m_panel;
    // The upgrade panel's parts that change with the level.
    std::array<engine::Sprite*, 3> m_panelStars{};
    std::vector<engine::Node*> m_upgradeOnlyParts;
    engine::LabelAtlas* m_currentDigits = nullptr;
    engine::Sprite* m_currentPercent = nullptr;
    engine::LabelAtlas* m_nextDigits = nullptr;
    engine::Sprite* m_nextPercent = nullptr;
};
