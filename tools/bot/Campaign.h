#pragma once

#include "tools/bot/Play.h"
#include "tools/bot/Profiles.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bot {

class Levels;

/// A player who comes through the whole game from a fresh save: every level in unlock order,
/// each on normal, then easy, then hard, with the campaign profile, playing a lost one again
/// (up to three tries). The diamonds are what the game itself awards on the way (level
/// rewards, dropped diamonds); between levels they are spent through the game's own store and
/// loadout code:
///
///  - the next tower type (the lowest id not owned) as soon as it can be paid for;
///  - once every type is owned, the sixth and the seventh loadout slot, then trait levels for
///    the types the campaign built most.
class Campaign
{
public:
    struct Stop
    {
        int theme = 0;
        int level = 0;
        Collection collection;         // what is owned on arrival
        std::vector<PlayResult> plays; // normal, easy, hard: the first attempt of each
        std::vector<int> attempts;     // plays of each until won (or given up)
    };

    /// Called on arrival at a level, after shopping and before its plays (the tuner's hook).
    using Arrival = std::function<void(const Stop&)>;

    /// Plays the campaign on `seed`; `progress` is told of each level as it is done.
    static std::vector<Stop> run(const Levels& levels, const GameFiles& files, std::uint32_t seed,
                                 const std::function<void(const Stop&)>& progress,
                                 const Arrival& arrival = nullptr);
    static CollectionTable table(const std::vector<Stop>& stops);

    static engine::JsonValue toJson(const std::vector<Stop>& stops);
    static CollectionTable tableFromJson(const engine::JsonValue& json);
};

} // namespace bot
