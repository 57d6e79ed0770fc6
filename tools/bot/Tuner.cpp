#include "tools/bot/Tuner.h"

#include "tools/bot/Levels.h"
#include "tools/bot/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace bot {

namespace {

constexpr int kSteps = 7;
constexpr double kLowest = 0.2, kHighest = 16.0;
// The last wave moves at most this far from the rest of the file, so that a level climbs over its
// waves instead of ending in a wall that the waves before it never prepared.
constexpr double kTailLowest = 1.0 / 3, kTailHighest = 3.0;

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int median(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[(v.size() - 1) / 2];
}

} // namespace

int Tuner::targetLives(int level, int difficulty)
{
    // Two lives between the difficulties, so that a seed's luck does not swap their order.
    static const int kEasy[10] = {10, 9, 9, 9, 9, 9, 8, 8, 8, 8};
    static const int kNormal[10] = {8, 7, 7, 6, 6, 5, 5, 4, 4, 3};
    static const int kHard[10] = {6, 5, 5, 4, 4, 3, 3, 2, 2, 1};
    const int l = std::clamp(level, 0, 9);
    return difficulty == 0 ? kEasy[l] : difficulty == 1 ? kNormal[l] : kHard[l];
}

std::string Tuner::scaleLives(const std::string& text, double factor, bool lastWaveOnly)
{
    return scaleBy(text, [factor, lastWaveOnly](int wave, int waves) {
        return !lastWaveOnly || wave == waves - 1 ? factor : 1.0;
    });
}

std::string Tuner::rampLives(const std::string& text, double factor)
{
    // Geometric over the waves, so that each wave is the same step harder than the one before.
    return scaleBy(text, [factor](int wave, int waves) {
        return waves <= 1 ? factor : std::pow(factor, static_cast<double>(wave) / (waves - 1));
    });
}

std::string Tuner::scaleBy(const std::string& text, const std::function<double(int, int)>& factorOf)
{
    auto keywordOf = [](const std::string& line) {
        const std::size_t at = line.find_first_not_of(" \t");
        return at == std::string::npos ? std::string() : line.substr(at, line.find_first_of(" \t", at) - at);
    };
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
    }
    // A wave opens at a `wave` or `group` line; its `then` lines belong to it.
    int waves = 0;
    for (const std::string& line : lines) {
        const std::string k = keywordOf(line);
        waves += k == "wave" || k == "group" ? 1 : 0;
    }
    int wave = -1;
    std::ostringstream out;
    for (std::string& line : lines) {
        // Records are "keyword count kind life ..."; the life is the fourth word.
        const std::size_t at = line.find_first_not_of(" \t");
        const std::string keyword = keywordOf(line);
        wave += keyword == "wave" || keyword == "group" ? 1 : 0;
        const double factor = wave >= 0 ? factorOf(wave, waves) : 1.0;
        if (factor != 1.0 && (keyword == "wave" || keyword == "group" || keyword == "then")) {
            std::size_t start = at;
            for (int word = 0; word < 3 && start != std::string::npos; ++word) {
                start = line.find_first_not_of(" \t", line.find_first_of(" \t", start));
            }
            if (start != std::string::npos) {
                const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
                const std::string word = line.substr(start, end - start);
                if (!word.empty() && std::all_of(word.begin(), word.end(), ::isdigit)) {
                    const long life = std::max(1L, std::lround(std::stol(word) * factor));
                    std::string replaced = std::to_string(life);
                    // Keep the columns: pad into the spaces after the number, or take them.
                    std::size_t next = line.find_first_not_of(" \t", end);
                    const std::size_t room = (next == std::string::npos ? end : next) - start;
                    std::string tail = next == std::string::npos ? "" : line.substr(next);
                    if (replaced.size() + 1 <= room) {
                        replaced += std::string(room - replaced.size(), ' ');
                    } else {
                        replaced += " ";
                    }
                    line = line.substr(0, start) + replaced + tail;
                }
            }
        }
        out << line << "\n";
    }
    return out.str();
}

