/*
 * Tests the tower store: a scrolling strip of cells and the info panel that opens over it. Both
 * buy towers and raise trait levels through the same save keys, so each test sets diamonds and
 * ownership, opens the screen, presses pictures and compares the save with what is drawn. Cell
 * indices and picture numbers start at 0 while tower ids start at 1, so id 12 is cell 11 and
 * picture 11. The strip is redrawn when the panel closes, not while it is open.
 */
#include "game/menus/StoreScene.h"

#include "MenuScreenFixture.h"

#include "engine/core/LabelAtlas.h"
#include "engine/core/MenuItem.h"
#include "engine/core/TableView.h"

namespace {

class StoreSceneTest : public MenuScreenFixture
{
protected:
    // The scene owns the returned screen. Opening the store again replaces that scene, so use the
    // newest pointer.
    StoreScene* open()
    {
        show(StoreScene::scene());
        return dynamic_cast<StoreScene*>(engine::Director::shared().getRunningScene()->getChildren().at(0));
    }
    // The texts of every shown digit label under `node` (of one digit map when `map` is set), in
    // drawing order.
    static void labelTexts(const engine::Node* node, std::vector<std::string>& texts,
                           const char* map = nullptr)
    {
        if (const auto* label = dynamic_cast<const engine::LabelAtlas*>(node)) {
            // A null map accepts labels of any digit picture; hidden labels are left out because a
            // player would not see their text.
            if (shown(label) && (!map || label->getCharMapFile() == map)) {
                texts.push_back(label->getString());
            }
        }
        // The node comes before its children, which keeps the texts in the order the labels are
        // drawn.
        for (const engine::Node* child : node->getChildren()) {
            labelTexts(child, texts, map);
        }
    }
    static std::vector<std::string> cellLabels(StoreScene* store, unsigned idx)
    {
        std::vector<std::string> texts;
        // An empty result can mean a cell without visible digits or no cell at this index.
        if (engine::TableViewCell* cell = store->strip()->cellAtIndex(idx)) {
            labelTexts(cell, texts);
        }
        return texts;
    }
};

} // namespace

TEST_F(StoreSceneTest, AFreshSaveShowsTheTwoFreeTypesBoughtAndThePricesOfTheOthers)
{
    StoreScene* store = open();
    // Types 1 and 2 are bought from the start, so their 10 is the price of the first upgrade. The
    // 10 and 20 of the next two cells are purchase prices.
    EXPECT_EQ(cellLabels(store, 0), (std::vector<std::string>{"10"}));
    EXPECT_EQ(cellLabels(store, 1), (std::vector<std::string>{"10"}));
    EXPECT_EQ(cellLabels(store, 2), (std::vector<std::string>{"10"}));
    EXPECT_EQ(cellLabels(store, 3), (std::vector<std::string>{"20"}));
    EXPECT_TRUE(sprites("star_b.png").empty());
    // The suffix b marks the picture of a bought type and a that of one still for sale.
    EXPECT_EQ(shownSprites("store_tower_pic_0b.png").size(), 1u);
    EXPECT_EQ(shownSprites("store_tower_pic_2a.png").size(), 1u);
}

TEST_F(StoreSceneTest, ThreeUpgradesCostTenFortyAndEightyThenTheButtonIsOff)
{
    saveDataByKeyValue(kSaveKeyDiamonds, 200);
    StoreScene* store = open();
    // 200 - 10 = 190, 190 - 40 = 150, 150 - 80 = 70.
    const int expectedBalance[] = {190, 150, 70};
    // After the third upgrade there is no further price, hence the null.
    const char* nextPrice[] = {"40", "80", nullptr};
    for (int upgrade = 0; upgrade < 3; ++upgrade) {
        SCOPED_TRACE(upgrade);
        // Index 1 is the second visible upgrade button, the one in the cell of type 2.
        ASSERT_TRUE(press("store_button_a.png", 1));
        EXPECT_EQ(effects(), (std::vector<std::string>{"music/ad_update.mp3"}));
        EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), expectedBalance[upgrade]);
        EXPECT_EQ(loadDataByKey(saveKeyTraitLevel(2)), upgrade + 1);
        if (nextPrice[upgrade]) {
            EXPECT_EQ(cellLabels(store, 1), (std::vector<std::string>{nextPrice[upgrade]}));
        }
    }
    EXPECT_TRUE(cellLabels(store, 1).empty());
    EXPECT_EQ(shownSprites("star_b.png").size(), 3u);
    const std::vector<engine::Sprite*> disabled = shownSprites("store_button_c_en.png");
    ASSERT_EQ(disabled.size(), 1u);
    // The picture sits inside its menu item, so the parent is the object that can be disabled.
    EXPECT_FALSE(static_cast<engine::MenuItem*>(disabled[0]->getParent())->isEnabled());
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 70);
}

