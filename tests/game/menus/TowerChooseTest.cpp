/*
 * Tests the screen where towers are picked for a battle: a strip of tower types, a row of seven
 * loadout slots of which five are open at first, and a panel for buying types. Opening the screen
 * fills the slots from the bought types and the last loadout; closing and picking then change
 * them, and next hands them on. The last loadout lives both in the save and in the global
 * lastBattleTowerChoose, so a test that wants a clean start has to reset both.
 */
#include "game/menus/TowerChoose.h"

#include "MenuScreenFixture.h"

#include "engine/core/TableView.h"

#include <array>

namespace {

class TowerChooseTest : public MenuScreenFixture
{
protected:
    void own(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            saveDataByKeyValue(saveKeyTowerOwned(id), 1);
        }
    }
    TowerChoose* open()
    {
        show(TowerChoose::scene());
        return dynamic_cast<TowerChoose*>(engine::Director::shared().getRunningScene()->getChildren().at(0));
    }
    // Taps the close button of `slot` (the button carries its slot).
    static bool pressCloseOf(int slot)
    {
        for (engine::Sprite* icon : shownSprites("twch_close_icon.png")) {
            // Looking the button up by its slot number is needed because the visible icons shift
            // when a slot is emptied.
            if (icon->getParent()->getUserData() == slot) {
                tap(worldCentre(icon));
                return true;
            }
        }
        return false;
    }
    // The tower id in each slot, 0 for an empty one.
    static std::array<int, TowerChoose::kSlotCount> slotIds(const TowerChoose& screen)
    {
        std::array<int, TowerChoose::kSlotCount> ids{};
        for (std::size_t s = 0; s < ids.size(); ++s) {
            // A slot holds an index into ownedTowers(), not a tower id, and a negative index means
            // empty.
            const int index = screen.loadoutSlots()[s];
            ids[s] = index < 0 ? 0 : screen.ownedTowers()[static_cast<std::size_t>(index)];
        }
        return ids;
    }
};

using Slots = std::array<int, TowerChoose::kSlotCount>;

} // namespace

