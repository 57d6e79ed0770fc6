#include "tools/levelplay/PlayPlan.h"

#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/RoadGeometry.h"
#include "tools/levelplay/MenuGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace levelplay {

using namespace levelgen;

namespace {

constexpr int kMaxShooters = 8;
constexpr int kSlowers = 1;
const int kStartCash[kDifficultyCount] = {800, 600, 300};
// A shooter built and raised to level 2 (the cheapest damage there is) costs 100 + 160 + 220.
constexpr int kShooterAtLevel2 = 480;
constexpr int kSlowerPrice = 150;
// Tower 1 at level 2 reaches 2.5 cells, tower 2 two cells.
constexpr double kShooterReach = 2.5 * MenuGeometry::kCellWidth;
constexpr double kSlowerReach = 2.0 * MenuGeometry::kCellWidth;

// The roads a wave record's path selector sends enemies along.
std::vector<int> roadsOf(int selector)
{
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

} // namespace

PlayPlan PlayPlan::make(const MapDesign& map, const WaveDesign& waves)
{
    PlayPlan plan;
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
                share[road] += static_cast<double>(r.count.value) / used.size();
            }
        }
    }
    bool pathCells[kCellCount] = {};
    for (int c = 0; c < kCellCount; ++c) {
        pathCells[c] = grid.isPath(c);
    }
    std::vector<bool> taken(kCellCount, false);
    for (const PlacedTowerDesign& t : map.towers) {
        if (MapGrid::inGrid(t.cell)) {
            taken[t.cell] = true;
        }
    }
    // Road length in reach of each usable cell, per road, for both tower kinds.
    std::map<int, std::vector<double>> shooterReach, slowerReach;
    for (int c = 0; c < kCellCount; ++c) {
        if (!grid.isSite(c) || grid.isPath(c) || grid.isObject(c) || taken[c]) {
            continue;
        }
        const bool tappable = MenuGeometry::cellTap(c, pathCells) && MenuGeometry::buildTap(c, 0) &&
                              MenuGeometry::buildTap(c, 1) && MenuGeometry::upgradeTap(c);
        if (!tappable) {
            continue;
        }
        const TapPoint centre = MenuGeometry::cellCentre(c);
        for (int road = 0; road < roads; ++road) {
            shooterReach[c].push_back(lengthInReach(lines[road], {centre.x, centre.y}, kShooterReach));
            slowerReach[c].push_back(lengthInReach(lines[road], {centre.x, centre.y}, kSlowerReach));
        }
    }
    // Cells one after another where they add the most, with less worth in a road already
    // well covered, so that every road that carries enemies gets its share.
    std::vector<double> covered(static_cast<std::size_t>(roads), 0.0);
    auto pick = [&](std::map<int, std::vector<double>>& reach) {
        int best = -1;
        double bestGain = 0;
        for (const auto& [cell, perRoad] : reach) {
            double gain = 0;
            for (int road = 0; road < roads; ++road) {
                gain += share[road] * (std::sqrt(covered[road] + perRoad[road]) - std::sqrt(covered[road]));
            }
            if (gain > bestGain) {
                best = cell, bestGain = gain;
            }
        }
        if (best >= 0) {
            for (int road = 0; road < roads; ++road) {
                covered[road] += reach[best][road];
            }
            shooterReach.erase(best);
            slowerReach.erase(best);
        }
        return best;
    };
    // As many shooters as the level's cash (start cash and every kill) takes to level 2: fewer
    // strong towers beat many weak ones.
    double cash = kStartCash[std::min(std::max(waves.difficulty, 0), kDifficultyCount - 1)];
    for (const WaveRecordDesign& r : waves.records) {
        cash += static_cast<double>(r.count.value) * r.cash.value;
    }
    const int shooterCount = std::min(
        kMaxShooters, std::max(2, static_cast<int>((cash - kSlowers * kSlowerPrice) / kShooterAtLevel2)));
    std::vector<int> shooters, slowers;
    for (int i = 0; i < shooterCount + kSlowers; ++i) {
        // The slowing tower comes second, on the best spot left then.
        const bool slow = i == 1 && static_cast<int>(slowers.size()) < kSlowers;
        const int cell = pick(slow ? slowerReach : shooterReach);
        if (cell < 0) {
            break;
        }
        (slow ? slowers : shooters).push_back(cell);
        plan.m_sites.emplace_back(cell, slow ? 2 : 1);
    }

    // The order of spending: a shooter raised to level 2, the slowing tower, then each new shooter
    // followed by its upgrades; then the shooters to level 3 and the slowing tower's upgrades.
    const int shooterPrices[4] = {100, 160, 220, 300};
    const int slowerPrices[4] = {150, 180, 220, 270};
    std::map<int, int> levels;
    auto buy = [&](PlayStep::Kind kind, int cell, int id) {
        const int level = kind == PlayStep::Kind::build ? 0 : levels[cell] + 1;
        levels[cell] = level;
        plan.m_steps.push_back({kind, cell, id, level, (id == 1 ? shooterPrices : slowerPrices)[level]});
    };
    // With several roads carrying enemies, one shooter for each first (the picks spread over
    // the roads), so that no road is left open while the first tower is raised.
    int usedRoads = 0;
    for (double traffic : share) {
        usedRoads += traffic > 0 ? 1 : 0;
    }
    const std::size_t early = usedRoads > 1 ? std::min<std::size_t>(usedRoads, shooters.size()) : 0;
    for (std::size_t i = 0; i < early; ++i) {
        buy(PlayStep::Kind::build, shooters[i], 1);
    }
    for (const auto& [cell, id] : plan.m_sites) {
        const bool built =
            std::find(shooters.begin(), shooters.begin() + early, cell) != shooters.begin() + early;
        if (!built) {
            buy(PlayStep::Kind::build, cell, id);
        }
        if (id == 1) {
            buy(PlayStep::Kind::upgrade, cell, id);
            buy(PlayStep::Kind::upgrade, cell, id);
        }
    }
    for (int cell : shooters) {
        buy(PlayStep::Kind::upgrade, cell, 1);
    }
    for (int cell : slowers) {
        for (int k = 0; k < 3; ++k) {
            buy(PlayStep::Kind::upgrade, cell, 2);
        }
    }
    return plan;
}

std::string PlayPlan::describe() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < m_sites.size(); ++i) {
        out << (i ? " " : "") << m_sites[i].first << ":" << m_sites[i].second;
    }
    return out.str();
}

} // namespace levelplay