TEST_F(StoreSceneTest, BonusesShowTheirSignDigitsAndPercentInARow)
{
    struct Case
    {
        int id;
        int level;
        const char* sign;
        const char* current;
        const char* next;
    };
    const Case cases[] = {
        {12, 1, "ud_jian.png", "15", "30"},
        {13, 0, "ud_jian.png", "0", "15"},
        {1, 2, "ud_jia.png", "40", "60"},
        {8, 0, "ud_jia.png", "0", "25"},
    };
    // The current bonus is level times step and the next one a step more: type 12 has step 15, so
    // level 1 gives 15 and 30; type 1 has step 20, so level 2 gives 40 and 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        saveDataByKeyValue(saveKeyTowerOwned(c.id), 1);
        saveDataByKeyValue(saveKeyTraitLevel(c.id), c.level);
        StoreScene* store = open();
        store->showUpgradeInfo(c.id);
        // One sign stands before the current bonus and one before the next.
        EXPECT_EQ(sprites(c.sign).size(), 2u);
        EXPECT_TRUE(sprites(std::string(c.sign) == "ud_jia.png" ? "ud_jian.png" : "ud_jia.png").empty());
        std::vector<std::string> texts;
        // Limiting the search to the panel's bonus digits keeps the prices out of the list.
        labelTexts(engine::Director::shared().getRunningScene(), texts, "info_ud_nunber.png");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], c.current);
        EXPECT_EQ(texts[1], c.next);
        // Each percent sign stands right after its digits (20 points per digit).
        const std::vector<engine::Sprite*> percents = sprites("ud_bai.png");
        ASSERT_EQ(percents.size(), 2u);
        const std::vector<engine::Sprite*> signs = sprites(c.sign);
        // 48 is the fixture's default picture width, here that of the sign. With "15" the percent
        // sign stands 48 + 2 × 20 = 88 points right of the sign's position.
        EXPECT_FLOAT_EQ(percents[0]->getPositionX(),
                        signs[0]->getPositionX() + 48 + 20 * static_cast<float>(texts[0].size()));
        EXPECT_EQ(sprites(StoreScene::getJXAddSpriteName(c.id)).size(), 1u);
        store->buyInfoCloseCallBack(nullptr);
    }
}

