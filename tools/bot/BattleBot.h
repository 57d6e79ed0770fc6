#pragma once

#include "tools/bot/BattlePlan.h"
#include "tools/bot/Collection.h"
#include "tools/levelgen/LevelDesign.h"

#include <map>
#include <string>
#include <vector>

namespace bot {

class BotStage;

/// How one battle ended.
struct PlayOutcome
{
    bool finished = false; // the end panel came up
    bool won = false;
    int lives = 0;
    int wave = 0;            // waves announced
    int waves = 0;           // waves of the level
    std::vector<int> towers; // the ids built, ascending, each once
    std::string error;
};

/// Plays one battle on a stage as a player does: sets up the collection, starts the level,
/// switches to double speed, then taps cells and menu buttons to follow a plan, makes map
/// objects that pay the focus target while the road is clear and bosses the focus target when
/// they come, frame by frame until the end panel is up.
class BattleBot
{
public:
    struct Options
    {
        int theme = 0;
        int level = 0;
        int difficulty = 0;
        const levelgen::MapDesign* map = nullptr;
        Collection collection;
        std::vector<int> loadout;
        BattlePlan plan; // empty: nothing is built
        bool useFocus = true;
    };

    static PlayOutcome play(BotStage& stage, const Options& options);
};

} // namespace bot
