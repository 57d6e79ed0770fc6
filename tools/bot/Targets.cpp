/*
 * Checks a set of plays against seven balance targets and lists each miss with its numbers. The
 * plays are first grouped into cells, one per profile, theme, level and difficulty, so that seeds
 * are judged together by median and majority. One pass over the cells settles what concerns a
 * single level and gathers counts; later passes use these counts and the cells for whole themes,
 * the curve and the tower types. Combinations that were not played are passed over, so a sample
 * can be checked too.
 */
#include "tools/bot/Targets.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace bot {

namespace {

// Must keep the order of the difficulty numbers 0 to 2, which index it directly.
const char* const kDifficulty[] = {"easy", "normal", "hard"};

// The plays of one level, difficulty and profile over the seeds.
struct Cell
{
    // The three lists run in parallel: one index is one play. The pointers lead into the caller's
    // list, which has to stay unchanged while the cells are in use.
    std::vector<int> lives;
    std::vector<bool> won;
    std::vector<const PlayEntry*> plays;

    // Sorts a copy, because the original order must still match the won list. Losses are stored as
    // 0 and the lower middle is taken, so a cell not won on more than half of its seeds has a
    // median of 0: 0, 0, 7, 8 gives 0.
    int medianLives() const
    {
        std::vector<int> l = lives;
        std::sort(l.begin(), l.end());
        return l.empty() ? 0 : l[(l.size() - 1) / 2];
    }
    int wins() const { return static_cast<int>(std::count(won.begin(), won.end(), true)); }
    // A tie is not enough: 2 wins out of 4 fail, 2 out of 3 pass.
    bool mostlyWon() const { return 2 * wins() > static_cast<int>(won.size()); }
};

using Key = std::tuple<std::string, int, int, int>; // profile, theme, level, difficulty

std::string where(int theme, int level, int difficulty)
{
    return "theme " + std::to_string(theme) + " level " + std::to_string(level) + " " +
           kDifficulty[difficulty];
}

// Gives the median and then the seeds in the order they were played, such as "5 lives (seeds: 5 6
// 0 lost)".
std::string livesText(const Cell& c)
{
    std::ostringstream s;
    s << c.medianLives() << " lives (seeds:";
    for (std::size_t i = 0; i < c.lives.size(); ++i) {
        s << " " << c.lives[i] << (c.won[i] ? "" : " lost");
    }
    s << ")";
    return s.str();
}

} // namespace

