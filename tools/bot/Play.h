#pragma once

#include "engine/platform/JsonValue.h"
#include "tools/bot/BattleBot.h"
#include "tools/bot/Collection.h"
#include "tools/bot/Planner.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bot {

class Levels;

/// Where the game's generated files are.
struct GameFiles
{
    std::vector<std::string> assets;
};

/// One play: a level and difficulty, a collection, a plan choice (none: nothing is built), a
/// seed. Fixed by these, it always ends the same way.
struct PlayRequest
{
    int theme = 0;
    int level = 0;
    int difficulty = 0;
    std::string profile;
    std::uint32_t seed = 1;
    Collection collection;
    std::optional<PlanChoice> choice;
    std::vector<int> loadout;
    std::map<std::string, std::string> store; // the campaign's save; empty: a fresh one
    std::string wavesText;                    // waves to play instead of the level's own (the tuner's trials)
    std::string overlayDir;                   // where their stage file is written, searched before the assets
    bool keepScript = false;
    bool keepStore = false;
};

struct PlayResult
{
    PlayOutcome outcome;
    std::string plan;
    std::vector<int> owned;
    std::string script;
    std::map<std::string, std::string> store;

    engine::JsonValue toJson() const;
    static PlayResult fromJson(const engine::JsonValue& json);
};

/// Plays a request in this process (a fresh one: see Workers).
PlayResult playHere(const PlayRequest& request, const Levels& levels, const GameFiles& files);

/// A list of tower ids as the results write it, and read back (a missing list is empty).
engine::JsonValue idList(const std::vector<int>& ids);
std::vector<int> idsOf(const engine::JsonValue* list);

/// The names of the difficulties as the report writes them.
const char* difficultyName(int difficulty);
int difficultyFromName(const std::string& name);

} // namespace bot
