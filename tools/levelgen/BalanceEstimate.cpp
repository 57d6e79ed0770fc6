/*
 * Plays the records of a level in order against a greedy buying plan and keeps the lowest ratio of
 * damage dealt to damage needed. The road length in reach is worked out once for each usable cell,
 * tower level and road, and both the buying step and the margins read that table. Buying weighs
 * each road by its share of the level's enemies. A record's kill cash is added after its margin is
 * taken, so it can only pay for later waves.
 */
#include "tools/levelgen/BalanceEstimate.h"

#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/RoadGeometry.h"

#include <cmath>
#include <map>
#include <vector>

namespace levelgen {

namespace {

constexpr double kCellWidth = 66;
constexpr double kCellHeight = 60;
const double kPower[4] = {10, 18, 27, 38};
const double kInterval[4] = {0.7, 0.5, 0.3, 0.3};
// Ranges are in cell widths: 2.1 becomes 2.1 * 66 = 138.6 in the units of the road points.
const double kRange[4] = {2.1, 2.5, 2.5, 2.9};
// Index 0 is the price of building, the others of one upgrade each, so a tower at the top level
// has cost 100 + 160 + 220 + 300 = 780.
const int kCost[4] = {100, 160, 220, 300};
const int kStartCash[kDifficultyCount] = {800, 600, 300};

// Both steps cut to a whole number, so they cannot be merged into one factor: life 101 at
// difficulty 0 in theme 2 goes to 85 and then 59, while 0.85 * 0.7 at once would give 60.
int scaledLife(int life, int difficulty, int theme)
{
    const float first[] = {0.85f, 0.95f, 1.0f};
    const float second[] = {0.7f, 0.85f, 1.0f};
    int v = static_cast<int>(static_cast<float>(life) * first[difficulty]);
    if (theme >= 2) {
        v = static_cast<int>(static_cast<float>(v) * second[difficulty]);
    }
    return v;
}

// Turns a record's path value into road indexes: 3 is road 3 alone, while 12 and 102 both mean
// roads 0 and 1. The indexes are not checked against the map, so callers skip those outside it.
std::vector<int> roadsOf(int selector)
{
    int n = 1, first = selector;
    if (selector > 10 && selector < 100) {
        n = selector - 10, first = 0;
    } else if (selector > 100) {
        n = selector - 100, first = 0;
    }
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(first + i);
    }
    return out;
}

} // namespace

