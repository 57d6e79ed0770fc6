/*
 * Lets the player fill the loadout slots with bought tower types, buy further types and slots with
 * diamonds, and take the result into battle. init splits the type ids into bought and not bought,
 * builds the slots and the strip, then refills the slots from the last loadout. From there on
 * m_loadoutSlots is the state that matters: picks and close buttons change it, and the marks in
 * the strip follow it. It holds indexes into m_ownedTowers, not tower ids, and nextButtonCallBack
 * turns them into ids when it saves the loadout. Purchases are written to the save at once.
 */
#include "game/menus/TowerChoose.h"

#include "engine/core/Director.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TableView.h"
#include "engine/core/TableViewCell.h"
#include "game/data/DecimalText.h"
#include "game/data/Globals.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuLayout.h"
#include "game/menus/MenuTables.h"
#include "game/services/LanguageNames.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSelectionSound = 2;
constexpr int kPurchaseSound = 1;
// The seven slots therefore fall into a row of five and a row of two.
constexpr int kGridColumns = 5;
// Also the number of the first slot for sale, as slots count from 0; cellButtonClick uses it in
// that sense.
constexpr int kSlotsAlwaysOpen = 5;
constexpr float kSlotScale = 0.75f;
constexpr float kCloseButtonScale = 0.8f;
// Lets setCellMarkVisible find the mark among the children of a cell.
constexpr int kCellMarkTag = 1;
constexpr std::uint8_t kCellMarkOpacity = 230;

// The pattern must hold exactly one %d; a name longer than 63 characters is cut off.
std::string numbered(const char* pattern, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// The last loadout as the save holds it: consecutive two-character pieces, each a decimal id.
std::vector<int> readLastLoadout()
{
    const std::string text = loadLastTowerChoose();
    std::vector<int> ids;
    // "010412" gives 1, 4 and 12. An empty text gives an empty list, and with an odd length the
    // last piece is a single character.
    for (std::size_t start = 0; start < text.size(); start += 2) {
        ids.push_back(parseDecimalInt(text.substr(start, 2)));
    }
    return ids;
}

} // namespace

engine::Scene* TowerChoose::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (TowerChoose* layer = TowerChoose::create()) {
        scene->addChild(layer);
    }
    return scene;
}

