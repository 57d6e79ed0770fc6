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
/// each on normal, then easy, then hard, with the campaign profile. The diamonds are what the
/// game itself awards on the way (level rewards, dropped diamonds); between levels they are
/// spent through the game's own store and loadout code:
///
///  - the next tower type (the lowest id not owned) as soon as it can be paid for;
///  - after each new type, one trait level for the type the campaign built most so far;
///  - a sixth and a seventh loadout slot once more types are owned than slots hold.
class Campaign
{
public:
    struct Stop
    {
        int theme = 0;
        int level = 0;
        Collection collection;         // what is owned on arrival
        std::vector<PlayResult> plays; // normal, easy, hard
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
