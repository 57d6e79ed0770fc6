/*
 * Runs the tower store, redrawing prices, stars and balance from the save rather than from
 * members. onEnter loads the sheets and builds the strip, whose table callbacks fill the cells.
 * Touching a cell opens one panel in its buy or upgrade form, and both purchase paths check the
 * balance, write the payment and the goods in one batch, then redraw. Tower ids start at 1 while
 * cells and picture numbers start at 0, so conversions by one recur. The upgrade form keeps raw
 * pointers to its parts, which are dropped when the panel closes.
 */
#include "game/menus/StoreScene.h"

#include "engine/core/Director.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TableView.h"
#include "engine/core/TableViewCell.h"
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

constexpr int kPurchaseSound = 1;
// Must match the size of m_panelStars, which showUpgradeInfo fills with one star for each step of
// this count.
constexpr int kStarCount = 3;
// A button carrying 100 + id comes from the buy panel; a smaller value is a strip cell index.
constexpr int kPanelCarriedBase = 100;
constexpr float kPanelPictureScale = 0.7f;
constexpr float kPanelStarScale = 0.8f;
constexpr float kArrowScale = 1.25f;
// Scroll range of the strip indicator: the strip shows about three cells at once.
constexpr float kScrollRangeCells = 16;

// Star k is tagged 10 + k, so the stars use 10 to 12 and stay clear of the single parts at 1 to 5.
enum CellTag
{
    kTagPicture = 1,
    kTagMenu,
    kTagDiamond,
    kTagWord,
    kTagPrice,
    kTagStarFirst = 10,
};

// The pattern must hold exactly one %d. In "store_tower_pic_%db.png" the b is plain text, so 4
// gives "store_tower_pic_4b.png". A result longer than 63 characters would be cut off.
std::string numbered(const char* pattern, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

bool isTowerId(int id)
{
    return id >= 1 && id <= StoreScene::kTowerTypes;
}

// The picture is cut into tiles 18 wide and 35 high, the first one standing for '0', so only
// digits are passed in.
engine::LabelAtlas* makeDiamondDigits(int value)
{
    return engine::LabelAtlas::create(std::to_string(value), "store_diamond_text.png", 18, 35, '0');
}

// The characters '+', '-' and '%' come before '0' in ASCII and so have no tile here; addBonusRow
// sets them as separate pictures.
engine::LabelAtlas* makeBonusDigits(int value)
{
    return engine::LabelAtlas::create(std::to_string(value), "info_ud_nunber.png", 20, 30, '0');
}

} // namespace