TowerChoose* TowerChoose::create()
{
    auto* layer = new TowerChoose();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order of the steps matters: the sheets come before the pictures, the two id lists and the
// cell size before the strip that asks for them, and the slots and the strip before the first
// picks.
bool TowerChoose::init()
{
    if (!Layer::init()) {
        return false;
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("tower_choose.plist");
    frames.addSpriteFramesWithFile("store.plist");
    frames.addSpriteFramesWithFile(isChinese ? "store_info.plist" : "store_info_en.plist");
    frames.addSpriteFramesWithFile("shop.plist");

    // Read from the save only while no list is in memory; after that nextButtonCallBack keeps the
    // list current.
    if (!lastBattleTowerChoose) {
        lastBattleTowerChoose = readLastLoadout();
    }
    // -1 stands for an empty slot, because 0 is a valid index: the first bought type.
    m_loadoutSlots.fill(-1);
    m_openSlotCount = loadDataByKey(kSaveKeyLoadoutSlots);
    // nextButtonCallBack appends to this list, so it has to start out empty.
    selectedTowerToBattle.clear();
    // Ids start at 1, and both lists end up in ascending order. With types 1 and 4 bought,
    // m_ownedTowers is {1, 4} and m_lockedTowers starts 2, 3, 5.
    for (int id = 1; id <= kTowerTypes; ++id) {
        (loadDataByKey(saveKeyTowerOwned(id)) == 1 ? m_ownedTowers : m_lockedTowers).push_back(id);
    }

    const engine::Size winSize = engine::Director::shared().getWinSize();
    const float labelWidth = pictureSize("twch_wd_bg.png").width;
    // At 0.185 of the strip's width, five cells fit and part of a sixth shows at the edge.
    m_cellSize =
        engine::Size(0.185f * (winSize.width - labelWidth), pictureSize("twch_tower_pic_0.png").height);

    addDecoration();
    addSlotGrid();
    addBackNextMenu(
        this, localizedName("twch_button_back"), localizedName("twch_button_next"), 1,
        [this] { backButtonCallBack(); }, [this] { nextButtonCallBack(); });
    addStrip();
    pickInitialLoadout();
    addScrollIndicator();
    return true;
}

void TowerChoose::addDecoration()
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    addFilledBackground(this, "twch_bg.png", 0, false);
    addTopTitle(this, localizedName("twch_title"), 1);

    engine::Sprite* diamond = engine::Sprite::create("twch_diamond.png");
    diamond->setPosition(0.875f * winSize.width, 0.96f * winSize.height);
    addChild(diamond, 2);
    m_diamondLabel = engine::LabelAtlas::create("0", "store_diamond_text.png", 18, 35, '0');
    // Anchored at its left edge, so a longer number grows away from the diamond picture.
    m_diamondLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_diamondLabel->setPosition(diamond->getPositionX() + 0.65f * diamond->getContentSize().width,
                                diamond->getPositionY());
    addChild(m_diamondLabel, 2);
    showDiamonds();

    // The lower row, at 0.35 of the height, is level with the middle of the slot grid.
    const struct
    {
        float yFraction;
        const char* wordStem;
    } rows[2] = {{0.7f, "twch_wd_bx"}, {0.35f, "twch_wd_cz"}};
    for (const auto& row : rows) {
        engine::Sprite* background = engine::Sprite::create("twch_wd_bg.png");
        background->setAnchorPoint(engine::Vec2(0, 0.5f));
        background->setPosition(0, row.yFraction * winSize.height);
        addChild(background, 2);
        engine::Sprite* word = engine::Sprite::create(localizedName(row.wordStem));
        word->setPosition(background->getPositionX() + 0.45f * background->getContentSize().width,
                          background->getPositionY());
        addChild(word, 3);
    }
}

void TowerChoose::addSlotGrid()
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    const float labelWidth = pictureSize("twch_wd_bg.png").width;
    m_slotWidth = kSlotScale * pictureSize("twch_cell_null.png").width;
    // The width left over is shared out as one gap after each column. With a window of 1000, a
    // label of 100 and slots of 100 the gap is (1000 - 100 - 500) / 5 = 80, so the columns start
    // at 100, 280, 460, 640 and 820.
    const float gap = (winSize.width - labelWidth - kGridColumns * m_slotWidth) / kGridColumns;
    const float rowGap = 0.75f * 0.05f * m_slotWidth;
    // Puts the two rows at equal distances above and below 0.35 of the height.
    const float topRowY = 0.35f * winSize.height + rowGap / 2 + m_slotWidth / 2;

    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int row = slot / kGridColumns;
        const int column = slot % kGridColumns;
        const engine::Vec2 position(labelWidth + static_cast<float>(column) * (m_slotWidth + gap),
                                    topRowY - static_cast<float>(row) * (rowGap + m_slotWidth));
        const auto s = static_cast<std::size_t>(slot);
        // This is the middle of the slot's left edge; code that needs the centre adds half of
        // m_slotWidth.
        m_slotPositions[s] = position;

        engine::Sprite* empty = engine::Sprite::create("twch_cell_null.png");
        empty->setAnchorPoint(engine::Vec2(0, 0.5f));
        empty->setScale(kSlotScale);
        empty->setPosition(position);
        addChild(empty, 3);

        // An open slot gets no purchase button, and its entries in m_slotBuyMenus and
        // m_slotBuyItems stay null.
        if (slot < m_openSlotCount) {
            continue;
        }
        const char* normal = isChinese ? "kc_%d_zh_normal.png" : "kc_%d_en_normal.png";
        const char* pressed = isChinese ? "kc_%d_zh_sel.png" : "kc_%d_en_sel.png";
        engine::MenuItemImage* buy =
            engine::MenuItemImage::create(numbered(normal, slot), numbered(pressed, slot),
                                          [this](engine::MenuItem* sender) { cellButtonClick(sender); });
        // cellButtonClick reads the slot number back from here.
        buy->setUserData(slot);
        engine::Menu* menu = engine::Menu::create({buy});
        menu->setPosition(position.x + m_slotWidth / 2, position.y);
        addChild(menu, 4);
        m_slotBuyMenus[s] = menu;
        m_slotBuyItems[s] = buy;
    }

    // The seventh slot can only be bought after the sixth.
    if (m_openSlotCount == kSlotsAlwaysOpen) {
        // With five slots open the loop above has made buttons for slots 5 and 6, so this entry is
        // not null.
        const std::size_t seventh = kSlotCount - 1;
        m_slotBuyItems[seventh]->setEnabled(false);
        m_slotPadlock = engine::Sprite::create("twch_lock.png");
        m_slotPadlock->setPosition(m_slotPositions[seventh].x + m_slotWidth / 2, m_slotPositions[seventh].y);
        addChild(m_slotPadlock, 5);
    }
}

