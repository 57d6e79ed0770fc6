// levelplay: plays the levels through the game's automation harness as a plain player would,
// only by tapping cells and menu buttons, and tells which ones are won and which are lost.

#include "tools/levelgen/DesignSet.h"
#include "tools/levelgen/Diagnostics.h"
#include "tools/levelplay/PlayPlan.h"
#include "tools/levelplay/PlaySession.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace levelgen;
using namespace levelplay;

namespace {

// Indexed by difficulty number. It needs a word for each number below kDifficultyCount, because
// difficultyOf and runCommand loop up to that count.
const char* const kDifficultyWords[] = {"easy", "normal", "hard"};

int usage()
{
    std::cerr
        << "usage: levelplay run --game PROGRAM --work DIR [--assets DIRS] [--jobs N] DESIGNS [T/L/D...]\n"
           "           play every level and difficulty under DESIGNS (or the ones named, such as 0/0/easy)\n"
           "           once with towers 1 and 2 and once with nothing built; print a table, exit 1 unless\n"
           "           every play is won and every level with nothing built is lost\n"
           "       levelplay script --game PROGRAM --work DIR [--assets DIRS] [--nothing] MAP DIFFICULTY\n"
           "           play one level and print its script as a scenario that ends with the outcome\n";
    return 2;
}

struct Arguments
{
    PlayRunner::Options options;
    int jobs = 1;
    bool nothing = false;
    std::vector<std::string> rest;
};

// Options and plain words may come in any order; the plain words keep their order in rest, where
// the commands read them by position. An option that needs a value but comes last also lands in
// rest.
Arguments parse(const std::vector<std::string>& args)
{
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        const bool hasValue = i + 1 < args.size();
        if (w == "--game" && hasValue) {
            // Made absolute against the current directory, so the path means the same wherever it
            // is used from later.
            a.options.program = fs::absolute(args[++i]).string();
        } else if (w == "--work" && hasValue) {
            a.options.workDir = fs::absolute(args[++i]).string();
        } else if (w == "--assets" && hasValue) {
            a.options.assets = args[++i];
        } else if (w == "--jobs" && hasValue) {
            // atoi gives 0 for text that is not a number, so both "--jobs 0" and "--jobs abc"
            // become one worker.
            a.jobs = std::max(1, std::atoi(args[++i].c_str()));
        } else if (w == "--nothing") {
            a.nothing = true;
        } else {
            a.rest.push_back(w);
        }
    }
    return a;
}

// Accepts the word or the number, so "normal" and "1" both give 1. Anything else gives -1, which
// callers must check before using it as an index.
int difficultyOf(const std::string& word)
{
    for (int d = 0; d < kDifficultyCount; ++d) {
        if (word == kDifficultyWords[d] || word == std::to_string(d)) {
            return d;
        }
    }
    return -1;
}

bool loadLevel(const std::string& mapPath, LevelDesign& level)
{
    Diagnostics d;
    level = DesignSet::loadLevel(mapPath, d);
    // Any diagnostic at all counts as a failure, although level has been assigned by then.
    if (!d.empty()) {
        std::cerr << d.text();
        return false;
    }
    return true;
}

// Theme 0, level 3, difficulty 2 gives "t0_l3_hard". Workers share one work folder, so names must
// differ between plays.
std::string nameOf(const MapDesign& map, int difficulty)
{
    return "t" + std::to_string(map.theme) + "_l" + std::to_string(map.level) + "_" +
           kDifficultyWords[difficulty];
}

