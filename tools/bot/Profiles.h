#pragma once

#include "tools/bot/Collection.h"
#include "tools/bot/Play.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bot {

/// What the campaign owned when it reached each level: the collection a player has there.
using CollectionTable = std::map<std::pair<int, int>, Collection>;

/// The four ways the bot plays a level.
class Profiles
{
public:
    static const std::vector<std::string>& names(); // nothing, plain, campaign, expert
    static bool known(const std::string& profile);

    /// The loadout a player takes into a battle from a collection: the strongest damage types,
    /// one slowing, one weakening and the aura type when owned, as many as the slots hold.
    static std::vector<int> loadoutOf(const Collection& collection);

    /// The plays of a profile on one level: one for most, one per plan for the expert (the
    /// best of them is the expert's play). `table` is needed by campaign and expert.
    static std::vector<PlayRequest> requests(const std::string& profile, int theme, int level, int difficulty,
                                             std::uint32_t seed, const CollectionTable* table);
};

} // namespace bot
