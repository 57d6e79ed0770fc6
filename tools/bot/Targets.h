#pragma once

#include <string>
#include <vector>

namespace bot {

/// One play as the report lists it.
struct PlayEntry
{
    int theme = 0;
    int level = 0;
    int difficulty = 0;
    std::string profile;
    unsigned seed = 1;
    bool won = false;
    int lives = 0;
    int wave = 0;
    int waves = 0;
    std::vector<int> towers;
    std::vector<int> owned;
    std::string plan;
    std::string error;
};

/// One balance target and whether the plays meet it.
struct TargetResult
{
    std::string name;
    bool held = true;
    int checked = 0;                 // level and difficulty combinations looked at
    std::vector<std::string> misses; // each miss, with its numbers
};

/// The balance targets, checked on whatever plays there are (all 240 combinations, or a sample).
class Targets
{
public:
    static std::vector<TargetResult> check(const std::vector<PlayEntry>& plays);
};

} // namespace bot