BalanceEstimate::Result BalanceEstimate::estimate(const MapDesign& map, const WaveDesign& waves)
{
    Result result;
    const int roads = static_cast<int>(map.paths.size());
    const int difficulty = std::min(std::max(waves.difficulty, 0), kDifficultyCount - 1);
    if (roads == 0 || waves.records.empty()) {
        return result;
    }
    std::vector<std::vector<RoadPoint>> lines;
    for (const PathDesign& p : map.paths) {
        lines.push_back(roadLine(p));
    }
    const MapGrid grid(map);
    // reach[cell][level][road]: road length in reach of a tower 1 of that level on that cell.
    std::map<int, std::vector<std::vector<double>>> reach;
    for (int c = 0; c < kCellCount; ++c) {
        if (!grid.isSite(c) || grid.isPath(c) || grid.isObject(c)) {
            continue;
        }
        // Rows count down from the top while y grows upwards, so cell 0 has its centre at (33,
        // 450) and each further row lies 60 lower.
        const RoadPoint centre{(c % kGridColumns) * kCellWidth + kCellWidth / 2,
                               kCellHeight * (8 - c / kGridColumns) - kCellHeight / 2};
        auto& r = reach[c];
        r.assign(4, std::vector<double>(static_cast<std::size_t>(roads), 0.0));
        for (int level = 0; level < 4; ++level) {
            for (int road = 0; road < roads; ++road) {
                r[level][road] = lengthInReach(lines[road], centre, kRange[level] * kCellWidth);
            }
        }
    }
    // Traffic share of each road over the whole level.
    std::vector<double> share(static_cast<std::size_t>(roads), 0.0);
    double traffic = 0;
    for (const WaveRecordDesign& r : waves.records) {
        const std::vector<int> used = roadsOf(r.path.value);
        for (int road : used) {
            if (road >= 0 && road < roads) {
                // A record's enemies are split evenly over its roads: 10 enemies with path 12 add
                // 5 to road 0 and 5 to road 1.
                share[road] += static_cast<double>(r.count.value) / used.size();
            }
        }
        traffic += r.count.value;
        result.livesAtStake += r.count.value * (r.kind.value > 99 ? 2 : 1);
    }
    for (double& s : share) {
        s = traffic > 0 ? s / traffic : 0;
    }

    std::map<int, int> towers; // cell -> level
    for (const PlacedTowerDesign& t : map.towers) {
        // Towers on cells missing from the table must be left out, because worth() indexes
        // reach[cell] without checking that it exists.
        if (t.towerId == 1 && reach.count(t.cell)) {
            towers[t.cell] = t.level;
        }
    }
    auto dps = [](int level) { return kPower[level] / kInterval[level]; };
    // Concave in each road's damage, so the plan spreads over the roads.
    auto worth = [&](const std::map<int, int>& plan) {
        double total = 0;
        for (int road = 0; road < roads; ++road) {
            double damage = 0;
            for (const auto& [cell, level] : plan) {
                damage += dps(level) * reach[cell][level][road];
            }
            total += share[road] * std::sqrt(damage);
        }
        return total;
    };

    double cash = kStartCash[difficulty];
    result.weakestMargin = 1e9;
    int wave = 0;
    for (const WaveRecordDesign& r : waves.records) {
        if (r.role != RecordRole::continuesWave) {
            ++wave;
            // Buys one build or upgrade at a time and weighs all cells again after each, since
            // every purchase changes what the next is worth. It ends when nothing affordable adds
            // worth.
            for (;;) {
                const double now = worth(towers);
                int bestCell = -1, bestCost = 0;
                double bestGain = 0;
                for (const auto& entry : reach) {
                    const int cell = entry.first;
                    const auto it = towers.find(cell);
                    const int level = it == towers.end() ? -1 : it->second;
                    // Level -1 stands for an empty cell, so level + 1 is the step to buy. Testing
                    // for level 3 first keeps the index within kCost.
                    if (level >= 3 || kCost[level + 1] > cash) {
                        continue;
                    }
                    std::map<int, int> trial = towers;
                    trial[cell] = level + 1;
                    // Gain is measured per unit of cash, so a cheap build can beat a stronger
                    // upgrade. On a tie the lowest cell number wins.
                    const double gain = (worth(trial) - now) / kCost[level + 1];
                    if (gain > bestGain) {
                        bestGain = gain, bestCell = cell, bestCost = kCost[level + 1];
                    }
                }
                if (bestCell < 0) {
                    break;
                }
                towers[bestCell] = towers.count(bestCell) ? towers[bestCell] + 1 : 0;
                cash -= bestCost;
            }
        }
        // The floor of 1 on life and speed keeps the divisions below from dividing by zero.
        const double life = std::max(1, scaledLife(r.life.value, difficulty, map.theme));
        const double speed = std::max(1, r.speed.value);
        const double every = r.interval.value / 10.0;
        const std::vector<int> used = roadsOf(r.path.value);
        for (int road : used) {
            if (road < 0 || road >= roads) {
                continue;
            }
            const double enemies = static_cast<double>(r.count.value) / used.size();
            double perEnemy = 0, whole = 0;
            for (const auto& [cell, level] : towers) {
                const double inReach = reach[cell][level][road] / speed;
                perEnemy += dps(level) * inReach;
                if (inReach > 0) {
                    // A tower fires from the first enemy's entry until the last one leaves. With
                    // 10 enemies over two roads at 0.5 apart, this road gets 5 of them 1.0 apart,
                    // which adds 4 * 1.0 to the time one enemy spends in reach.
                    whole += dps(level) * (inReach + std::max(0.0, enemies - 1) * every * used.size());
                }
            }
            const double margin = std::min(perEnemy / life, whole / (enemies * life));
            if (margin < result.weakestMargin) {
                result.weakestMargin = margin;
                result.weakestWave = wave;
            }
        }
        cash += static_cast<double>(r.count.value) * r.cash.value;
    }
    result.towersBuilt = static_cast<int>(towers.size());
    return result;
}

} // namespace levelgen
