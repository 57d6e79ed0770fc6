#include "tools/bot/Tuner.h"

#include "tools/bot/Levels.h"
#include "tools/bot/Workers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bot {

namespace {

constexpr int kSteps = 7;
constexpr double kLowest = 0.2, kHighest = 5.0;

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
    static const int kEasy[10] = {9, 9, 9, 9, 9, 8, 8, 8, 8, 8};
    static const int kNormal[10] = {8, 7, 7, 6, 6, 5, 5, 4, 4, 3};
    static const int kHard[10] = {6, 6, 5, 5, 4, 4, 3, 3, 3, 2};
    const int l = std::clamp(level, 0, 9);
    return difficulty == 0 ? kEasy[l] : difficulty == 1 ? kNormal[l] : kHard[l];
}

std::string Tuner::scaleLives(const std::string& text, double factor)
{
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // Records are "keyword count kind life ..."; the life is the fourth word.
        std::size_t at = line.find_first_not_of(" \t");
        const std::string keyword =
            at == std::string::npos ? "" : line.substr(at, line.find_first_of(" \t", at) - at);
        if (keyword == "wave" || keyword == "group" || keyword == "then") {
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
                          bool write)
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
    auto evaluate = [&](double factor) {
        std::vector<int> lives;
        const std::string text = scaleLives(original, factor);
        for (int s = 1; s <= seeds; ++s) {
            PlayRequest q = Profiles::requests("campaign", theme, level, difficulty,
                                               static_cast<std::uint32_t>(s), &table)[0];
            q.wavesText = text;
            q.overlayDir = workDir;
            const std::string out = Workers::run(
                1, 1, [&](std::size_t) { return playHere(q, levels, files).toJson().dump(); })[0];
            const auto json = engine::JsonValue::parse(out);
            const PlayResult p = json ? PlayResult::fromJson(*json) : PlayResult{};
            lives.push_back(p.outcome.finished && p.outcome.won ? p.outcome.lives : 0);
        }
        ++r.trials;
        return lives;
    };
    // Lives fall as the factor grows; search the factor in log steps, keeping the best seen.
    double lo = kLowest, hi = kHighest, factor = 1;
    double bestFactor = 1;
    std::vector<int> bestLives;
    int bestMiss = 1000;
    for (int step = 0; step <= kSteps; ++step) {
        const std::vector<int> lives = evaluate(factor);
        const int m = median(lives);
        // A loss misses by more than any win: a level that cannot be held is the worst result.
        const int miss = m > 0 ? std::abs(m - r.target) : 100;
        if (miss < bestMiss ||
            (miss == bestMiss && std::abs(std::log(factor)) < std::abs(std::log(bestFactor)))) {
            bestMiss = miss, bestFactor = factor, bestLives = lives;
        }
        if (miss == 0 || (step == 0 && miss <= 1 && m > 0)) {
            break;
        }
        (m > r.target ? lo : hi) = factor;
        factor = std::sqrt(lo * hi);
    }
    r.factor = bestFactor;
    r.lives = bestLives;
    r.median = median(bestLives);
    if (write) {
        const std::string tuned =
            withResult(bestFactor == 1 ? original : scaleLives(original, bestFactor), r);
        std::ofstream(r.path) << tuned;
    }
    return r;
}

} // namespace bot