void TowerChoose::addStrip()
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    const float labelWidth = pictureSize("twch_wd_bg.png").width;
    m_strip = engine::TableView::create(this, engine::Size(winSize.width - labelWidth, m_cellSize.height));
    m_strip->setDelegate(this);
    m_strip->setPosition(labelWidth, winSize.height - 1.5f * m_cellSize.height);
    addChild(m_strip, 1);
    // Loading calls back into this class for the size, number and content of the cells.
    m_strip->reloadData();
}

// If the bought types all fit into the open slots, they are all picked. Otherwise the last loadout
// is used, or the first bought type if there is none.
void TowerChoose::pickInitialLoadout()
{
    const int owned = static_cast<int>(m_ownedTowers.size());
    if (owned <= m_openSlotCount) {
        for (int index = 0; index < owned; ++index) {
            pickTheTower(index);
        }
        return;
    }
    if (lastBattleTowerChoose->empty()) {
        if (owned > 0) {
            pickTheTower(0);
        }
        return;
    }
    for (int id : *lastBattleTowerChoose) {
        // The list holds ids while pickTheTower takes indexes: with {1, 4, 9} bought, id 4 becomes
        // index 1. An id that is not among the bought types is skipped.
        const auto found = std::find(m_ownedTowers.begin(), m_ownedTowers.end(), id);
        if (found != m_ownedTowers.end()) {
            pickTheTower(static_cast<int>(found - m_ownedTowers.begin()));
        }
    }
}

// Placed relative to the strip, so addStrip has to run first.
void TowerChoose::addScrollIndicator()
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Sprite* outer = engine::Sprite::create("twch_scrollBar_out.png");
    const engine::Size outerSize = outer->getContentSize();
    outer->setPosition(0.5f * winSize.width, m_strip->getPositionY() - 0.75f * outerSize.height);
    addChild(outer, 2);
    m_scrollIndicator.build(this, outer, "twch_scrollBar_inner.png", 2);
}

void TowerChoose::showDiamonds()
{
    // Shows what the save holds, so a new balance must be stored before this is called.
    m_diamondLabel->setString(std::to_string(loadDataByKey(kSaveKeyDiamonds)));
}

// With {1, 4} bought, cell 1 is id 4, and cell 3 is entry 1 of the others, id 3. The result 0
// means there is no such cell, as ids start at 1.
int TowerChoose::towerIdOfCell(unsigned idx) const
{
    const std::size_t owned = m_ownedTowers.size();
    if (idx < owned) {
        return m_ownedTowers[idx];
    }
    const std::size_t locked = idx - owned;
    return locked < m_lockedTowers.size() ? m_lockedTowers[locked] : 0;
}

