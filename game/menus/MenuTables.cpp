/*
 * Answers the menus' price, rating and trait lookups from the tower records, with zeros or empty
 * values for an id that has no record.
 */
#include "game/menus/MenuTables.h"

#include <array>

namespace {

constexpr std::array<int, 3> kUpgradeCosts = {10, 40, 80};

} // namespace

int towerDiamondPriceTable(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->diamondPrice : 0;
}

TowerRating towerRatingTables(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->rating : TowerRating{};
}

int upgradeCostTable(int level)
{
    // Level 2 costs 80, but level 3 gives 0, so callers must test for the maximum before treating
    // 0 as a price.
    if (level < 0 || level >= static_cast<int>(kUpgradeCosts.size())) {
        return 0;
    }
    return kUpgradeCosts[static_cast<std::size_t>(level)];
}

TraitEntry traitTable(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? TraitEntry{record->trait.icon, record->trait.stepPercent} : TraitEntry{};
}

bool traitShownAsReduction(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record && record->trait.shownAsReduction;
}

int loadoutSlotPrice(int slotIndex)
{
    return slotIndex == 5 ? 1000 : 2000;
}