// The played script made into a scenario: the rounds up to a few after the end, the waits
// after the last purchase unguarded, and the outcome checked.
std::string scenarioFrom(const PlaySession::Result& r, bool won)
{
    std::istringstream in(r.script);
    std::ostringstream out;
    std::string line;
    int lastTapRound = 0;
    // With no purchases this stays 0, and the filter below then drops the guard from the very
    // first round.
    for (const TimedStep& t : r.purchases) {
        lastTapRound = std::max(lastTapRound, t.round);
    }
    // If the end state is from round 120, reading stops once round 124 has been echoed, so the
    // last wait kept is that of round 123.
    const int endRound = r.end.round + 4;
    int round = 0;
    bool pendingEcho = false;
    while (std::getline(in, line)) {
        // The echo lines are the only round markers in the script, so it must have been written
        // with dumps on, as scriptOptions leaves it. The prefix is 11 characters long, hence
        // substr(11).
        if (line.rfind("echo round ", 0) == 0) {
            round = std::stoi(line.substr(11));
            pendingEcho = true;
            continue;
        }
        if (pendingEcho && line == "dump state") {
            pendingEcho = false;
            continue;
        }
        if (round >= endRound) {
            break;
        }
        // A round's taps stand before its echo. With the last purchase in round 30, its taps are
        // read while round is still 29 and keep their guards; the wait after "echo round 30" loses
        // its guard. The guard would otherwise stop the scenario at the level's end, before the
        // outcome checks.
        if (round >= lastTapRound && line == "expect state /battle/levelOver false") {
            continue;
        }
        out << line << "\n";
    }
    out << "expect state /battle/levelOver true\n";
    if (won) {
        out << "expect no-node frame besc_end_title_fail_en.png\nexpect node frame "
               "besc_level_ss_title_en.png\n";
    } else {
        out << "expect state /battle/lives 0\n";
    }
    return out.str();
}

// Returns 2 for bad arguments, 1 when the level cannot be loaded or played to its end, and 0
// otherwise, even for a lost level. Only the scenario goes to standard output, so it can be
// redirected to a file; messages go to the error stream.
int scriptCommand(const Arguments& a)
{
    // The difficulty is checked here, before any work starts, so d below is a valid index into the
    // words and the waves.
    if (a.options.program.empty() || a.options.workDir.empty() || a.rest.size() != 2 ||
        difficultyOf(a.rest[1]) < 0) {
        return usage();
    }
    std::error_code ec;
    fs::create_directories(a.options.workDir, ec);
    LevelDesign level;
    if (!loadLevel(a.rest[0], level)) {
        return 1;
    }
    const int d = difficultyOf(a.rest[1]);
    const std::string name = nameOf(level.map, d);
    const PlaySession::Result r = a.nothing ? PlaySession::playNothing(level.map, d, name, a.options)
                                            : PlaySession::play(level.map, level.waves[d], name, a.options);
    if (!r.error.empty() || !r.end.finished) {
        std::cerr << name << ": " << (r.error.empty() ? "the level did not end" : r.error) << "\n";
        return 1;
    }
    std::cerr << name << ": " << (r.end.lives > 0 ? "won" : "lost") << " with " << r.end.lives << " lives\n";
    std::cout << scenarioFrom(r, r.end.lives > 0);
    return 0;
}

// One level at one difficulty, with room for both plays. The map path is kept rather than the
// design, which the worker loads again.
struct Job
{
    std::string mapPath;
    int theme = 0, level = 0, difficulty = 0;
    PlaySession::Result play, nothing;
};

// Gives the tower count and the sum of their levels: towers at levels 1, 2 and 4 read "3 (7)".
std::string levelsText(const BattleState& s)
{
    std::ostringstream out;
    int sum = 0;
    for (const auto& [cell, level] : s.towers) {
        sum += level;
    }
    out << s.towers.size() << " (" << sum << ")";
    return out.str();
}

