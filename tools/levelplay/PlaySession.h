#pragma once

#include "tools/levelgen/LevelDesign.h"
#include "tools/levelplay/PlayRunner.h"
#include "tools/levelplay/PlayScript.h"

#include <string>
#include <vector>

namespace levelplay {

/// Plays one level and difficulty as a saving player: it goes through the plan's purchases in
/// order and makes each one at the first round whose state shows enough cash. The game is only
/// run, never looked into: every run replays the purchases found so far (the battle repeats itself
/// exactly under one seed) and the state dumps of that run tell when the next one is affordable
/// and whether the taps of the last ones worked.
class PlaySession
{
public:
    struct Result
    {
        BattleState end;
        std::vector<TimedStep> purchases; // as made
        std::string script;               // the script of the last run
        std::string error;
        int runs = 0;
    };

    static Result play(const levelgen::MapDesign& map, const levelgen::WaveDesign& waves,
                       const std::string& name, const PlayRunner::Options& options);
    static Result playNothing(const levelgen::MapDesign& map, int difficulty, const std::string& name,
                              const PlayRunner::Options& options);
};

} // namespace levelplay
