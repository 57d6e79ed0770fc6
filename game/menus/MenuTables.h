#pragma once

#include "game/data/TowerRecords.h"

// The diamond economy of the menus: tower prices, the rating bars of the information panels, the
// cost of each trait upgrade and the trait each tower type shows in the store.

/// Number of tower types on sale; ids run from 1 to this.
constexpr int kMenuTowerTypeCount = TowerRecords::kCount;

/// Diamond price of tower type `id`; 0 for an id outside 1..19 (types 1 and 2 are free).
int towerDiamondPriceTable(int id);

/// The rating bars of tower type `id`; all zero outside 1..19.
TowerRating towerRatingTables(int id);

/// Diamonds to raise a trait from `level` (0, 1 or 2) to the next; 0 at or above the maximum.
int upgradeCostTable(int level);

/// The trait a tower type raises in the store: its icon and the bonus step in percent per level.
struct TraitEntry
{
    const char* icon = "";
    int stepPercent = 0;
};
/// The trait of tower type `id`; an empty icon and step 0 outside 1..19.
TraitEntry traitTable(int id);
/// True for the types whose bonus is shown as a reduction (cool-down times), with a minus sign.
bool traitShownAsReduction(int id);

/// Diamond prices of the sixth and seventh loadout slots.
int loadoutSlotPrice(int slotIndex);