bool TowerChoose::checkTowerAlreadyChoose(int index) const
{
    // An index of -1 would match an empty slot, so callers pass real indexes.
    return std::find(m_loadoutSlots.begin(), m_loadoutSlots.end(), index) != m_loadoutSlots.end();
}

// A cell scrolled out of view may not exist and is then left alone; fillCell sets its mark from
// m_loadoutSlots when it is built again. The test for negative indexes covers closeClick, which
// passes on whatever the slot holds, including -1.
void TowerChoose::setCellMarkVisible(int index, bool visible)
{
    if (!m_strip || index < 0) {
        return;
    }
    if (engine::TableViewCell* cell = m_strip->cellAtIndex(static_cast<unsigned>(index))) {
        if (engine::Node* mark = cell->getChildByTag(kCellMarkTag)) {
            mark->setVisible(visible);
        }
    }
}

void TowerChoose::pickTheTower(int index)
{
    // A damaged last loadout may name a type twice; it still takes one slot.
    if (index < 0 || index >= static_cast<int>(m_ownedTowers.size()) || checkTowerAlreadyChoose(index)) {
        return;
    }
    // Keeps the search inside the array even if the saved count is above 7.
    const int usable = std::min(m_openSlotCount, kSlotCount);
    int slot = 0;
    // Takes the first gap, not the end: with slots {2, -1, 0} the new type goes into slot 1.
    while (slot < usable && m_loadoutSlots[static_cast<std::size_t>(slot)] != -1) {
        ++slot;
    }
    // The loadout is full, and nothing has been changed yet.
    if (slot >= usable) {
        return;
    }
    const auto s = static_cast<std::size_t>(slot);
    m_loadoutSlots[s] = index;
    setCellMarkVisible(index, true);

    const int id = m_ownedTowers[static_cast<std::size_t>(index)];
    // Picture files count from 0 and ids from 1, so id 4 uses "twch_t3.png".
    engine::Sprite* icon = engine::Sprite::create(numbered("twch_t%d.png", id - 1));
    icon->setScale(kSlotScale);
    icon->setPosition(m_slotPositions[s].x + m_slotWidth / 2, m_slotPositions[s].y);
    addChild(icon, 4);
    m_slotIcons[s] = icon;

    engine::MenuItemImage* close =
        engine::MenuItemImage::create("twch_close_icon.png", "twch_close_icon_b.png",
                                      [this](engine::MenuItem* sender) { closeClick(sender); });
    close->setScale(kCloseButtonScale);
    // The button carries the slot number, not the tower, because closeClick empties by slot.
    close->setUserData(slot);
    engine::Menu* menu = engine::Menu::create({close});
    const engine::Size iconSize = icon->getContentSize();
    menu->setPosition(icon->getPositionX() + 0.4f * iconSize.width,
                      icon->getPositionY() + 0.32f * iconSize.height);
    addChild(menu, 4);
    m_slotCloseMenus[s] = menu;
}

void TowerChoose::closeClick(engine::MenuItem* sender)
{
    M3AudioManager::shareInstance()->playSound(kSelectionSound);
    const auto slot = static_cast<int>(sender->getUserData());
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    const auto s = static_cast<std::size_t>(slot);
    if (m_slotCloseMenus[s]) {
        m_slotCloseMenus[s]->removeFromParent(true);
        m_slotCloseMenus[s] = nullptr;
    }
    if (m_slotIcons[s]) {
        m_slotIcons[s]->removeFromParent(true);
        m_slotIcons[s] = nullptr;
    }
    // Must come before the slot is reset, as the slot still says which cell loses its mark.
    setCellMarkVisible(m_loadoutSlots[s], false);
    // The other slots keep their places; the gap is filled by the next pick.
    m_loadoutSlots[s] = -1;
}

