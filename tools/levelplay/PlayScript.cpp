/*
 * Turns a timed purchase list into script text in one pass over the rounds. The save values and a
 * fixed start sequence come first, then each round adds its taps, an optional echo and dump, and
 * its wait. The dump follows the taps, so PlaySession can see in a round's own state whether that
 * round's purchases worked.
 */
#include "tools/levelplay/PlayScript.h"

#include "tools/levelgen/MapGrid.h"
#include "tools/levelplay/MenuGeometry.h"

#include <cmath>
#include <sstream>

namespace levelplay {

using namespace levelgen;

std::string PlayScript::write(const MapDesign& map, const std::vector<TimedStep>& purchases, const Options& o)
{
    std::ostringstream s;
    s << "# Theme " << o.theme << ", level " << o.level << ", difficulty " << o.difficulty << ", "
      << (purchases.empty() ? std::string("nothing built")
                            : "towers 1 and 2, " + std::to_string(purchases.size()) + " purchases")
      << "\n";
    s << "frames 2\n";
    s << "save set 1 " << o.theme << "\nsave set " << 200 + o.theme << " " << o.level << "\nsave set 4 "
      << o.difficulty << "\n";
    // The start hint has been seen, so the countdown starts at once.
    s << "save set " << 500 + o.theme << " 1\n";
    s << "loadout 1,2\ngoto battle\nframes 2\nseconds 3.6\nexpect state /battle/inputEnabled true\n";
    s << "press x1.png\nframes 1\nexpect state /director/timeScale 2\n";

    const MapGrid grid(map);
    bool pathCells[kCellCount] = {};
    for (int c = 0; c < kCellCount; ++c) {
        pathCells[c] = grid.isPath(c);
    }
    const char* const guard = "expect state /battle/levelOver false\n";
    auto tap = [&](TapPoint p) {
        s << guard << "tap " << std::lround(p.x) << " " << std::lround(p.y) << "\nframes 1\n";
    };
    std::size_t next = 0;
    for (int round = 1; round <= o.maxRounds; ++round) {
        // next only moves forward, so the purchases must come sorted by round. With rounds 3, 3
        // and 5, round 3 takes two and round 5 the last.
        for (; next < purchases.size() && purchases[next].round <= round; ++next) {
            const PlayStep& step = purchases[next].step;
            const auto open = MenuGeometry::cellTap(step.cell, pathCells);
            const auto press = step.kind == PlayStep::Kind::build
                                   ? MenuGeometry::buildTap(step.cell, step.towerId - 1)
                                   : MenuGeometry::upgradeTap(step.cell);
            // A purchase with no tap point is left out while next still moves past it. The round's
            // dump then lacks it, and PlaySession counts it as a miss.
            if (open && press) {
                s << "# " << (step.kind == PlayStep::Kind::build ? "build tower " : "upgrade tower ")
                  << step.towerId << " on cell " << step.cell << " to level " << step.level << "\n";
                tap(MenuGeometry::closeTap());
                tap(*open);
                tap(*press);
            }
        }
        if (o.dumps) {
            s << "echo round " << round << "\ndump state\n";
        }
        s << guard << "seconds " << o.roundSeconds << "\n";
    }
    return s.str();
}

} // namespace levelplay
