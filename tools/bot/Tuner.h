#pragma once

#include "tools/bot/Play.h"
#include "tools/bot/Profiles.h"

#include <string>
#include <vector>

namespace bot {

class Levels;

/// Moves one .waves file towards its band: it scales the life of every record by one factor
/// (the author's counts, spacing, speeds and mix stay as written, and so does the text around
/// the numbers), plays the campaign profile on it, and searches the factor that leaves the
/// level's target of lives. The result goes into the file's header comment.
class Tuner
{
public:
    struct Result
    {
        int theme = 0, level = 0, difficulty = 0;
        int target = 0;
        double factor = 1;
        std::vector<int> lives; // per seed, at the chosen factor (0 when lost)
        int median = 0;
        int trials = 0;
        std::string path;
    };

    /// The lives the campaign profile should keep: a theme starts gently and ends tight.
    static int targetLives(int level, int difficulty);
    /// `text` with every record's life multiplied by `factor` (at least 1); nothing else moves.
    static std::string scaleLives(const std::string& text, double factor);
    /// `text` with the bot's result line in its header (in place of an older one).
    static std::string withResult(const std::string& text, const Result& result);

    /// Tunes one file in this process (its plays run in child processes); `write` saves it.
    static Result tune(const Levels& levels, const GameFiles& files, const CollectionTable& table, int theme,
                       int level, int difficulty, int seeds, const std::string& workDir, bool write);
};

} // namespace bot