// The number of open slots equals the number of the next slot for sale: with five open, slot 5 can
// be bought and slot 6 is refused. The count is read from the save, not from m_openSlotCount.
void TowerChoose::cellButtonClick(engine::MenuItem* sender)
{
    const auto slot = static_cast<int>(sender->getUserData());
    // Slots are bought strictly in order.
    if (slot != loadDataByKey(kSaveKeyLoadoutSlots) || slot < 0 || slot >= kSlotCount) {
        return;
    }
    const int price = loadoutSlotPrice(slot);
    const int diamonds = loadDataByKey(kSaveKeyDiamonds);
    // Too few diamonds: leaves before the sound and before anything is stored.
    if (diamonds < price) {
        return;
    }
    M3AudioManager::shareInstance()->playSound(kPurchaseSound);
    // The diamonds and the slot are saved together: both or neither.
    SaveBatch purchase;
    saveDataByKeyValue(kSaveKeyDiamonds, diamonds - price);
    showDiamonds();
    const auto s = static_cast<std::size_t>(slot);
    if (m_slotBuyMenus[s]) {
        m_slotBuyMenus[s]->removeFromParent(true);
        m_slotBuyMenus[s] = nullptr;
        m_slotBuyItems[s] = nullptr;
    }
    m_openSlotCount += 1;
    saveDataByKeyValue(kSaveKeyLoadoutSlots, m_openSlotCount);
    purchase.commit();
    // The sixth slot was just bought, so the seventh is now next in line: its padlock goes and its
    // button starts to work.
    if (slot == kSlotsAlwaysOpen) {
        if (m_slotPadlock) {
            m_slotPadlock->removeFromParent(true);
            m_slotPadlock = nullptr;
        }
        if (engine::MenuItemImage* seventh = m_slotBuyItems[kSlotCount - 1]) {
            seventh->setEnabled(true);
        }
    }
}

// Here 0 means the first type not yet bought, which is why tableCellTouched subtracts the number
// of bought types.
void TowerChoose::showBuyInfo(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lockedTowers.size())) {
        return;
    }
    const int id = m_lockedTowers[static_cast<std::size_t>(index)];
    m_panel.open(this, numbered("twch_tower_pic_%d.png", id - 1), 1.0f, id, 0,
                 [this](engine::MenuItemImage* sender) { buyInfoCloseCallBack(sender); });
    // Has to follow open, since the bars are placed beside the picture that open creates.
    m_panel.addRatingBars(id, 0.8f);
    const engine::Vec2 panel = m_panel.panelPosition();
    // The button carries the tower id, which buyButtonClickCallBack uses for both the price and
    // the save key.
    m_panel.addButton("info_button_buy.png", "info_button_buy_b.png",
                      engine::Vec2(panel.x, panel.y - 0.4f * m_panel.panelSize().height), id,
                      [this](engine::MenuItemImage* sender) { buyButtonClickCallBack(sender); });
}

void TowerChoose::buyButtonClickCallBack(engine::MenuItem* sender)
{
    const auto id = static_cast<int>(sender->getUserData());
    const int price = towerDiamondPriceTable(id);
    const int diamonds = loadDataByKey(kSaveKeyDiamonds);
    if (diamonds < price) {
        // Too few diamonds: the panel closes and the balance stays as it was.
        buyInfoCloseCallBack(nullptr);
        return;
    }
    M3AudioManager::shareInstance()->playSound(kPurchaseSound);
    {
        SaveBatch purchase;
        saveDataByKeyValue(kSaveKeyDiamonds, diamonds - price);
        // 1 is the value init looks for when it sorts the types into bought and not bought.
        saveDataByKeyValue(saveKeyTowerOwned(id), 1);
    }
    purgeSpriteFrames();
    // The two id lists are filled in init, so the screen is opened again instead of moving the new
    // type over here.
    SceneControl::goToTowerChoose();
}

// The sender is not used, so buyButtonClickCallBack can pass null.
void TowerChoose::buyInfoCloseCallBack(engine::MenuItem*)
{
    m_panel.close();
}

void TowerChoose::backButtonCallBack()
{
    leaveWithSoundAndPurge(&SceneControl::goToStore);
}