TEST_F(TowerChooseTest, InitialLoadoutFollowsTheLastOneOnlyWhenTheBoughtTypesDoNotFit)
{
    struct Case
    {
        const char* what;
        const char* lastLoadout; // null: key 8 never written
        Slots expected;
    };
    // A stored loadout is two digits per id: "0705030201" reads as 7, 5, 3, 2, 1. In "1904020806"
    // type 19 is not bought, so it is dropped and 4, 2, 8, 6 move up without a gap.
    const Case cases[] = {
        {"the last loadout in its own order", "0705030201", {7, 5, 3, 2, 1, 0, 0}},
        {"ids not bought are skipped", "1904020806", {4, 2, 8, 6, 0, 0, 0}},
        {"a damaged loadout naming a type twice gives it one slot", "03030401", {3, 4, 1, 0, 0, 0, 0}},
        {"longer than the slots: the first five", "0807060504030201", {8, 7, 6, 5, 4, 0, 0}},
        // The absent key reads as one entry 0, which matches no type.
        {"never written", nullptr, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The global outlives both the scene and the store, so a value left by the previous case
        // would decide the next one.
        lastBattleTowerChoose.reset();
        // Assigned in place, so the platform's pointer to the store stays valid.
        m_store = engine::MemoryKeyValueStore();
        runSaveInitialisationSteps();
        // Types 1 and 2 come with the first-start steps, which makes eight bought types for five
        // open slots, so the last loadout has to decide.
        own({3, 4, 5, 6, 7, 8});
        if (c.lastLoadout) {
            saveLastTowerChoose(c.lastLoadout);
        }
        const TowerChoose* screen = open();
        EXPECT_EQ(slotIds(*screen), c.expected);
    }

    // An empty last loadout picks the first bought type only.
    lastBattleTowerChoose = std::vector<int>{};
    // An empty list that is present differs from a key never written: the first gives type 1, the
    // second fills no slot.
    EXPECT_EQ(slotIds(*open()), (Slots{1, 0, 0, 0, 0, 0, 0}));

    // When every bought type fits, all are picked in id order, whatever the last loadout says.
    m_store = engine::MemoryKeyValueStore();
    runSaveInitialisationSteps();
    own({9});
    // Types 1, 2 and 9 fit into five slots, so this list must have no effect.
    lastBattleTowerChoose = std::vector<int>{9};
    EXPECT_EQ(slotIds(*open()), (Slots{1, 2, 9, 0, 0, 0, 0}));
}

TEST_F(TowerChooseTest, NextHandsTheSlotsToTheBattleInSlotOrderAndRemembersThem)
{
    own({3, 11, 15});
    TowerChoose* screen = open();
    EXPECT_EQ(slotIds(*screen), (Slots{1, 2, 3, 11, 15, 0, 0}));
    EXPECT_EQ(shownSprites("twch_pic_already_en.png").size(), 5u);

    // Closing slot 0 frees the first slot and clears the mark on the strip.
    ASSERT_TRUE(pressCloseOf(0));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/mc_main_choose.mp3"}));
    EXPECT_EQ(slotIds(*screen), (Slots{0, 2, 3, 11, 15, 0, 0}));
    EXPECT_EQ(shownSprites("twch_pic_already_en.png").size(), 4u);
    // Type 1's slot picture, numbered from 0 like the strip's, must be gone.
    EXPECT_EQ(shownSprites("twch_t0.png").size(), 0u);
    // Picking type 15 again is refused (already in a slot); picking type 1 refills the gap.
    ASSERT_TRUE(press("twch_tower_pic_14.png"));
    EXPECT_EQ(slotIds(*screen), (Slots{0, 2, 3, 11, 15, 0, 0}));
    ASSERT_TRUE(press("twch_tower_pic_0.png"));
    // A pick goes to the first free slot, here the gap at slot 0, and not behind the last filled
    // one.
    EXPECT_EQ(slotIds(*screen), (Slots{1, 2, 3, 11, 15, 0, 0}));
    ASSERT_TRUE(pressCloseOf(1));
    ASSERT_TRUE(pressCloseOf(2));
    EXPECT_EQ(slotIds(*screen), (Slots{1, 0, 0, 11, 15, 0, 0}));

    ASSERT_TRUE(press("twch_button_next_en.png"));
    // The empty slots 1 and 2 are dropped and the rest keep their order.
    EXPECT_EQ(selectedTowerToBattle, (std::vector<int>{1, 11, 15}));
    // Stops here if nothing was remembered, since the next line reads the value.
    ASSERT_TRUE(lastBattleTowerChoose.has_value());
    EXPECT_EQ(*lastBattleTowerChoose, (std::vector<int>{1, 11, 15}));
    // Each id is padded to two digits: 01, 11, 15.
    EXPECT_EQ(loadLastTowerChoose(), "011115");
}

TEST_F(TowerChooseTest, NextWithAnEmptyLoadoutStaysAndTheBackKeyIsIgnored)
{
    TowerChoose* screen = open();
    ASSERT_TRUE(pressCloseOf(0));
    ASSERT_TRUE(pressCloseOf(1));
    EXPECT_EQ(slotIds(*screen), (Slots{}));
    // Throws away the sounds of the two closes, so that the next check sees just the one from
    // next.
    effects();
    ASSERT_TRUE(press("twch_button_next_en.png"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/ad_menu.mp3"}));
    EXPECT_EQ(engine::Director::shared().getNextScene(), nullptr);
    // An empty loadout must not be stored, so the key stays absent.
    EXPECT_FALSE(m_store.entries().count(storeKeyFor(kSaveKeyLastLoadout)));

    engine::Director::shared().queueBackKey();
    advance(1.0f / 60.0f);
    EXPECT_EQ(engine::Director::shared().getNextScene(), nullptr);
}

TEST_F(TowerChooseTest, SlotsAreBoughtInOrderAndTheSeventhWaitsForTheSixth)
{
    saveDataByKeyValue(kSaveKeyDiamonds, 2500);
    TowerChoose* screen = open();
    EXPECT_EQ(shownSprites("twch_lock.png").size(), 1u);
    ASSERT_TRUE(press("kc_6_en_normal.png"));
    // 2500 would cover the price of 2000, so the refusal comes from the sixth slot still being
    // locked.
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 2500);
    ASSERT_TRUE(press("kc_5_en_normal.png"));
    // A single sound for two presses: the refused one played nothing.
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/ad_update.mp3"}));
    // The sixth slot costs 1000; the 1500 left are too few for the seventh at 2000.
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 1500);
    EXPECT_EQ(loadDataByKey(kSaveKeyLoadoutSlots), 6);
    EXPECT_EQ(screen->openSlotCount(), 6);
    EXPECT_TRUE(sprites("twch_lock.png").empty());
    // Not enough diamonds for the seventh: nothing changes.
    ASSERT_TRUE(press("kc_6_en_normal.png"));
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 1500);
    EXPECT_EQ(loadDataByKey(kSaveKeyLoadoutSlots), 6);
    EXPECT_EQ(shownSprites("kc_6_en_normal.png").size(), 1u);
    EXPECT_TRUE(effects().empty());

    // The new slot takes the next pick.
    saveDataByKeyValue(saveKeyTowerOwned(4), 1);
    own({3, 5, 6, 7});
    screen = open();
    // Seven bought types do not fit into six slots and no loadout was ever stored, so the screen
    // starts empty.
    EXPECT_EQ(slotIds(*screen), (Slots{0, 0, 0, 0, 0, 0, 0}));
    for (int cell = 0; cell < 6; ++cell) {
        ASSERT_TRUE(press("twch_tower_pic_" + std::to_string(cell) + ".png"));
    }
    // The sixth pick lands in the slot just bought, while the seventh slot stays empty.
    EXPECT_EQ(slotIds(*screen), (Slots{1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(TowerChooseTest, TheBuyPanelBlocksTheScreenAndBuysOnlyWithEnoughDiamonds)
{
    // Set before the screen opens, because the loader reads the size when it makes the texture. A
    // width of 200 turns the rating 0.52 into a bar of 104 points.
    m_pictureSizes["info_inner.png"] = engine::Size(200, 20);
    saveDataByKeyValue(kSaveKeyDiamonds, 15);
    TowerChoose* screen = open();
    ASSERT_TRUE(press("twch_tower_pic_3_dk.png"));
    EXPECT_TRUE(screen->isPanelOpen());
    // Attack, range and speed bars of type 4 cut from the inner picture.
    const std::vector<engine::Sprite*> bars = sprites("info_inner.png");
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[0]->getContentSize().width, 0.52f * 200);
    EXPECT_FLOAT_EQ(bars[1]->getContentSize().width, 0.28f * 200);
    EXPECT_FLOAT_EQ(bars[2]->getContentSize().width, 0.31f * 200);

    // Under the panel the strip and the buttons take no touch.
    tap(worldCentre(sprites("twch_button_next_en.png").at(0)));
    EXPECT_EQ(engine::Director::shared().getNextScene(), nullptr);

    ASSERT_TRUE(press("info_button_buy.png"));
    // With 15 diamonds against a price of 20 the button just closes the panel.
    EXPECT_FALSE(screen->isPanelOpen());
    EXPECT_TRUE(sprites("info_bg.png").empty());
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 15);
    EXPECT_EQ(loadDataByKey(saveKeyTowerOwned(4)), 0);

    saveDataByKeyValue(kSaveKeyDiamonds, 20);
    ASSERT_TRUE(press("twch_tower_pic_3_dk.png"));
    ASSERT_TRUE(press("info_button_buy.png"));
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 0);
    EXPECT_EQ(loadDataByKey(saveKeyTowerOwned(4)), 1);
    // A successful purchase also leaves a new scene pending.
    EXPECT_NE(engine::Director::shared().getNextScene(), nullptr);
}
