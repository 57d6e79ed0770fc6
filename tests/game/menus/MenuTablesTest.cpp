/*
 * Checks the menu lookup functions and the page dot formula as plain calls, with no scene, save or
 * director. The tower tables are read by id, the upgrade cost by the current trait level and the
 * slot price by a slot index that starts at 0.
 */
#include "game/menus/MenuTables.h"
#include "game/menus/MenuLayout.h"

#include <gtest/gtest.h>

#include <string>

TEST(MenuTablesTest, PricesAndTraitsByTowerIdWithSafeAnswersOutsideTheRange)
{
    struct Case
    {
        int id;
        int price;
        const char* icon;
        int step;
        bool minus;
    };
    const Case cases[] = {
        {1, 0, "ud_attack.png", 20, false},
        {2, 0, "ud_slow_effect.png", 5, false},
        {3, 10, "ud_speed.png", 10, false},
        {9, 120, "ud_max_hold.png", 20, false},
        {12, 200, "ud_reduce_cd.png", 15, true},
        {13, 250, "ud_reduce_cd.png", 15, true},
        {14, 300, "ud_growth.png", 5, false},
        {19, 500, "ud_speed.png", 10, false},
        {0, 0, "", 0, false},
        {20, 0, "", 0, false},
        {-3, 0, "", 0, false},
    };
    // Ids 1 to 19 have entries; 0, 20 and -3 lie outside and must give zeros and an empty icon
    // string, which can be read like any other.
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        EXPECT_EQ(towerDiamondPriceTable(c.id), c.price);
        EXPECT_EQ(std::string(traitTable(c.id).icon), c.icon);
        EXPECT_EQ(traitTable(c.id).stepPercent, c.step);
        EXPECT_EQ(traitShownAsReduction(c.id), c.minus);
    }
    EXPECT_FLOAT_EQ(towerRatingTables(8).speed, 1.0f);
    EXPECT_FLOAT_EQ(towerRatingTables(19).attack, 0.85f);
    EXPECT_FLOAT_EQ(towerRatingTables(30).range, 0.0f);
}

TEST(MenuTablesTest, ThreeUpgradesCostOneHundredThirtyAndTheTopLevelCostsNothingMore)
{
    // The costs are 10, 40 and 80 for going up from levels 0, 1 and 2.
    EXPECT_EQ(upgradeCostTable(0) + upgradeCostTable(1) + upgradeCostTable(2), 130);
    EXPECT_EQ(upgradeCostTable(3), 0);
    EXPECT_EQ(upgradeCostTable(-1), 0);
    EXPECT_EQ(loadoutSlotPrice(5), 1000);
    EXPECT_EQ(loadoutSlotPrice(6), 2000);
}

TEST(MenuLayoutTest, PageDotsAreCentredWithEqualGapsAtBothEnds)
{
    // Nine dots of 20 points in an 800-point window: gaps of 20, a row of 380 starting at 210.
    EXPECT_FLOAT_EQ(pageDotCentreX(0, 9, 20, 800), 240);
    // The end gaps belong to the row: 210 + gap 20 + half a dot 10 = 240, and eight steps of 40
    // lead to 560.
    EXPECT_FLOAT_EQ(pageDotCentreX(8, 9, 20, 800), 560);
    EXPECT_FLOAT_EQ(pageDotCentreX(4, 9, 20, 800), 400);
    // Ten dots: symmetric about the centre.
    EXPECT_FLOAT_EQ(pageDotCentreX(0, 10, 20, 800) + pageDotCentreX(9, 10, 20, 800), 800);
}
