#include "game/menus/MenuTables.h"

#include <array>

namespace {

constexpr std::array<int, kMenuTowerTypeCount> kDiamondPrices = {
    0, 0, 10, 20, 50, 100, 100, 100, 120, 150, 150, 200, 250, 300, 400, 500, 500, 500, 500,
};

constexpr std::array<TowerRating, kMenuTowerTypeCount> kRatings = {{
    {0.33f, 0.83f, 0.48f}, {0.16f, 0.62f, 0.34f}, {0.70f, 0.11f, 0.65f}, {0.52f, 0.31f, 0.28f},
    {0.02f, 0.02f, 0.02f}, {0.47f, 0.36f, 0.50f}, {0.25f, 0.36f, 0.35f}, {0.35f, 1.00f, 0.35f},
    {0.02f, 0.02f, 0.02f}, {0.62f, 0.28f, 0.40f}, {0.42f, 0.50f, 0.32f}, {0.02f, 0.02f, 0.02f},
    {0.75f, 0.20f, 0.67f}, {0.68f, 0.50f, 0.58f}, {0.57f, 0.28f, 0.87f}, {0.25f, 0.25f, 0.27f},
    {0.62f, 0.28f, 1.00f}, {0.65f, 0.21f, 0.38f}, {0.85f, 0.05f, 1.00f},
}};

constexpr std::array<int, 3> kUpgradeCosts = {10, 40, 80};

constexpr std::array<TraitEntry, kMenuTowerTypeCount> kTraits = {{
    {"ud_attack.png", 20},     {"ud_slow_effect.png", 5}, {"ud_speed.png", 10},      {"ud_range.png", 20},
    {"ud_add_attack.png", 10}, {"ud_speed.png", 10},      {"ud_slow_effect.png", 5}, {"ud_dizzy.png", 25},
    {"ud_max_hold.png", 20},   {"ud_range.png", 10},      {"ud_lucky.png", 20},      {"ud_reduce_cd.png", 15},
    {"ud_reduce_cd.png", 15},  {"ud_growth.png", 5},      {"ud_attack.png", 15},     {"ud_weak.png", 20},
    {"ud_attack.png", 10},     {"ud_range.png", 10},      {"ud_speed.png", 10},
}};

bool isTowerId(int id)
{
    return id >= 1 && id <= kMenuTowerTypeCount;
}

} // namespace

int towerDiamondPriceTable(int id)
{
    return isTowerId(id) ? kDiamondPrices[static_cast<std::size_t>(id - 1)] : 0;
}

TowerRating towerRatingTables(int id)
{
    return isTowerId(id) ? kRatings[static_cast<std::size_t>(id - 1)] : TowerRating{};
}

int upgradeCostTable(int level)
{
    if (level < 0 || level >= static_cast<int>(kUpgradeCosts.size())) {
        return 0;
    }
    return kUpgradeCosts[static_cast<std::size_t>(level)];
}

TraitEntry traitTable(int id)
{
    return isTowerId(id) ? kTraits[static_cast<std::size_t>(id - 1)] : TraitEntry{};
}

bool traitShownAsReduction(int id)
{
    return id == 12 || id == 13;
}

int loadoutSlotPrice(int slotIndex)
{
    return slotIndex == 5 ? 1000 : 2000;
}