std::string Tuner::withResult(const std::string& text, const Result& r)
{
    std::ostringstream note;
    note << "# the bot's campaign player keeps " << r.median << " lives (seeds:";
    for (int v : r.lives) {
        note << " " << v;
    }
    note << "; target " << r.target << ")";
    if (!r.plainLives.empty()) {
        note << "; towers 1 and 2 alone keep " << r.plainMedian;
    }
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    bool placed = false;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const bool old =
            line.rfind("# the bot's campaign player", 0) == 0 || line.rfind("# estimated margin", 0) == 0;
        if (old) {
            if (!placed) {
                out << note.str() << "\n";
                placed = true;
            }
            continue;
        }
        if (!placed && n == 2) {
            out << note.str() << "\n";
            placed = true;
        }
        out << line << "\n";
    }
    return out.str();
}

Tuner::Result Tuner::tune(const Levels& levels, const GameFiles& files, const CollectionTable& table,
                          int theme, int level, int difficulty, int seeds, const std::string& workDir,
                          bool write, const Bounds& bounds)
{
    Result r;
    r.theme = theme, r.level = level, r.difficulty = difficulty;
    r.target = targetLives(level, difficulty);
    const levelgen::LevelDesign* design = levels.find(theme, level);
    if (!design) {
        return r;
    }
    r.path = design->waves[difficulty].file;
    const std::string original = readAll(r.path);
    auto textFor = [&](double factor, double tail) {
        const std::string whole = factor == 1 ? original : rampLives(original, factor);
        return tail == 1 ? whole : scaleLives(whole, tail, true);
    };
    struct Trial
    {
        std::vector<int> campaign, plain;
    };
    auto playAt = [&](const std::string& profile, const std::string& text) {
        std::vector<int> lives;
        for (int s = 1; s <= seeds; ++s) {
            PlayRequest q = Profiles::requests(profile, theme, level, difficulty,
                                               static_cast<std::uint32_t>(s), &table)[0];
            q.wavesText = text;
            q.overlayDir = workDir;
            const std::string out = Workers::run(
                1, 1, [&](std::size_t) { return playHere(q, levels, files).toJson().dump(); })[0];
            const auto json = engine::JsonValue::parse(out);
            const PlayResult p = json ? PlayResult::fromJson(*json) : PlayResult{};
            lives.push_back(p.outcome.finished && p.outcome.won ? p.outcome.lives : 0);
        }
        return lives;
    };
    std::map<std::pair<double, double>, Trial> tried;
    auto evaluate = [&](double factor, double tail) {
        const auto known = tried.find({factor, tail});
        if (known != tried.end()) {
            return known->second;
        }
        const std::string text = textFor(factor, tail);
        Trial t{playAt("campaign", text), bounds.playPlain ? playAt("plain", text) : std::vector<int>{}};
        ++r.trials;
        tried[{factor, tail}] = t;
        if (std::getenv("BOT_TUNE_TRACE")) {
            std::fprintf(stderr, "%d/%d/%d: life x%.3f, last wave x%.3f: campaign %d, plain %d\n", theme,
                         level, difficulty, factor, tail, median(t.campaign), median(t.plain));
        }
        return t;
    };
    // How far a trial is from what the file should give: the campaign's distance from its
    // target (a loss misses by more than any win: a level that cannot be held is the worst
    // result), one more for each seed it loses, and the lives by which either player breaks a
    // bound.
    auto missOf = [&](const Trial& t) {
        const int m = median(t.campaign);
        int miss = m > 0 ? std::abs(m - r.target) : 100;
        // A seed lost where the median wins is a level only luck holds: the expert, who plays
        // its best plan on every seed, may lose it.
        miss += static_cast<int>(std::count(t.campaign.begin(), t.campaign.end(), 0));
        miss += std::max(0, m - bounds.campaignAtMost);
        if (bounds.playPlain) {
            const int p = median(t.plain);
            miss += std::max(0, p - bounds.plainAtMost) + std::max(0, bounds.plainAtLeast - p);
        }
        return miss;
    };
    // Whether a trial calls for a harder file: the campaign keeps more than its target, or is at
    // most one short of it while a player keeps more than its bound allows.
    auto harder = [&](const Trial& t) {
        const int m = median(t.campaign);
        const bool overBound =
            m > bounds.campaignAtMost || (bounds.playPlain && median(t.plain) > bounds.plainAtMost &&
                                          median(t.plain) > bounds.plainAtLeast);
        return m > r.target || (m > 0 && m >= r.target - 1 && overBound);
    };
    // Each knob is searched in log steps, halving its range; the best trial seen is kept, and of
    // two equal misses the smaller change.
    double bestFactor = 1, bestTail = 1;
    Trial best;
    int bestMiss = 1000;
    auto consider = [&](double factor, double tail) {
        const Trial t = evaluate(factor, tail);
        const int miss = missOf(t);
        const double change = std::abs(std::log(factor)) + std::abs(std::log(tail));
        if (miss < bestMiss ||
            (miss == bestMiss && change < std::abs(std::log(bestFactor)) + std::abs(std::log(bestTail)))) {
            bestMiss = miss, bestFactor = factor, bestTail = tail, best = t;
        }
        return t;
    };
    // From a point already played, towards the side its result calls for.
    auto search = [&](double from, const Trial& there, double lo, double hi, int steps,
                      const std::function<std::pair<double, double>(double)>& at) {
        (harder(there) ? lo : hi) = from;
        for (int step = 0; step < steps && bestMiss > 0; ++step) {
            const double x = std::sqrt(lo * hi);
            const auto [factor, tail] = at(x);
            (harder(consider(factor, tail)) ? lo : hi) = x;
        }
    };
    // As written first; then the ramp (the first wave as written, the last with the whole factor),
    // so that the difficulty climbs over the waves; then the
    // last wave on top, within a bounded step of the rest, which lets a few more enemies through
    // (or fewer) when the whole level falls too fast: a level made harder as a whole snowballs
    // (fewer kills, fewer towers) and goes from keeping every life to losing them all.
    const Trial asWritten = consider(1, 1);
    if (bestMiss > 0 && bounds.search) {
        search(1, asWritten, kLowest, kHighest, kSteps, [](double x) { return std::pair{x, 1.0}; });
        if (bestMiss > 0) {
            const double factor = bestFactor;
            search(1, evaluate(factor, 1), kTailLowest, kTailHighest, kSteps - 2, [factor](double x) {
                return std::pair{factor, x};
            });
        }
    }
    r.factor = bestFactor;
    r.tail = bestTail;
    r.lives = best.campaign;
    r.median = median(best.campaign);
    r.plainLives = best.plain;
    r.plainMedian = median(best.plain);
    if (write) {
        const std::string tuned = withResult(textFor(bestFactor, bestTail), r);
        std::ofstream(r.path) << tuned;
    }
    return r;
}

std::vector<Tuner::Result> Tuner::tuneLevel(const Levels& levels, const GameFiles& files,
                                            const CollectionTable& table, int theme, int level,
                                            const std::vector<int>& difficulties, int seeds,
                                            const std::string& workDir, bool write)
{
    std::vector<Result> out;
    Bounds bounds;
    bounds.playPlain = true;
    for (int d = 0; d < 3; ++d) {
        const bool wanted = std::find(difficulties.begin(), difficulties.end(), d) != difficulties.end();
        // The first levels teach: towers 1 and 2 alone keep at least half the lives on easy and
        // normal there.
        bounds.plainAtLeast = theme == 0 && level <= 2 && d <= 1 ? 5 : 0;
        // A file not to be tuned is only played as it is, to bound the next one.
        Bounds these = bounds;
        these.search = wanted;
        const Result r = tune(levels, files, table, theme, level, d, seeds, workDir, write && wanted, these);
        if (wanted) {
            out.push_back(r);
        }
        bounds.campaignAtMost = r.median;
        bounds.plainAtMost = r.plainMedian;
    }
    return out;
}

} // namespace bot