// If the layer fails to initialise, the scene is still returned, only without the store in it.
engine::Scene* StoreScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (StoreScene* layer = StoreScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

// The layer is autoreleased, so the caller has to add it to a parent or retain it; scene() does
// the former.
StoreScene* StoreScene::create()
{
    auto* layer = new StoreScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool StoreScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_savedScrollOffset = 0;
    setKeypadEnabled(true);
    return true;
}

// Only a stored 1 counts as owned; any other value leaves the tower for sale.
bool StoreScene::loadTowerIfAlreadyBuy(int id)
{
    return loadDataByKey(saveKeyTowerOwned(id)) == 1;
}

int StoreScene::loadTowerLevelStatus(int id)
{
    return loadDataByKey(saveKeyTraitLevel(id));
}

std::string StoreScene::getJXAddSpriteName(int id)
{
    return traitTable(id).icon;
}

// With a step of 5 percent and level 2 this gives 10, and getJXNextValue gives 15.
int StoreScene::getJXAddValue(int id)
{
    return traitTable(id).stepPercent * loadTowerLevelStatus(id);
}

// Has no upper limit of its own: at the maximum level it would name a bonus that can't be bought,
// so the panel code calls it only below that level.
int StoreScene::getJXNextValue(int id)
{
    return traitTable(id).stepPercent * (loadTowerLevelStatus(id) + 1);
}

void StoreScene::onEnter()
{
    Layer::onEnter();
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets are loaded on each entry because leaving through a navigation button purges every
    // sprite frame.
    frames.addSpriteFramesWithFile("store.plist");
    frames.addSpriteFramesWithFile(isChinese ? "store_info.plist" : "store_info_en.plist");
    frames.addSpriteFramesWithFile("shop.plist");
    // Measured after the sheets are loaded, since the picture is looked up among the frames first,
    // and before the strip is created, since cellSizeForTable and fillCell both read it.
    m_cellSize = engine::Size(0.3f * winSize.width, 1.5f * pictureSize("store_tower_pic_0a.png").height);

    addFilledBackground(this, "store_bg.png", 0, false);
    engine::Sprite* diamond = engine::Sprite::create("store_diamond.png");
    diamond->setPosition(0.875f * winSize.width, 0.96f * winSize.height);
    addChild(diamond, 2);
    // The 0 is a placeholder; showDiamonds puts in the real balance once the label is in the
    // scene.
    m_diamondLabel = makeDiamondDigits(0);
    m_diamondLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_diamondLabel->setPosition(diamond->getPositionX() + 0.65f * diamond->getContentSize().width,
                                diamond->getPositionY());
    addChild(m_diamondLabel, 2);
    showDiamonds();
    addTopTitle(this, localizedName("store_title"), 1);

    addBackNextMenu(
        this, localizedName("store_button_back"), localizedName("store_button_next"), 1,
        [this] { backButtonCallBack(); }, [this] { nextButtonCallBack(); });

    m_strip = engine::TableView::create(this, engine::Size(winSize.width, m_cellSize.height));
    m_strip->setDelegate(this);
    m_strip->setPosition(0, 0.5f * winSize.height - 0.35f * m_cellSize.height);
    addChild(m_strip, 1);
    // Scroll callbacks that arrive before the indicator is built below do no harm, because follow
    // returns while it has no inner picture.
    m_strip->reloadData();

    engine::Sprite* outer = engine::Sprite::create("store_scrollBar_out.png");
    outer->setPosition(0.5f * winSize.width, 0.23f * winSize.height);
    outer->setOpacity(150);
    addChild(outer, 1);
    m_scrollIndicator.build(this, outer, "store_scrollBar_inner.png", 1);
}

void StoreScene::keyBackClicked()
{
    SceneControl::goToLevelChoose();
}

// Reads the balance back from the save, so call it after a purchase has been written. It does
// nothing until onEnter has made the label.
void StoreScene::showDiamonds()
{
    if (m_diamondLabel) {
        m_diamondLabel->setString(std::to_string(loadDataByKey(kSaveKeyDiamonds)));
    }
}

engine::Size StoreScene::cellSizeForTable(engine::TableView*)
{
    return m_cellSize;
}

unsigned StoreScene::numberOfCellsInTableView(engine::TableView*)
{
    return kTowerTypes;
}

engine::TableViewCell* StoreScene::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // The table may hand back a cell that served another index, or none at all; fillCell makes
    // either one right for idx.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
    }
    fillCell(cell, idx);
    return cell;
}

