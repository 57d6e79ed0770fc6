#pragma once

#include "tools/bot/Play.h"
#include "tools/bot/Profiles.h"

#include <functional>
#include <string>
#include <vector>

namespace bot {

class Levels;

/// Moves one .waves file towards its band with two knobs: the life of every wave on a ramp (the
/// first as written, the last times the factor, each wave the same step harder than the one
/// before), and then the life of the last wave's records on top (the wave that decides how many
/// enemies get through, with no cash left to earn after it), kept within a bounded step of the
/// rest of the file. The author's counts, spacing, speeds and mix stay as written, and so does the
/// text around the numbers. It plays the campaign profile on the file and searches the factors
/// that leave the level's target of lives; the result goes into the header comment.
class Tuner
{
public:
    struct Result
    {
        int theme = 0, level = 0, difficulty = 0;
        int target = 0;
        double factor = 1;      // the ramp's factor on the last wave
        double tail = 1;        // the last wave's life, on top
        std::vector<int> lives; // per seed, at the chosen factor (0 when lost)
        int median = 0;
        std::vector<int> plainLives; // the plain profile's, when it was played
        int plainMedian = 0;
        int trials = 0;
        std::string path;
    };

    /// The lives the campaign profile should keep: a theme starts gently and ends tight.
    static int targetLives(int level, int difficulty);
    /// `text` with every record's life multiplied by `factor` (at least 1); nothing else moves.
    /// With `lastWaveOnly` only the records of the last wave (its `wave` or `group` line and the
    /// `then` lines after it) change.
    static std::string scaleLives(const std::string& text, double factor, bool lastWaveOnly = false);
    /// `text` with each wave's life multiplied by a factor that climbs geometrically from 1 on the
    /// first wave to `factor` on the last (at least 1 each), so that a harder level grows harder
    /// wave by wave instead of from its first enemy.
    static std::string rampLives(const std::string& text, double factor);
    /// `text` with each record's life multiplied by `factorOf(wave, waves)` of its wave.
    static std::string scaleBy(const std::string& text, const std::function<double(int, int)>& factorOf);
    /// `text` with the bot's result line in its header (in place of an older one).
    static std::string withResult(const std::string& text, const Result& result);

    /// What a file must also respect besides its target: a harder difficulty leaves no more lives
    /// than the easier one beside it, for the campaign and for the plain player (towers 1 and 2),
    /// and the first levels leave the plain player enough to learn from.
    struct Bounds
    {
        int campaignAtMost = 10;
        int plainAtMost = 10;
        int plainAtLeast = 0;
        bool playPlain = false;
        bool search = true; // false: only play the file as it is
    };

    /// Tunes one file in this process (its plays run in child processes); `write` saves it.
    static Result tune(const Levels& levels, const GameFiles& files, const CollectionTable& table, int theme,
                       int level, int difficulty, int seeds, const std::string& workDir, bool write,
                       const Bounds& bounds);
    /// The three files of one level, easiest first, each bounded by the one before it.
    static std::vector<Result> tuneLevel(const Levels& levels, const GameFiles& files,
                                         const CollectionTable& table, int theme, int level,
                                         const std::vector<int>& difficulties, int seeds,
                                         const std::string& workDir, bool write);
};

} // namespace bot
