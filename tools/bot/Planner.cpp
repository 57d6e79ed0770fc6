/*
 * Builds battle plans from a map, its waves and a choice of tower types, and lists the choices
 * worth trying with a given set of types. In make, enemy counts become a traffic share for each
 * road, pick hands out free cells by the road length they add, and the expected cash sets the
 * number of damage towers. The chosen sites then become an ordered list of purchases, so the order
 * of the buy calls is the order of the plan. variants starts from sensible and varies it, with
 * loadoutFor as the measure of the slots needed.
 */
#include "tools/bot/Planner.h"

#include "game/data/TowerCatalogue.h"
#include "tools/bot/MenuGeometry.h"
#include "tools/bot/TowerRoles.h"
#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/RoadGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace bot {

using namespace levelgen;

namespace {

constexpr int kMaxDamageTowers = 12;
const int kStartCash[kDifficultyCount] = {800, 600, 300};

// The roads a wave record's path selector sends enemies along.
std::vector<int> roadsOf(int selector)
{
    // 102 becomes 12, and 12 means roads 0 and 1; a selector of 10 or less names a single road by
    // its index.
    if (selector > 100) {
        selector -= 90;
    }
    std::vector<int> out;
    if (selector > 10) {
        for (int i = 0; i < selector - 10; ++i) {
            out.push_back(i);
        }
    } else {
        out.push_back(selector);
    }
    return out;
}

// Special types get no upgrades here, so level 0, the bare build, is their top; priceToLevel,
// reachOf and buy rely on this cap.
int topLevel(int id)
{
    return TowerCatalogue::isSpecialTowerId(id) ? 0 : TowerCatalogue::kFullLevel;
}

int priceToLevel(int id, int level)
{
    int price = TowerCatalogue::buildPrice(id);
    for (int l = 1; l <= std::min(level, topLevel(id)); ++l) {
        price += TowerCatalogue::upgradePrice(id, l);
    }
    return price;
}

double reachOf(int id)
{
    const int level = std::min(2, topLevel(id));
    // The evil tower strikes anywhere; a reach over the whole screen says so.
    const double cells = id == 19 ? 12.0 : std::max(1.0f, TowerCatalogue::rangeInCells(id, level));
    return cells * MenuGeometry::kCellWidth;
}

bool neighbours(int a, int b)
{
    // Diagonal cells count. Columns and rows are compared apart because consecutive numbers can
    // lie at opposite edges: 11 ends the top row and 12 starts the next.
    return a != b && std::abs(a % 12 - b % 12) <= 1 && std::abs(a / 12 - b / 12) <= 1;
}

} // namespace

// variants takes two choices with equal names for the same plan, so a new field that changes the
// plan has to show up here. Types 1 and 3 with slow 5 at density 1.3 give "t1+3 slow 5 x130%".
std::string PlanChoice::name() const
{
    std::string n = "t" + std::to_string(primary);
    for (const auto& [label, id] : {std::pair<const char*, int>{"+", secondary},
                                    {" slow ", slow},
                                    {" weak ", weaken},
                                    {" aura ", aura},
                                    {" extra ", extra}}) {
        if (id) {
            n += label + std::to_string(id);
        }
    }
    if (density != 1) {
        n += " x" + std::to_string(static_cast<int>(std::lround(density * 100))) + "%";
    }
    return n;
}