// Works in three stages: collect and check the jobs, play them on several threads, then print the
// table from the finished list. Only the last stage decides the exit code.
int runCommand(const Arguments& a)
{
    if (a.options.program.empty() || a.options.workDir.empty() || a.rest.empty()) {
        return usage();
    }
    std::error_code ec;
    fs::create_directories(a.options.workDir, ec);
    // rest[0] is the designs folder and the words after it are filters; with none, everything is
    // asked for. The key uses the difficulty word, so "0/0/easy" matches and "0/0/0" does not.
    const auto asked = [&a](int theme, int number, int difficulty) {
        const std::string key =
            std::to_string(theme) + "/" + std::to_string(number) + "/" + kDifficultyWords[difficulty];
        return a.rest.size() == 1 || std::find(a.rest.begin() + 1, a.rest.end(), key) != a.rest.end();
    };
    std::vector<Job> list;
    for (const std::string& mapPath : DesignSet::findMaps(a.rest[0])) {
        // The theme and level come from the file name, so a broken design that was not asked
        // for is never read and cannot stop the run.
        int theme = -1, number = -1;
        if (!DesignSet::themeAndLevel(mapPath, theme, number)) {
            continue;
        }
        std::vector<int> difficulties;
        for (int d = 0; d < kDifficultyCount; ++d) {
            if (asked(theme, number, d)) {
                difficulties.push_back(d);
            }
        }
        if (difficulties.empty()) {
            continue;
        }
        LevelDesign level;
        // Loaded here only to check it: a broken design that was asked for ends the command before
        // any game is started.
        if (!loadLevel(mapPath, level)) {
            return 1;
        }
        for (int d : difficulties) {
            Job job;
            job.mapPath = mapPath;
            job.theme = theme, job.level = number, job.difficulty = d;
            list.push_back(job);
        }
    }
    // Hands out the jobs. With two workers and three jobs, they take 0 and 1, whoever is done
    // first takes 2, and later numbers are past the end and stop the loop.
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto worker = [&] {
        for (std::size_t i = next++; i < list.size(); i = next++) {
            // No lock is needed to fill in the job, since an index goes to a single worker. The
            // list must not grow while threads run, or this reference could dangle.
            Job& job = list[i];
            Diagnostics d;
            const LevelDesign level = DesignSet::loadLevel(job.mapPath, d);
            const std::string name = nameOf(level.map, job.difficulty);
            job.play = PlaySession::play(level.map, level.waves[job.difficulty], name, a.options);
            job.nothing = PlaySession::playNothing(level.map, job.difficulty, name + "_nothing", a.options);
            // Taken only after both plays, so the lock keeps progress lines whole without making
            // the games wait for one another.
            std::lock_guard<std::mutex> lock(printing);
            std::cerr << name << ": lives " << job.play.end.lives << " at wave " << job.play.end.waveShown
                      << "/" << job.play.end.waveCount << " after " << job.play.runs << " runs "
                      << job.play.error << "; nothing built: lives " << job.nothing.end.lives << " at wave "
                      << job.nothing.end.waveShown << "\n";
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < a.jobs; ++t) {
        threads.emplace_back(worker);
    }
    // The results may be read only after all workers have joined. The table follows the list, so
    // its order does not depend on which job finished first.
    for (std::thread& t : threads) {
        t.join();
    }

    bool asExpected = true;
    std::cout << "| theme | level | difficulty | towers 1 and 2 | lives left | towers built (levels added) | "
                 "nothing built |\n|---|---|---|---|---|---|---|\n";
    for (const Job& job : list) {
        const BattleState& p = job.play.end;
        const BattleState& n = job.nothing.end;
        // Lives mean something only if the run was read and the battle reached its end, so both
        // are required before a win or loss is judged.
        const bool playOk = job.play.error.empty() && p.finished;
        const bool nothingOk = job.nothing.error.empty() && n.finished;
        // One unexpected row makes the whole result false for good. A play won with 5 lives passes
        // if the empty one ends at 0 lives, but fails if that one keeps 3.
        asExpected = asExpected && playOk && p.lives > 0 && nothingOk && n.lives == 0;
        // Bold marks the results that go against expectation: a lost play, a level won with
        // nothing built, or an error.
        std::cout << "| " << job.theme << " | " << job.level << " | " << kDifficultyWords[job.difficulty]
                  << " | "
                  << (playOk ? (p.lives > 0 ? std::string("won")
                                            : "**lost** at wave " + std::to_string(p.waveShown) + "/" +
                                                  std::to_string(p.waveCount))
                             : "**" + job.play.error + "**")
                  << " | " << p.lives << " | " << levelsText(p) << " | "
                  << (nothingOk ? (n.lives > 0 ? std::string("**won**")
                                               : "lost at wave " + std::to_string(n.waveShown) + "/" +
                                                     std::to_string(n.waveCount))
                                : "**" + job.nothing.error + "**")
                  << " |\n";
    }
    return asExpected ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage();
    }
    const std::string verb = args[0];
    // The verb is removed so that parse leaves only the command's own words in rest, whose
    // positions the commands rely on.
    args.erase(args.begin());
    if (verb == "script") {
        return scriptCommand(parse(args));
    }
    if (verb == "run") {
        return runCommand(parse(args));
    }
    return usage();
}
