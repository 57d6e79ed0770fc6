#include "tools/bot/TowerRoles.h"

#include "game/data/TowerCatalogue.h"

#include <algorithm>

namespace bot {

TowerRole TowerRoles::of(int id)
{
    switch (id) {
    case 2:
    case 7:
        return TowerRole::slow;
    case 16:
        return TowerRole::weaken;
    case 5:
        return TowerRole::aura;
    case 9:
        return TowerRole::bank;
    case 12:
        return TowerRole::sendBack;
    case 11:
    case 19:
        return TowerRole::special;
    default:
        return TowerRole::damage;
    }
}

double TowerRoles::damageWorth(int id)
{
    // Power per second at level 2 over the price of getting there, times the reach: what a
    // player reads off the store's bars and the price list.
    const int level = TowerCatalogue::isSpecialTowerId(id) ? 0 : 2;
    double price = TowerCatalogue::buildPrice(id);
    for (int l = 1; l <= level; ++l) {
        price += TowerCatalogue::upgradePrice(id, l);
    }
    const double interval = std::max(0.1f, TowerCatalogue::interval(id, level));
    const double reach = std::max(1.0f, TowerCatalogue::rangeInCells(id, level));
    return TowerCatalogue::power(id, level) / interval * reach / std::max(1.0, price);
}

std::vector<int> TowerRoles::withRole(const std::vector<int>& owned, TowerRole role)
{
    std::vector<int> out;
    for (int id : owned) {
        if (of(id) == role) {
            out.push_back(id);
        }
    }
    if (role == TowerRole::damage) {
        std::stable_sort(out.begin(), out.end(),
                         [](int a, int b) { return damageWorth(a) > damageWorth(b); });
    } else {
        // Among supports the later type is the stronger.
        std::sort(out.rbegin(), out.rend());
    }
    return out;
}

} // namespace bot
