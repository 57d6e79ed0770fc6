#pragma once

#include "tools/levelplay/PlayPlan.h"

#include <string>
#include <vector>

namespace levelplay {

/// A purchase made at the start of a round (rounds count from 1).
struct TimedStep
{
    int round = 1;
    PlayStep step;
};

/// Writes the harness script that plays a level: it opens the battle with towers 1 and 2,
/// switches to double speed and then runs round after round. A round makes its purchases by taps
/// (close any open menu, open the cell's menu, tap the icon or the upgrade button), prints
/// "round N" and the state dump, and lets the battle run for a while. Every tap and wait is
/// guarded: the script stops once the level is over, so no tap ever reaches the end panel.
class PlayScript
{
public:
    struct Options
    {
        int theme = 0;
        int level = 0;
        int difficulty = 0;
        double roundSeconds = 0.5; // frame time of a round (a second of battle at double speed)
        int maxRounds = 1500;
        bool dumps = true; // print the state after every round
    };

    static std::string write(const levelgen::MapDesign& map, const std::vector<TimedStep>& purchases,
                             const Options& options);
};

} // namespace levelplay