// Rebuilds the whole cell from the save, which lets the same method serve new, reused and
// refreshed cells. Nothing from the earlier content is kept, so a cell part must not be remembered
// across a call.
void StoreScene::fillCell(engine::TableViewCell* cell, unsigned idx)
{
    cell->removeAllChildren(true);
    const int index = static_cast<int>(idx);
    const int id = index + 1;
    const bool bought = loadTowerIfAlreadyBuy(id);
    const int level = loadTowerLevelStatus(id);

    // Pictures are numbered by cell index, not by id: tower 5 uses number 4, with the letter b
    // once bought and a before that.
    engine::Sprite* picture = engine::Sprite::create(
        numbered(bought ? "store_tower_pic_%db.png" : "store_tower_pic_%da.png", index));
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0.25f * m_cellSize.height);
    cell->addChild(picture, 1, kTagPicture);
    const engine::Size pictureSize = picture->getContentSize();

    // The stars climb the right edge of the picture from its bottom, lit ones first: at level 2
    // the lower two are lit and the top one is plain.
    for (int k = 0; k < kStarCount; ++k) {
        engine::Sprite* star = engine::Sprite::create(k < level ? "star_b.png" : "star_a.png");
        star->setAnchorPoint(engine::Vec2(0.9f, 0));
        star->setPosition(picture->getPositionX() + pictureSize.width,
                          picture->getPositionY() + static_cast<float>(k) * star->getContentSize().height);
        cell->addChild(star, 2, kTagStarFirst + k);
    }

    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "store_button_a.png", "store_button_b.png", localizedName("store_button_c"),
        [this](engine::MenuItem* sender) { cellButtonClick(sender); });
    // The bare index stays below kPanelCarriedBase, which is how cellButtonClick tells a strip
    // button from the panel's.
    button->setUserData(index);
    engine::Menu* menu = engine::Menu::create({button});
    // A menu ignores its anchor, so the button stands centred on this point.
    menu->setAnchorPoint(engine::Vec2(0.5f, 1));
    // For a picture 200 high and a cell 300 high, the picture starts at 75 and the button is
    // centred at 25.
    menu->setPosition(pictureSize.width / 2, picture->getPositionY() - 0.25f * pictureSize.height);
    cell->addChild(menu, 1, kTagMenu);

    // Nothing is left to sell at the maximum level, so the button takes its disabled picture and
    // the diamond, word and price are left out.
    if (level >= kMaxTraitLevel) {
        button->setEnabled(false);
        return;
    }
    engine::Sprite* diamond = engine::Sprite::create("store_diamond.png");
    const float diamondWidth = diamond->getContentSize().width;
    diamond->setPosition(menu->getPositionX() - 1.55f * diamondWidth, menu->getPositionY());
    cell->addChild(diamond, 2, kTagDiamond);

    engine::Sprite* word = engine::Sprite::create(localizedName(bought ? "store_update" : "store_buy"));
    word->setAnchorPoint(engine::Vec2(0, 0.5f));
    word->setPosition(menu->getPosition());
    cell->addChild(word, 2, kTagWord);

    // cellButtonClick picks its cost by the same rule. Change both together, or the price shown
    // will differ from the one charged.
    engine::LabelAtlas* price =
        makeDiamondDigits(bought ? upgradeCostTable(level) : towerDiamondPriceTable(id));
    price->setPosition(diamond->getPositionX() + 0.9f * diamondWidth, diamond->getPositionY());
    cell->addChild(price, 2, kTagPrice);
}

// If the table has no cell for idx at the moment, nothing needs doing, because tableCellAtIndex
// fills it from the save when it is next asked for.
void StoreScene::refreshCell(int idx)
{
    if (!m_strip || idx < 0) {
        return;
    }
    if (engine::TableViewCell* cell = m_strip->cellAtIndex(static_cast<unsigned>(idx))) {
        fillCell(cell, static_cast<unsigned>(idx));
    }
}

// Buys a tower or raises its trait, depending on what the save says now rather than on what the
// button showed. From the panel this is always reached through a buy button, and the panel closes
// before any check, so it also closes when the diamonds don't suffice.
void StoreScene::cellButtonClick(engine::MenuItem* sender)
{
    const auto carried = static_cast<int>(sender->getUserData());
    const bool fromPanel = carried >= kPanelCarriedBase;
    // A carried 104 is tower 4 from the panel, while a carried 4 is the fifth cell, so tower 5.
    const int id = fromPanel ? carried - kPanelCarriedBase : carried + 1;
    if (fromPanel) {
        // The null sender skips the cell refresh, which would still show the old state; the
        // refresh at the end follows the purchase.
        buyInfoCloseCallBack(nullptr);
    }
    if (!isTowerId(id)) {
        return;
    }
    const bool bought = loadTowerIfAlreadyBuy(id);
    const int level = loadTowerLevelStatus(id);
    // Past the maximum, upgradeCostTable can return 0, which the balance test below would let
    // through as a free upgrade.
    if (bought && level >= kMaxTraitLevel) {
        return;
    }
    const int cost = bought ? upgradeCostTable(level) : towerDiamondPriceTable(id);
    const int diamonds = loadDataByKey(kSaveKeyDiamonds);
    // A balance equal to the cost is enough. With too few diamonds the click ends without sound or
    // message, and nothing is written.
    if (diamonds < cost) {
        return;
    }
    M3AudioManager::shareInstance()->playSound(kPurchaseSound);
    {
        // The diamonds and what they buy are saved together: both or neither.
        SaveBatch purchase;
        // With 100 diamonds and a bought tower at level 1, the cost is 40, so 60 diamonds and
        // level 2 are saved.
        saveDataByKeyValue(kSaveKeyDiamonds, diamonds - cost);
        if (bought) {
            saveDataByKeyValue(saveKeyTraitLevel(id), level + 1);
        } else {
            saveDataByKeyValue(saveKeyTowerOwned(id), 1);
        }
    }
    showDiamonds();
    // The cell shows what the save now holds: the lit star, the next price or the disabled
    // button, or the bought picture with the upgrade word.
    refreshCell(id - 1);
}

void StoreScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    const int id = static_cast<int>(cell->getIdx()) + 1;
    if (!isTowerId(id)) {
        return;
    }
    if (loadTowerIfAlreadyBuy(id)) {
        showUpgradeInfo(id);
    } else {
        showBuyInfo(id);
    }
}

void StoreScene::showBuyInfo(int id)
{
    // The close button has to carry the id, because buyInfoCloseCallBack subtracts 1 from it to
    // find the cell to refresh.
    m_panel.open(this, numbered("store_tower_pic_%db.png", id - 1), kPanelPictureScale, id, id,
                 [this](engine::MenuItemImage* sender) { buyInfoCloseCallBack(sender); });
    m_panel.addRatingBars(id, 0.58f);
    const engine::Vec2 panel = m_panel.panelPosition();
    m_panel.addButton("info_button_buy.png", "info_button_buy_b.png",
                      engine::Vec2(panel.x, panel.y - 0.4f * m_panel.panelSize().height),
                      kPanelCarriedBase + id,
                      [this](engine::MenuItemImage* sender) { cellButtonClick(sender); });
}

// Lays out sign, number and percent from left to right, each starting where the last one ends.
// With start.x 100, a sign 20 wide and a two-digit number 40 wide, they stand at 100, 120 and 160.
// The three out-parameters may be null; pass them when the row will be updated or removed later.
void StoreScene::addBonusRow(const engine::Vec2& start, int id, int value, engine::LabelAtlas** digits,
                             engine::Sprite** percent, std::vector<engine::Node*>* parts)
{
    engine::Sprite* sign = engine::Sprite::create(traitShownAsReduction(id) ? "ud_jian.png" : "ud_jia.png");
    sign->setAnchorPoint(engine::Vec2(0, 0.5f));
    sign->setPosition(start);
    m_panel.addPart(sign);

    engine::LabelAtlas* number = makeBonusDigits(value);
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    number->setPosition(start.x + sign->getContentSize().width, start.y);
    m_panel.addPart(number);

    engine::Sprite* percentSign = engine::Sprite::create("ud_bai.png");
    percentSign->setAnchorPoint(engine::Vec2(0, 0.5f));
    percentSign->setPosition(number->getPositionX() + number->getContentSize().width, start.y);
    m_panel.addPart(percentSign);

    if (digits) {
        *digits = number;
    }
    if (percent) {
        *percent = percentSign;
    }
    if (parts) {
        parts->insert(parts->end(), {sign, number, percentSign});
    }
}

// Used both when a fully upgraded tower's panel opens and when the last upgrade is bought in an
// open panel. The panel must be open, and the new level already saved, since the bonus is worked
// out from the save.
void StoreScene::addMaxLevelDisplay(int id)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Sprite* gold = engine::Sprite::create("ud_max_gold.png");
    gold->setPosition(0.5f * winSize.width - 1.25f * gold->getContentSize().width, 0.4f * winSize.height);
    m_panel.addPart(gold);

    engine::Sprite* maxMark = engine::Sprite::create("ud_max.png");
    maxMark->setPosition(0.5f * winSize.width, 0.45f * winSize.height);
    m_panel.addPart(maxMark);
    const engine::Size maxSize = maxMark->getContentSize();

    engine::Sprite* icon = engine::Sprite::create(getJXAddSpriteName(id));
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(maxMark->getPositionX() - maxSize.width / 2,
                      maxMark->getPositionY() - 1.25f * maxSize.height);
    m_panel.addPart(icon);

    // No pointers are collected, as this row doesn't change again while the panel is open.
    addBonusRow(engine::Vec2(icon->getPositionX() + icon->getContentSize().width, icon->getPositionY()), id,
                getJXAddValue(id), nullptr, nullptr, nullptr);
}