void TowerChoose::nextButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // An empty loadout cannot go into battle; the screen stays open.
    if (std::all_of(m_loadoutSlots.begin(), m_loadoutSlots.end(), [](int slot) { return slot == -1; })) {
        return;
    }
    lastBattleTowerChoose->clear();
    std::string text;
    // Goes through the slots in order and skips gaps, so {1, -1, 0} with {3, 12} bought gives the
    // ids 12 and 3.
    for (int slot : m_loadoutSlots) {
        if (slot == -1) {
            continue;
        }
        const int id = m_ownedTowers[static_cast<std::size_t>(slot)];
        selectedTowerToBattle.push_back(id);
        lastBattleTowerChoose->push_back(id);
        char digits[8];
        // Two digits for each id, because readLastLoadout cuts the text into pairs: 12 and 3
        // become "1203".
        std::snprintf(digits, sizeof digits, "%02d", id);
        text += digits;
    }
    ENGINE_LOG_INFO("bb %s", text.c_str());
    saveLastTowerChoose(text);
    purgeSpriteFrames();
    SceneControl::goToDiffcultChoose();
}

engine::Size TowerChoose::cellSizeForTable(engine::TableView*)
{
    return m_cellSize;
}

unsigned TowerChoose::numberOfCellsInTableView(engine::TableView*)
{
    // Counts types not yet bought too; they follow the bought ones in the strip.
    return kTowerTypes;
}

engine::TableViewCell* TowerChoose::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // A cell that has left the view is used again if there is one; fillCell then replaces its
    // content.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
    }
    fillCell(cell, idx);
    return cell;
}

void TowerChoose::fillCell(engine::TableViewCell* cell, unsigned idx)
{
    // A reused cell still holds the picture and mark of another type.
    cell->removeAllChildren(true);
    const int id = towerIdOfCell(idx);
    const bool bought = idx < m_ownedTowers.size();
    // Id 4 shows "twch_tower_pic_3.png" once bought and "twch_tower_pic_3_dk.png" before.
    const char* pattern = bought ? "%s%d.png" : "%s%d_dk.png";
    char name[64];
    std::snprintf(name, sizeof name, pattern, "twch_tower_pic_", id - 1);
    engine::Sprite* picture = engine::Sprite::create(name);
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    cell->addChild(picture);
    // Types not yet bought cannot be in the loadout, so they get no mark.
    if (!bought) {
        return;
    }
    engine::Sprite* mark = engine::Sprite::create(localizedName("twch_pic_already"));
    mark->setAnchorPoint(engine::Vec2(0, 0.5f));
    mark->setPosition(0, 0.65f * picture->getContentSize().height);
    mark->setOpacity(kCellMarkOpacity);
    // Bought types come first in the strip, so the cell number is also the index that the slots
    // hold.
    mark->setVisible(checkTowerAlreadyChoose(static_cast<int>(idx)));
    cell->addChild(mark, 1, kCellMarkTag);
}

void TowerChoose::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    M3AudioManager::shareInstance()->playSound(kSelectionSound);
    const auto idx = static_cast<int>(cell->getIdx());
    const int owned = static_cast<int>(m_ownedTowers.size());
    if (idx < owned) {
        // A second touch on a chosen type does not take it out; the slot's close button does that.
        if (!checkTowerAlreadyChoose(idx)) {
            pickTheTower(idx);
        }
        return;
    }
    // With two types bought, cell 5 is entry 3 of the types still for sale.
    showBuyInfo(idx - owned);
}

// With eight bought types the range is three cell widths. The count is made a signed int before 5
// is taken off, so fewer than five types give a negative range instead of a huge one.
void TowerChoose::scrollViewDidScroll(engine::TableView* table)
{
    // The indicator measures the bought types only, though the strip lists them all.
    const float range = m_cellSize.width * static_cast<float>(static_cast<int>(m_ownedTowers.size()) - 5);
    m_scrollIndicator.follow(table->getContentOffset().x, range);
}
