/*
 * Turns a profile name and a level into the play requests that the bot runs for it. Three profiles
 * give one request each, while the expert gives one per plan variant, all with the same seed. The
 * campaign and the expert take their collection from the table; the other two keep the default
 * one.
 */
#include "tools/bot/Profiles.h"

#include "tools/bot/Planner.h"
#include "tools/bot/TowerRoles.h"

#include <algorithm>

namespace bot {

const std::vector<std::string>& Profiles::names()
{
    static const std::vector<std::string> n{"nothing", "plain", "campaign", "expert"};
    return n;
}

bool Profiles::known(const std::string& profile)
{
    const auto& n = names();
    return std::find(n.begin(), n.end(), profile) != n.end();
}

// Fills the slots in order of need: a damage type, a slowing one, a second damage type, an aura, a
// weakening one, then the remaining damage types. Id 0 means none and is skipped, as are repeats.
// With damage types 5, 7, 9, slowing type 2 and 4 slots the result is 5, 2, 7, 9.
std::vector<int> Profiles::loadoutOf(const Collection& c)
{
    std::vector<int> out;
    auto take = [&](int id) {
        if (id && static_cast<int>(out.size()) < c.slots &&
            std::find(out.begin(), out.end(), id) == out.end()) {
            out.push_back(id);
        }
    };
    const std::vector<int> damage = TowerRoles::withRole(c.owned, TowerRole::damage);
    const std::vector<int> slow = TowerRoles::withRole(c.owned, TowerRole::slow);
    const std::vector<int> weaken = TowerRoles::withRole(c.owned, TowerRole::weaken);
    const std::vector<int> aura = TowerRoles::withRole(c.owned, TowerRole::aura);
    take(damage.empty() ? 1 : damage[0]);
    take(slow.empty() ? 0 : slow[0]);
    take(damage.size() > 1 ? damage[1] : 0);
    take(aura.empty() ? 0 : aura[0]);
    take(weaken.empty() ? 0 : weaken[0]);
    for (int id : damage) {
        take(id);
    }
    return out;
}

std::vector<PlayRequest> Profiles::requests(const std::string& profile, int theme, int level, int difficulty,
                                            std::uint32_t seed, const CollectionTable* table)
{
    PlayRequest base;
    base.theme = theme;
    base.level = level;
    base.difficulty = difficulty;
    base.profile = profile;
    base.seed = seed;
    if (profile == "nothing") {
        base.loadout = {1, 2};
        return {base};
    }
    if (profile == "plain") {
        base.loadout = {1, 2};
        base.choice = Planner::sensible(base.loadout);
        return {base};
    }
    // A missing table or level leaves the default collection in place.
    if (table) {
        const auto it = table->find({theme, level});
        if (it != table->end()) {
            base.collection = it->second;
        }
    }
    if (profile == "campaign") {
        base.loadout = loadoutOf(base.collection);
        base.choice = Planner::sensible(base.loadout);
        return {base};
    }
    // Names not handled above also end up here, so check them with known() first.
    std::vector<PlayRequest> out;
    for (const PlanChoice& choice : Planner::variants(base.collection.owned, base.collection.slots)) {
        PlayRequest r = base;
        r.choice = choice;
        r.loadout = Planner::loadoutFor(choice);
        out.push_back(r);
    }
    return out;
}

} // namespace bot