void StoreScene::showUpgradeInfo(int id)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    m_panel.open(this, numbered("store_tower_pic_%db.png", id - 1), kPanelPictureScale, id, id,
                 [this](engine::MenuItemImage* sender) { buyInfoCloseCallBack(sender); });
    // Pointers from an earlier panel are dropped before the maximum-level return below, so that
    // path leaves them null.
    m_upgradeOnlyParts.clear();
    m_currentDigits = nullptr;
    m_currentPercent = nullptr;
    m_nextDigits = nullptr;
    m_nextPercent = nullptr;

    const int level = loadTowerLevelStatus(id);
    engine::Sprite* picture = m_panel.picture();
    const engine::Size pictureSize = picture->getContentSize();
    for (int k = 0; k < kStarCount; ++k) {
        engine::Sprite* star = engine::Sprite::create(k < level ? "star_b.png" : "star_a.png");
        star->setScale(kPanelStarScale);
        star->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The stars run left to right, spaced by their scaled width: a star 50 wide gives steps of
        // 40.
        star->setPosition(picture->getPositionX() - 0.3f * pictureSize.width +
                              kPanelStarScale * static_cast<float>(k) * star->getContentSize().width,
                          picture->getPositionY() - 0.45f * pictureSize.height);
        m_panel.addPart(star);
        // Kept so that buttonInfoUpgradeClickCallBack can light a star without rebuilding the
        // panel.
        m_panelStars[static_cast<std::size_t>(k)] = star;
    }

    if (level >= kMaxTraitLevel) {
        addMaxLevelDisplay(id);
        return;
    }

    engine::Sprite* arrow = engine::Sprite::create("ud_arrow.png");
    arrow->setScale(kArrowScale);
    arrow->setPosition(0.5f * winSize.width, 0.4f * winSize.height);
    m_panel.addPart(arrow);

    engine::Sprite* icon = engine::Sprite::create(getJXAddSpriteName(id));
    icon->setPosition(0.25f * winSize.width, 0.45f * winSize.height);
    m_panel.addPart(icon);

    engine::Sprite* next = engine::Sprite::create("ud_next.png");
    next->setPosition(0.75f * winSize.width, icon->getPositionY());
    m_panel.addPart(next);
    // This assignment replaces the list, so it has to come before the addBonusRow calls, which
    // append their parts to it.
    m_upgradeOnlyParts = {arrow, icon, next};

    addBonusRow(engine::Vec2(0.2f * winSize.width, 0.375f * winSize.height), id, getJXAddValue(id),
                &m_currentDigits, &m_currentPercent, &m_upgradeOnlyParts);
    addBonusRow(engine::Vec2(0.7f * winSize.width, 0.375f * winSize.height), id, getJXNextValue(id),
                &m_nextDigits, &m_nextPercent, &m_upgradeOnlyParts);

    const engine::Vec2 panel = m_panel.panelPosition();
    engine::MenuItemImage* upgrade =
        m_panel.addButton("info_button_upgrade.png", "info_button_upgrade_b.png",
                          engine::Vec2(panel.x, panel.y - 0.4f * m_panel.panelSize().height), id,
                          [this](engine::MenuItemImage* sender) { buttonInfoUpgradeClickCallBack(sender); });
    // The button's parent is listed rather than the button, so that removing it takes the
    // container away too.
    m_upgradeOnlyParts.push_back(upgrade->getParent());
}