TEST_F(StoreSceneTest, UpgradingInThePanelShowsAtOnceAndTheStripFollowsOnClose)
{
    saveDataByKeyValue(kSaveKeyDiamonds, 1000);
    saveDataByKeyValue(saveKeyTowerOwned(12), 1);
    StoreScene* store = open();
    // Scroll so that type 12 is in view and remember where the strip stood.
    store->strip()->setContentOffset(engine::Vec2(-2400, 0));
    // The offset is read back and not assumed to be -2400, so the later comparison holds whatever
    // position the strip settled on.
    const float offset = store->strip()->getContentOffset().x;
    EXPECT_FLOAT_EQ(store->savedScrollOffset(), offset);
    ASSERT_TRUE(press("store_tower_pic_11b.png"));
    ASSERT_TRUE(store->isPanelOpen());
    EXPECT_EQ(shownSprites("star_b.png").size(), 0u);

    ASSERT_TRUE(press("info_button_upgrade.png"));
    EXPECT_EQ(loadDataByKey(saveKeyTraitLevel(12)), 1);
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 990);
    // The panel's first star is lit; the strip is not redrawn while the panel is open.
    ASSERT_EQ(shownSprites("star_b.png").size(), 1u);
    // The scale of 0.8 identifies the star as the panel's.
    EXPECT_FLOAT_EQ(shownSprites("star_b.png")[0]->getScale(), 0.8f);
    const engine::Sprite* currentDigitsPercent = sprites("ud_bai.png").at(0);
    EXPECT_GT(currentDigitsPercent->getPositionX(), 0.2f * 800);

    ASSERT_TRUE(press("info_button_upgrade.png"));
    ASSERT_TRUE(press("info_button_upgrade.png"));
    EXPECT_EQ(loadDataByKey(saveKeyTraitLevel(12)), 3);
    // The second and third upgrades take 40 and 80 from 990.
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 870);
    // The top level: the maximum display with the reduction sign and 45 %; no upgrade button.
    EXPECT_EQ(shownSprites("ud_max.png").size(), 1u);
    EXPECT_EQ(shownSprites("ud_max_gold.png").size(), 1u);
    EXPECT_TRUE(sprites("ud_arrow.png").empty());
    EXPECT_TRUE(sprites("ud_next.png").empty());
    EXPECT_TRUE(sprites("info_button_upgrade.png").empty());
    EXPECT_EQ(sprites("ud_jian.png").size(), 1u);
    EXPECT_EQ(sprites("ud_reduce_cd.png").size(), 1u);
    std::vector<std::string> texts;
    labelTexts(engine::Director::shared().getRunningScene(), texts);
    // Three levels of 15 give 45. The search covers all digit labels, so it does not depend on
    // which digit picture the maximum display uses.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "45"), texts.end());
    EXPECT_EQ(shownSprites("star_b.png").size(), 3u);

    ASSERT_TRUE(press("shopClose_a.png"));
    EXPECT_FALSE(store->isPanelOpen());
    // Redrawing the strip on close must not move it from where the player left it.
    EXPECT_FLOAT_EQ(store->strip()->getContentOffset().x, offset);
    // The strip cell of type 12 now shows three lit stars and a disabled button.
    EXPECT_EQ(shownSprites("star_b.png").size(), 3u);
    EXPECT_TRUE(cellLabels(store, 11).empty());
}

TEST_F(StoreSceneTest, BuyingFromThePanelWithoutEnoughDiamondsOnlyClosesIt)
{
    // One diamond short of the 20 that type 4 costs.
    saveDataByKeyValue(kSaveKeyDiamonds, 19);
    StoreScene* store = open();
    ASSERT_TRUE(press("store_tower_pic_3a.png"));
    ASSERT_TRUE(store->isPanelOpen());
    ASSERT_TRUE(press("info_button_buy.png"));
    EXPECT_FALSE(store->isPanelOpen());
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 19);
    EXPECT_EQ(loadDataByKey(saveKeyTowerOwned(4)), 0);
    // A refused purchase is silent and leaves both the balance and the ownership as they were.
    EXPECT_TRUE(effects().empty());

    saveDataByKeyValue(kSaveKeyDiamonds, 20);
    ASSERT_TRUE(press("store_tower_pic_3a.png"));
    ASSERT_TRUE(press("info_button_buy.png"));
    EXPECT_FALSE(store->isPanelOpen());
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 0);
    EXPECT_EQ(loadDataByKey(saveKeyTowerOwned(4)), 1);
    EXPECT_EQ(shownSprites("store_tower_pic_3b.png").size(), 1u);
    // The cell's number changes from the purchase price 20 to the first upgrade price 10.
    EXPECT_EQ(cellLabels(store, 3), (std::vector<std::string>{"10"}));
    // Types 1, 2 and now 4 are bought, and each offers an upgrade.
    EXPECT_EQ(shownSprites("store_update_en.png").size(), 3u);
}