// The result has one entry per target, in the order of their numbers, even when nothing was
// checked for it.
std::vector<TargetResult> Targets::check(const std::vector<PlayEntry>& plays)
{
    std::map<Key, Cell> cells;
    for (const PlayEntry& p : plays) {
        Cell& c = cells[{p.profile, p.theme, p.level, p.difficulty}];
        c.lives.push_back(p.won ? p.lives : 0);
        c.won.push_back(p.won);
        c.plays.push_back(&p);
    }
    // Looks up without inserting, so asking for a combination that was not played does not add an
    // empty cell.
    auto find = [&](const std::string& profile, int t, int l, int d) -> const Cell* {
        const auto it = cells.find({profile, t, l, d});
        return it == cells.end() ? nullptr : &it->second;
    };
    std::vector<TargetResult> out;
    auto add = [&](TargetResult r) {
        // A target without misses holds, also when no play concerned it; the checked count tells
        // the two apart.
        r.held = r.misses.empty();
        out.push_back(std::move(r));
    };

    TargetResult nothing;
    nothing.name = "1. lost with nothing built";
    TargetResult expert;
    expert.name = "2. won by the expert";
    TargetResult bands;
    bands.name = "3. campaign: easy won with 7-10 lives, normal won with 3-9 and at most a quarter of a "
                 "theme's normal plays at 10, hard at most 7 and won on 2 of 3 seeds on levels 0-6";
    TargetResult order;
    order.name = "4. lives on easy >= normal >= hard (campaign and plain)";
    TargetResult curve;
    curve.name = "5. a rising curve within and across themes (campaign, normal and hard)";
    TargetResult teach;
    teach.name = "6. theme 0 levels 0-2 won by the plain profile on easy and normal with 5 lives or more";
    TargetResult types;
    types.name = "7. every tower type in a few of the expert's best plans, none in more than 90 %";
    std::map<int, std::pair<int, int>> normalTens; // theme -> (normal plays at 10, normal plays)
    std::map<int, int> typeUse;
    int expertPlans = 0;
    // The map is sorted, so the misses come out by profile, theme, level and difficulty whatever
    // the order of the plays.
    for (const auto& [key, c] : cells) {
        const auto& [profile, t, l, d] = key;
        if (profile == "nothing") {
            ++nothing.checked;
            // Stricter than a majority: a single seed won with nothing built is a miss.
            if (c.wins() > 0) {
                nothing.misses.push_back(where(t, l, d) + " is won with nothing built on " +
                                         std::to_string(c.wins()) + " seeds");
            }
        } else if (profile == "expert") {
            ++expert.checked;
            if (!c.mostlyWon()) {
                expert.misses.push_back(where(t, l, d) + ": the expert keeps " + livesText(c));
            }
            for (const PlayEntry* p : c.plays) {
                // Only plays on the cell's first seed count towards tower use. With one play per
                // seed, a level played on three seeds adds one plan, not three.
                if (p->seed == c.plays.front()->seed) {
                    ++expertPlans;
                    for (int id : p->towers) {
                        ++typeUse[id];
                    }
                }
            }
        } else if (profile == "campaign") {
            ++bands.checked;
            const int lives = c.medianLives();
            if (d == 0 && (!c.mostlyWon() || lives < 7)) {
                bands.misses.push_back(where(t, l, d) + " keeps " + livesText(c) + ", not 7-10");
            }
            if (d == 1) {
                if (!c.mostlyWon() || lives < 3 || lives > 9) {
                    bands.misses.push_back(where(t, l, d) + " keeps " + livesText(c) + ", not 3-9");
                }
                // Counts levels by their median, not single plays, so the number of seeds does not
                // change a level's weight.
                normalTens[t].first += lives == 10 ? 1 : 0;
                normalTens[t].second += 1;
            }
            if (d == 2) {
                if (lives > 7) {
                    bands.misses.push_back(where(t, l, d) + " keeps " + livesText(c) + ", more than 7");
                }
                // Multiplied out to avoid rounding: with 3 seeds, 2 wins give 6 < 6 and pass, 1
                // win gives 3 < 6 and is a miss.
                if (l <= 6 && 3 * c.wins() < 2 * static_cast<int>(c.won.size())) {
                    bands.misses.push_back(where(t, l, d) + " is won on " + std::to_string(c.wins()) +
                                           " of " + std::to_string(c.won.size()) + " seeds, not two thirds");
                }
            }
        }
        // The easy cell stands for its level, so the three difficulties are compared once and not
        // three times. The comparison needs both of the other cells; equal medians pass.
        if ((profile == "campaign" || profile == "plain") && d == 0) {
            ++order.checked;
            const Cell* normal = find(profile, t, l, 1);
            const Cell* hard = find(profile, t, l, 2);
            if (normal && hard &&
                !(c.medianLives() >= normal->medianLives() && normal->medianLives() >= hard->medianLives())) {
                order.misses.push_back(profile + " theme " + std::to_string(t) + " level " +
                                       std::to_string(l) + ": " + std::to_string(c.medianLives()) + " / " +
                                       std::to_string(normal->medianLives()) + " / " +
                                       std::to_string(hard->medianLives()));
            }
        }
        // Tests the plain profile a second time, apart from the order target above, so this is not
        // an else branch.
        if (profile == "plain" && t == 0 && l <= 2 && d <= 1) {
            ++teach.checked;
            if (!c.mostlyWon() || c.medianLives() < 5) {
                teach.misses.push_back(where(t, l, d) + " keeps " + livesText(c));
            }
        }
    }
    // Runs after the cell pass because the counts must be complete. Of 10 levels, 2 at ten lives
    // pass (8 > 10 is false) and 3 are a miss (12 > 10).
    for (const auto& [theme, tens] : normalTens) {
        // A share of a theme's plays says something only over the whole theme.
        if (tens.second >= 10 && 4 * tens.first > tens.second) {
            bands.misses.push_back("theme " + std::to_string(theme) + ": " + std::to_string(tens.first) +
                                   " of " + std::to_string(tens.second) + " normal plays keep 10 lives");
        }
    }
    // The curve, where whole themes were played.
    for (int t = 0; t < 8; ++t) {
        // Only normal and hard have to follow the curve; easy is left out.
        for (int d : {1, 2}) {
            std::vector<int> lives;
            for (int l = 0; l < 10; ++l) {
                const Cell* c = find("campaign", t, l, d);
                if (!c) {
                    // One missing level leaves fewer than 10 medians, and the check below then
                    // skips this theme and difficulty.
                    break;
                }
                lives.push_back(c->medianLives());
            }
            if (lives.size() < 10) {
                continue;
            }
            ++curve.checked;
            std::ostringstream row;
            for (int v : lives) {
                row << " " << v;
            }
            for (int l = 1; l < 10; ++l) {
                // Small rises are allowed: from 4 to 6 lives passes, from 4 to 7 is reported as 3
                // more.
                if (lives[l] > lives[l - 1] + 2) {
                    curve.misses.push_back("theme " + std::to_string(t) + " " + kDifficulty[d] + " level " +
                                           std::to_string(l) + " keeps " +
                                           std::to_string(lives[l] - lives[l - 1]) +
                                           " lives more than the level before (" + row.str() + " )");
                }
            }
            // Equal lives at both ends pass; only a last level that keeps more than the first is a
            // miss.
            if (lives[9] > lives[0]) {
                curve.misses.push_back("theme " + std::to_string(t) + " " + kDifficulty[d] +
                                       " does not fall from level 0 to 9 (" + row.str() + " )");
            }
            // Another level may tie with level 9 for the fewest lives but not go below it.
            if (d == 2 && *std::min_element(lives.begin(), lives.end()) < lives[9]) {
                curve.misses.push_back("theme " + std::to_string(t) + " hard: level 9 is not the hardest (" +
                                       row.str() + " )");
            }
        }
        // Compares the start of a theme with the end of the one before, on normal. It needs only
        // these two cells, so it also works when the themes were not played whole.
        if (t > 0) {
            const Cell* first = find("campaign", t, 0, 1);
            const Cell* last = find("campaign", t - 1, 9, 1);
            if (first && last) {
                ++curve.checked;
                if (first->medianLives() < last->medianLives()) {
                    curve.misses.push_back("theme " + std::to_string(t) + " level 0 normal keeps " +
                                           std::to_string(first->medianLives()) +
                                           " lives, fewer than theme " + std::to_string(t - 1) +
                                           " level 9 (" + std::to_string(last->medianLives()) + ")");
                }
            }
        }
    }
    if (expertPlans > 0) {
        types.checked = 19;
        for (int id = 1; id <= 19; ++id) {
            // A type that was never used is inserted here with 0, and so is reported as well.
            const int n = typeUse[id];
            if (n < 3) {
                types.misses.push_back("tower " + std::to_string(id) + " is in " + std::to_string(n) +
                                       " best plans");
            }
            // More than 90 % in whole numbers: with 240 plans, 216 uses pass and 217 are a miss.
            if (10 * n > 9 * expertPlans) {
                types.misses.push_back("tower " + std::to_string(id) + " is in " + std::to_string(n) +
                                       " of " + std::to_string(expertPlans) + " best plans");
            }
        }
    }
    // Added only now, because the bands target collects misses in two separate passes and held is
    // set from the final list.
    for (TargetResult* r : {&nothing, &expert, &bands, &order, &curve, &teach, &types}) {
        add(*r);
    }
    return out;
}

} // namespace bot