// Raises the trait by one level and updates the open panel in place. The strip cell behind it is
// left as it is until the close button triggers its refresh.
void StoreScene::buttonInfoUpgradeClickCallBack(engine::MenuItem* sender)
{
    const auto id = static_cast<int>(sender->getUserData());
    if (!isTowerId(id)) {
        return;
    }
    const int level = loadTowerLevelStatus(id);
    // Besides ending upgrades at the maximum, this keeps a negative level from being used as an
    // index into m_panelStars.
    if (level >= kMaxTraitLevel || level < 0) {
        return;
    }
    const int cost = upgradeCostTable(level);
    const int diamonds = loadDataByKey(kSaveKeyDiamonds);
    if (diamonds < cost) {
        return;
    }
    M3AudioManager::shareInstance()->playSound(kPurchaseSound);
    {
        // The batch ends with this block, before the code below reads the balance and level back
        // from the save.
        SaveBatch purchase;
        saveDataByKeyValue(kSaveKeyDiamonds, diamonds - cost);
        saveDataByKeyValue(saveKeyTraitLevel(id), level + 1);
    }
    showDiamonds();
    // level is still the value from before the purchase, which is the index of the star just
    // earned: going from 1 to 2 lights the second star.
    m_panelStars[static_cast<std::size_t>(level)]->setDisplayFrameWithName("star_b.png");

    if (level + 1 >= kMaxTraitLevel) {
        // The panel turns into the one a fully upgraded type opens with.
        for (engine::Node* part : m_upgradeOnlyParts) {
            // The container of the clicked button is among these parts, so sender must not be used
            // from here on; the id was copied at the top.
            part->removeFromParent(true);
        }
        // The removed parts may be gone by now, so every pointer to them is cleared before the
        // maximum display is added.
        m_upgradeOnlyParts.clear();
        m_currentDigits = nullptr;
        m_currentPercent = nullptr;
        m_nextDigits = nullptr;
        m_nextPercent = nullptr;
        addMaxLevelDisplay(id);
        return;
    }
    m_currentDigits->setString(std::to_string(getJXAddValue(id)));
    m_nextDigits->setString(std::to_string(getJXNextValue(id)));
    // The number may have grown, as from 5 to 10, which adds a tile 20 wide, so the percent sign
    // moves to its new end. This has to follow setString.
    m_currentPercent->setPositionX(m_currentDigits->getPositionX() + m_currentDigits->getContentSize().width);
    m_nextPercent->setPositionX(m_nextDigits->getPositionX() + m_nextDigits->getContentSize().width);
}

// Also called with a null sender by cellButtonClick, which refreshes the cell itself after the
// purchase.
void StoreScene::buyInfoCloseCallBack(engine::MenuItem* sender)
{
    m_panel.close();
    // These pointers refer to parts of the panel just closed, so none may outlive it.
    m_upgradeOnlyParts.clear();
    m_panelStars.fill(nullptr);
    m_currentDigits = nullptr;
    m_currentPercent = nullptr;
    m_nextDigits = nullptr;
    m_nextPercent = nullptr;
    if (!sender || !m_strip) {
        return;
    }
    // Refreshing may move the strip (and so the saved offset); put it back where the player left it.
    const float offset = m_savedScrollOffset;
    refreshCell(static_cast<int>(sender->getUserData()) - 1);
    m_strip->setContentOffset(engine::Vec2(offset, 0));
}

void StoreScene::scrollViewDidScroll(engine::TableView* table)
{
    m_savedScrollOffset = table->getContentOffset().x;
    // Sixteen cells of 0.3 window widths make a range of 4.8 widths, so a strip scrolled by 2.4
    // widths puts the bar in the middle of its travel.
    m_scrollIndicator.follow(table->getContentOffset().x, kScrollRangeCells * m_cellSize.width);
}

void StoreScene::nextButtonCallBack()
{
    // The scene change is handed over as a function, not called here, so that it can run last.
    leaveWithSoundAndPurge(&SceneControl::goToTowerChoose);
}

void StoreScene::backButtonCallBack()
{
    leaveWithSoundAndPurge(&SceneControl::goToLevelChoose);
}