BattlePlan Planner::make(const MapDesign& map, const WaveDesign& waves, const PlanChoice& choice)
{
    BattlePlan plan;
    plan.name = choice.name();
    const MapGrid grid(map);
    const int roads = static_cast<int>(map.paths.size());
    std::vector<std::vector<RoadPoint>> lines;
    for (const PathDesign& p : map.paths) {
        lines.push_back(roadLine(p));
    }
    std::vector<double> share(static_cast<std::size_t>(roads), 0.0);
    for (const WaveRecordDesign& r : waves.records) {
        const std::vector<int> used = roadsOf(r.path.value);
        for (int road : used) {
            if (road >= 0 && road < roads) {
                // Ten enemies sent along two roads add 5 to each.
                share[static_cast<std::size_t>(road)] += static_cast<double>(r.count.value) / used.size();
            }
        }
    }
    bool pathCells[kCellCount] = {};
    for (int c = 0; c < kCellCount; ++c) {
        pathCells[c] = grid.isPath(c);
    }
    std::set<int> free;
    std::set<int> placed;
    for (const PlacedTowerDesign& t : map.towers) {
        placed.insert(t.cell);
    }
    for (int c = 0; c < kCellCount; ++c) {
        // A cell without a tap point could not have its menu opened, so it is no use as a site.
        if (grid.isSite(c) && !grid.isPath(c) && !grid.isObject(c) && !placed.count(c) &&
            MenuGeometry::cellTap(c, pathCells)) {
            free.insert(c);
        }
    }
    std::vector<double> covered(static_cast<std::size_t>(roads), 0.0);
    auto reachAt = [&](int cell, int id, int road) {
        const TapPoint centre = MenuGeometry::cellCentre(cell);
        return lengthInReach(lines[static_cast<std::size_t>(road)], {centre.x, centre.y}, reachOf(id));
    };
    // The free cell where a tower of `id` adds the most, with less worth in a road already well
    // covered, so that every road that carries enemies gets its share.
    auto pick = [&](int id, bool count) {
        int best = -1;
        double bestGain = 0;
        for (int cell : free) {
            double gain = 0;
            for (int road = 0; road < roads; ++road) {
                const double c = covered[static_cast<std::size_t>(road)];
                // The square root makes added length worth less where much is covered already: 100
                // points on a bare road gain 10, on one with 300 covered about 2.7.
                gain += share[static_cast<std::size_t>(road)] *
                        (std::sqrt(c + reachAt(cell, id, road)) - std::sqrt(c));
            }
            // Starting from 0 refuses a cell that adds no coverage on a road with traffic; -1
            // comes back when no other is left.
            if (gain > bestGain) {
                best = cell, bestGain = gain;
            }
        }
        if (best >= 0) {
            free.erase(best);
            // Support towers use up their cell but leave the coverage alone, so damage towers
            // still see those roads as open.
            if (count) {
                for (int road = 0; road < roads; ++road) {
                    covered[static_cast<std::size_t>(road)] += reachAt(best, id, road);
                }
            }
        }
        return best;
    };

    double cash = kStartCash[std::clamp(waves.difficulty, 0, kDifficultyCount - 1)];
    for (const WaveRecordDesign& r : waves.records) {
        cash += static_cast<double>(r.count.value) * r.cash.value;
    }
    double support = 0;
    for (int id : {choice.slow, choice.weaken, choice.aura, choice.extra}) {
        support += id ? priceToLevel(id, 1) : 0;
    }
    const double perDamage = choice.secondary
                                 ? (priceToLevel(choice.primary, 2) + priceToLevel(choice.secondary, 2)) / 2.0
                                 : priceToLevel(choice.primary, 2);
    // Cash 5000 with 800 for support and 600 a tower gives 7 towers, or 9 at density 1.3. At least
    // 2 are planned even when support costs more than the cash.
    const int damageCount = std::clamp(
        static_cast<int>(choice.density * (cash - support) / std::max(1.0, perDamage)), 2, kMaxDamageTowers);

    // Sites in the order they are taken.
    struct Site
    {
        int cell;
        int id;
    };
    std::vector<Site> sites;
    std::vector<int> damageCells;
    int damageBuilt = 0;
    // Support has fixed places in the order: slow second, weaken fourth, extra fifth. Running to
    // at least i = 5 lets them in when the damage towers are used up sooner, as with a count of 2.
    for (int i = 0; damageBuilt < damageCount || i < 6; ++i) {
        int id = 0;
        if (i == 1 && choice.slow) {
            id = choice.slow;
        } else if (i == 3 && choice.weaken) {
            id = choice.weaken;
        } else if (i == 4 && choice.extra) {
            id = choice.extra;
        } else if (damageBuilt < damageCount) {
            id = (choice.secondary && damageBuilt % 2 == 1) ? choice.secondary : choice.primary;
            ++damageBuilt;
        } else {
            continue;
        }
        const int cell = pick(id, TowerRoles::of(id) == TowerRole::damage);
        if (cell < 0) {
            break;
        }
        sites.push_back({cell, id});
        if (TowerRoles::of(id) == TowerRole::damage) {
            damageCells.push_back(cell);
        }
    }
    int auraCell = -1;
    if (choice.aura) {
        // Starting at 1 asks for at least two neighbouring damage towers; otherwise auraCell stays
        // -1 and no aura is bought.
        int bestCount = 1;
        for (int cell : free) {
            const int n = static_cast<int>(std::count_if(damageCells.begin(), damageCells.end(),
                                                         [&](int d) { return neighbours(cell, d); }));
            if (n > bestCount) {
                auraCell = cell, bestCount = n;
            }
        }
    }

    std::map<int, int> levels;
    // The first call for a cell builds at level 0 and each later one upgrades by a level. Calls
    // past the type's top add no step, so the passes below may ask for more than a type can take.
    auto buy = [&](int cell, int id) {
        const bool build = !levels.count(cell);
        const int level = build ? 0 : levels[cell] + 1;
        if (level > topLevel(id)) {
            return;
        }
        levels[cell] = level;
        plan.steps.push_back(
            {build ? PlanStep::Kind::build : PlanStep::Kind::upgrade, cell, id, level,
             build ? TowerCatalogue::buildPrice(id) : TowerCatalogue::upgradePrice(id, level)});
    };
    // With several roads carrying enemies, one damage tower for each first, so that no road is
    // left open while the first tower is raised.
    int usedRoads = 0;
    for (double traffic : share) {
        usedRoads += traffic > 0 ? 1 : 0;
    }
    if (usedRoads > 1) {
        int early = 0;
        for (const Site& s : sites) {
            if (early < usedRoads && TowerRoles::of(s.id) == TowerRole::damage) {
                buy(s.cell, s.id);
                ++early;
            }
        }
    }
    int damageDone = 0;
    for (const Site& s : sites) {
        buy(s.cell, s.id);
        if (TowerRoles::of(s.id) == TowerRole::damage) {
            // A tower not yet built goes through levels 0, 1 and 2 here before the next site is
            // begun.
            buy(s.cell, s.id);
            buy(s.cell, s.id);
            // The aura waits for the fourth damage tower; with fewer, the check after the loop
            // adds it. Its cell is not among the sites, so it stays at level 0.
            if (++damageDone == 4 && auraCell >= 0) {
                buy(auraCell, choice.aura);
            }
        }
    }
    if (auraCell >= 0 && !levels.count(auraCell)) {
        buy(auraCell, choice.aura);
    }
    // Level 3 brings the supers.
    for (const Site& s : sites) {
        if (TowerRoles::of(s.id) == TowerRole::damage) {
            buy(s.cell, s.id);
        }
    }
    // Support is raised last, once the damage towers have had their upgrades; special types stop
    // at their build.
    for (const Site& s : sites) {
        if (TowerRoles::of(s.id) != TowerRole::damage) {
            for (int k = 0; k < 3; ++k) {
                buy(s.cell, s.id);
            }
        }
    }
    return plan;
}

