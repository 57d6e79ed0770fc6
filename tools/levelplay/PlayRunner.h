#pragma once

#include <map>
#include <string>
#include <vector>

namespace levelplay {

/// The battle as one state dump shows it.
struct BattleState
{
    int round = 0;
    bool valid = false;
    bool finished = false; // the end panel is up
    double cash = 0;
    int lives = 0;
    int waveShown = 0;
    int waveCount = 0;
    std::map<int, int> towers; // cell -> level
};

/// One run of the game on a script: the state after every round and at the end.
struct RunRecord
{
    std::vector<BattleState> rounds;
    BattleState last;
    std::string error; // why the run could not be read, empty when it could
};

/// Runs the game headless on a script written by PlayScript and reads the state dumps it prints.
class PlayRunner
{
public:
    struct Options
    {
        std::string program;
        std::string assets;  // empty: the program's default asset folder
        std::string workDir; // the script, the save folder and the output go here
        unsigned seed = 1;
    };

    static RunRecord run(const std::string& name, const std::string& script, const Options& options);
    /// Reads one state dump's battle section.
    static BattleState readDump(const std::string& json);
};

} // namespace levelplay