PlanChoice Planner::sensible(const std::vector<int>& loadout)
{
    PlanChoice c;
    // The first shooter, upgraded and with its traits, is the line every damage cell gets; the
    // strongest slowing, weakening and aura types owned stand beside it.
    const std::vector<int> damage = TowerRoles::withRole(loadout, TowerRole::damage);
    // Type 1 wins wherever it is in the list and also fills in when there is no damage type: {4,
    // 1} gives 1, {4, 7} gives 4.
    c.primary =
        damage.empty() || std::find(damage.begin(), damage.end(), 1) != damage.end() ? 1 : damage.front();
    const std::vector<int> slow = TowerRoles::withRole(loadout, TowerRole::slow);
    c.slow = slow.empty() ? 0 : slow.front();
    const std::vector<int> weaken = TowerRoles::withRole(loadout, TowerRole::weaken);
    c.weaken = weaken.empty() ? 0 : weaken.front();
    const std::vector<int> aura = TowerRoles::withRole(loadout, TowerRole::aura);
    c.aura = aura.empty() ? 0 : aura.front();
    return c;
}

std::vector<int> Planner::loadoutFor(const PlanChoice& choice)
{
    std::vector<int> ids;
    // This order is the slot order; a type chosen for two purposes takes one slot.
    for (int id : {choice.primary, choice.secondary, choice.slow, choice.weaken, choice.aura, choice.extra}) {
        if (id && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<PlanChoice> Planner::variants(const std::vector<int>& owned, int slotCount)
{
    std::vector<PlanChoice> out;
    auto add = [&](PlanChoice c) {
        // A choice that needs more slots than the player has is dropped, even the sensible one, so
        // the result can be empty.
        if (static_cast<int>(loadoutFor(c).size()) > slotCount) {
            return;
        }
        for (const PlanChoice& o : out) {
            if (o.name() == c.name()) {
                return;
            }
        }
        out.push_back(c);
    };
    const PlanChoice base = sensible(owned);
    add(base);
    const std::vector<int> damage = TowerRoles::withRole(owned, TowerRole::damage);
    // Every damage type owned as the main one, with the same support, so that each type the
    // player paid for is tried where it may be the best.
    for (int id : damage) {
        PlanChoice c = base;
        c.primary = id;
        c.secondary = id == base.primary ? base.secondary : 0;
        add(c);
    }
    // The first shooter beside each other damage type, on every other cell.
    for (int id : damage) {
        if (id != base.primary) {
            PlanChoice c = base;
            c.secondary = id;
            add(c);
        }
    }
    PlanChoice denser = base;
    // About 30% more damage towers from the same loadout, still capped by kMaxDamageTowers in
    // make.
    denser.density = 1.3;
    add(denser);
    for (int id : owned) {
        const TowerRole role = TowerRoles::of(id);
        if (role == TowerRole::slow && id != base.slow) {
            PlanChoice c = base;
            c.slow = id;
            add(c);
        }
        if (role == TowerRole::weaken && id != base.weaken) {
            PlanChoice c = base;
            c.weaken = id;
            add(c);
        }
        // Each special type (savings bank, send-back, dice, ufo, evil) beside the sensible plan.
        if (role == TowerRole::bank || role == TowerRole::sendBack || role == TowerRole::special) {
            PlanChoice c = base;
            c.extra = id;
            add(c);
        }
    }
    return out;
}

} // namespace bot
