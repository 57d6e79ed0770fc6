// The bot: plays the levels in-process as players do, and reports the balance.
#include "tools/bot/Campaign.h"
#include "tools/bot/Levels.h"
#include "tools/bot/Play.h"
#include "tools/bot/Profiles.h"
#include "tools/bot/Report.h"
#include "tools/bot/Targets.h"
#include "tools/bot/Tuner.h"
#include "tools/bot/Workers.h"
#include "tools/levelgen/DesignParser.h"
#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/StageFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

using namespace bot;
using engine::JsonValue;

namespace {

const char* const kUsage =
    "usage: bot play T/L/D PROFILE SEED [options]     play one level, print how it ended\n"
    "       bot script T/L/D PROFILE SEED [options]   print that play as a harness script\n"
    "       bot campaign --out FILE [options]         play the campaign, write what it owns per level\n"
    "       bot run --out DIR [--sample [--known-misses FILE]] [--seeds N] [options]\n"
    "                                                 play every level, difficulty and profile; write\n"
    "                                                 DIR/balance.json and DIR/balance.png; exit 1 unless\n"
    "                                                 every target holds\n"
    "       bot report BALANCE_JSON --out DIR         the targets, report and picture again from a run\n"
    "       bot tune all|T/L/D... --collections FILE [--seeds N] [--out WORK_DIR]\n"
    "                                                 move each .waves file towards its band (rewrites it)\n"
    "       bot tune-campaign [--out WORK_DIR]        the campaign, tuning each level's files on arrival\n"
    "  D is easy, normal or hard; PROFILE is nothing, plain, campaign or expert.\n"
    "  options: --jobs N (processes at once), --assets DIR[:DIR], --levels DIR (the level sources),\n"
    "           --collections FILE (a campaign's output, instead of playing the campaign first)\n";

// What the command line gives after the verb, shared by every verb. parse only collects; each verb
// checks for itself what it needs, so an option that a verb has no use for is accepted without a
// word.
struct Options
{
    std::vector<std::string> positional;
    std::string out;
    std::string collections;
    GameFiles files;
    std::string levels = BOT_DEFAULT_LEVELS;
    // parse replaces this with the machine's thread count before it reads --jobs.
    int jobs = 2;
    int seeds = 3;
    bool sample = false;
    std::string knownMisses;
};

// Reads the words after the verb, hence the start at argv[2]. False on an unknown option or one
// whose value is missing. Words without leading dashes go to `positional` in the order given, so
// they may stand before, between or after the options.
bool parse(int argc, char** argv, Options& o)
{
    o.files.assets = {BOT_DEFAULT_ASSETS};
    // hardware_concurrency may return 0 when the count is unknown, and the maximum keeps one
    // process then.
    o.jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word as the option's value and moves `i` past it, so that the loop does
        // not read it again as a positional word.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out))
                return false;
        } else if (a == "--collections") {
            if (!value(o.collections))
                return false;
        } else if (a == "--levels") {
            if (!value(o.levels))
                return false;
        } else if (a == "--assets") {
            if (!value(v))
                return false;
            // The option replaces the default directory instead of adding to it: `a:b` leaves
            // exactly a and b, in that order, and of two --assets options the last one counts.
            o.files.assets.clear();
            std::stringstream list(v);
            for (std::string dir; std::getline(list, dir, ':');) {
                o.files.assets.push_back(dir);
            }
        } else if (a == "--jobs") {
            if (!value(v))
                return false;
            // atoi gives 0 for text that is not a number, so such a value means one process.
            o.jobs = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--seeds") {
            if (!value(v))
                return false;
            // Kept within 1 to 9: `--seeds 20` plays 9 seeds, and `--seeds 0` plays one.
            o.seeds = std::clamp(std::atoi(v.c_str()), 1, 9);
        } else if (a == "--known-misses") {
            if (!value(o.knownMisses))
                return false;
        } else if (a == "--sample") {
            o.sample = true;
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            o.positional.push_back(a);
        }
    }
    return true;
}

// Leaves `json` as it was unless the file opens and its text parses. The text is copied straight
// from the file's buffer, which does not touch the state of `in`, so the later test of `in` still
// tells whether the file could be opened.
bool readJsonFile(const std::string& path, JsonValue& json)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    const auto parsed = JsonValue::parse(s.str());
    if (!in || !parsed) {
        return false;
    }
    json = *parsed;
    return true;
}

// Flattens a request and its result into the record that the targets and the report work on. A
// play that did not finish counts as lost with 0 lives, whatever else its outcome holds. The
// nothing and plain profiles are recorded as owning types 1 and 2 instead of what the request's
// collection says.
PlayEntry entryOf(const PlayRequest& r, const PlayResult& p)
{
    PlayEntry e;
    e.theme = r.theme;
    e.level = r.level;
    e.difficulty = r.difficulty;
    e.profile = r.profile;
    e.seed = r.seed;
    e.won = p.outcome.finished && p.outcome.won;
    e.lives = p.outcome.finished ? p.outcome.lives : 0;
    e.wave = p.outcome.wave;
    e.waves = p.outcome.waves;
    e.towers = p.outcome.towers;
    e.owned = r.profile == "nothing" || r.profile == "plain" ? std::vector<int>{1, 2} : r.collection.owned;
    e.plan = p.plan;
    e.error = p.outcome.error;
    return e;
}

// Plays requests in parallel; the results in request order.
std::vector<PlayResult> playAll(const std::vector<PlayRequest>& requests, const Levels& levels,
                                const GameFiles& files, int jobs, const char* label)
{
    std::size_t done = 0;
    const auto started = std::chrono::steady_clock::now();
    // The first lambda runs in a forked child, so its result must come back as JSON text: a
    // variable it set would change only the child's copy. The second runs in this process, which
    // is why it can count in `done` without a lock.
    const std::vector<std::string> texts = Workers::run(
        requests.size(), jobs,
        [&](std::size_t i) { return playHere(requests[i], levels, files).toJson().dump(); },
        [&](std::size_t, const std::string&) {
            ++done;
            // With 250 requests this prints at 100, 200 and 250. A null label keeps the plays
            // quiet.
            if (label && (done % 100 == 0 || done == requests.size())) {
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::fprintf(stderr, "bot: %s %zu/%zu plays (%.0f s)\n", label, done, requests.size(), s);
            }
        });
    std::vector<PlayResult> results;
    for (const std::string& t : texts) {
        const auto json = JsonValue::parse(t);
        // A text that does not parse still gets an entry, so that results[i] keeps answering
        // requests[i]; callers walk both lists by one index.
        results.push_back(json ? PlayResult::fromJson(*json) : PlayResult{});
        if (!json) {
            results.back().outcome.error = "the play's process died";
        }
    }
    return results;
}

// Orders plays by win, then lives, then wave reached: a win with 1 life beats any loss, and of two
// losses with 0 lives the one that got to wave 14 beats the one that fell at wave 9. A full tie is
// false both ways, so the loops that pick a best play keep the earlier plan.
bool better(const PlayResult& a, const PlayResult& b)
{
    if (a.outcome.won != b.outcome.won) {
        return a.outcome.won;
    }
    if (a.outcome.lives != b.outcome.lives) {
        return a.outcome.lives > b.outcome.lives;
    }
    return a.outcome.wave > b.outcome.wave;
}

// Splits a spec such as `3/7/hard` into theme 3, level 7 and the number of the difficulty. The
// width in %15s leaves room for the closing zero in `d`. It does not check that the level exists,
// and theme and level may have been written even when it returns false.
bool levelSpec(const std::string& spec, int& theme, int& level, int& difficulty)
{
    char d[16] = {};
    if (std::sscanf(spec.c_str(), "%d/%d/%15s", &theme, &level, d) != 3) {
        return false;
    }
    difficulty = difficultyFromName(d);
    return difficulty >= 0;
}

// Fills `table` with what the campaign owns at each level, read from the --collections file or,
// without one, by playing the campaign first. Only an unreadable file makes it false.
bool collectionsFor(const Options& o, const Levels& levels, CollectionTable& table)
{
    if (!o.collections.empty()) {
        JsonValue json;
        if (!readJsonFile(o.collections, json)) {
            std::cerr << "bot: cannot read " << o.collections << "\n";
            return false;
        }
        table = Campaign::tableFromJson(json);
        return true;
    }
    std::fprintf(stderr, "bot: playing the campaign first (give --collections FILE to skip it)\n");
    table = Campaign::table(Campaign::run(levels, o.files, 1, nullptr));
    return true;
}

// One play of a profile; the expert's is the best of its plans.
bool playOne(const Options& o, const Levels& levels, bool wantScript, PlayRequest& chosen, PlayResult& result)
{
    int theme = 0, level = 0, difficulty = 0;
    if (o.positional.size() != 3 || !levelSpec(o.positional[0], theme, level, difficulty) ||
        !Profiles::known(o.positional[1])) {
        std::cerr << kUsage;
        return false;
    }
    const std::string profile = o.positional[1];
    const auto seed = static_cast<std::uint32_t>(std::strtoul(o.positional[2].c_str(), nullptr, 10));
    if (!levels.find(theme, level)) {
        std::cerr << "bot: there is no level " << theme << "/" << level << "\n";
        return false;
    }
    CollectionTable table;
    // Only these two profiles need to know what is owned. For the others the table stays empty and
    // the campaign is not played.
    if ((profile == "campaign" || profile == "expert") && !collectionsFor(o, levels, table)) {
        return false;
    }
    // The expert searches its plans on seed 1, as the full run does, and plays the best on SEED.
    std::vector<PlayRequest> requests =
        Profiles::requests(profile, theme, level, difficulty, profile == "expert" ? 1 : seed, &table);
    // Every candidate keeps its script, because the best one is known only after all have been
    // played.
    for (PlayRequest& r : requests) {
        r.keepScript = wantScript;
    }
    const std::vector<PlayResult> results = playAll(requests, levels, o.files, o.jobs, nullptr);
    // Starts from the first request, so it relies on Profiles::requests giving at least one.
    std::size_t best = 0;
    for (std::size_t i = 1; i < results.size(); ++i) {
        if (better(results[i], results[best])) {
            best = i;
        }
    }
    chosen = requests[best];
    result = results[best];
    // The plans were compared on seed 1. When SEED is 4, the winning plan is played once more on
    // seed 4 and that result replaces the compared one, so the play shown can end worse than the
    // one that won. The copied request still carries keepScript, so the script is that of the seed
    // asked for.
    if (chosen.seed != seed) {
        chosen.seed = seed;
        result = playAll({chosen}, levels, o.files, 1, nullptr)[0];
    }
    return true;
}

// Each level at its three difficulties, as theme, level and difficulty. With `sample` the level is
// picked by theme * 3 modulo 10: theme 1 gives level 3, and theme 4 gives 12 % 10, level 2.
// inSample uses the same formula, so the two must change together.
std::vector<std::tuple<int, int, int>> combinations(const Levels& levels, bool sample)
{
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& [key, design] : levels.all()) {
        // The sample: one level of each theme, at every difficulty so the order can be checked.
        if (sample && key.second != (key.first * 3) % 10) {
            continue;
        }
        for (int d = 0; d < 3; ++d) {
            out.emplace_back(key.first, key.second, d);
        }
    }
    return out;
}

// Whether a sample run would make this play too: the level that combinations picks, seed 1, and
// the profiles that runAll keeps under --sample. When the choice there changes without this one,
// sample-misses.txt no longer describes what a sample run plays.
bool inSample(const PlayEntry& e)
{
    return e.level == (e.theme * 3) % 10 && e.seed == 1 &&
           (e.profile == "nothing" || e.profile == "campaign" || (e.profile == "plain" && e.theme == 0));
}

// One line per miss, opened by the target's name up to its first dot, or by the whole name when it
// has none. finish compares these lines as whole text between runs, so rewording a target's misses
// makes known ones look new until the list is written again.
std::vector<std::string> missLines(const std::vector<TargetResult>& targets)
{
    std::vector<std::string> lines;
    for (const TargetResult& r : targets) {
        for (const std::string& m : r.misses) {
            lines.push_back(r.name.substr(0, r.name.find('.')) + ": " + m);
        }
    }
    return lines;
}

int finish(const Options& o, const std::vector<PlayEntry>& entries, const JsonValue& campaignJson,
           const CollectionTable& table, std::chrono::steady_clock::time_point started);

// Plays in three rounds, since each needs the one before: the first yields the campaign's table
// unless a file gives it, the second plays the profiles that use that table, and the third repeats
// the expert plans that won the second on the remaining seeds. Returns 2 when the run cannot go
// on, otherwise the verdict of finish.
int runAll(const Options& o, const Levels& levels)
{
    namespace fs = std::filesystem;
    if (o.out.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.out, ec);
    const auto started = std::chrono::steady_clock::now();
    const auto combos = combinations(levels, o.sample);
    // A sample plays one seed whatever --seeds says, as inSample accepts only seed 1.
    const int seeds = o.sample ? 1 : o.seeds;
    // First the profiles that need no campaign, with the campaign itself as one more job.
    std::vector<PlayRequest> first;
    for (const auto& [t, l, d] : combos) {
        for (int s = 1; s <= seeds; ++s) {
            for (const char* profile : {"nothing", "plain"}) {
                // The sample keeps the plain profile to the first theme, where it is judged.
                if (o.sample && t > 0 && std::string(profile) == "plain") {
                    continue;
                }
                first.push_back(
                    Profiles::requests(profile, t, l, d, static_cast<std::uint32_t>(s), nullptr)[0]);
            }
        }
    }
    CollectionTable table;
    JsonValue campaignJson = JsonValue::object();
    std::vector<PlayResult> firstResults;
    if (!o.collections.empty()) {
        JsonValue json;
        if (!readJsonFile(o.collections, json)) {
            std::cerr << "bot: cannot read " << o.collections << "\n";
            return 2;
        }
        // Kept beside the table because finish stores it in balance.json, where the report verb
        // finds it again.
        campaignJson = json;
        table = Campaign::tableFromJson(json);
        firstResults = playAll(first, levels, o.files, o.jobs, "nothing and plain:");
    } else {
        std::fprintf(stderr, "bot: the campaign and %zu plays with nothing and the plain profile\n",
                     first.size());
        // Job 0 is the campaign and job i plays first[i - 1], hence the extra job. With more than
        // one process, the others work through the plays while the campaign runs.
        const std::vector<std::string> texts = Workers::run(first.size() + 1, o.jobs, [&](std::size_t i) {
            if (i == 0) {
                const auto stops = Campaign::run(levels, o.files, 1, [](const Campaign::Stop& s) {
                    std::fprintf(stderr, "bot: campaign at theme %d level %d: %zu types, lives %d %d %d\n",
                                 s.theme, s.level, s.collection.owned.size(), s.plays[0].outcome.lives,
                                 s.plays[1].outcome.lives, s.plays[2].outcome.lives);
                });
                return Campaign::toJson(stops).dump();
            }
            return playHere(first[i - 1], levels, o.files).toJson().dump();
        });
        // The second round takes its collections from this table, so a campaign without a readable
        // text ends the run, and the plays made beside it are dropped.
        const auto parsed = JsonValue::parse(texts[0]);
        if (!parsed) {
            std::cerr << "bot: the campaign did not finish\n";
            return 2;
        }
        campaignJson = *parsed;
        table = Campaign::tableFromJson(campaignJson);
        // Starting at 1 skips the campaign's text and brings firstResults back in step with
        // `first`.
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const auto json = JsonValue::parse(texts[i]);
            firstResults.push_back(json ? PlayResult::fromJson(*json) : PlayResult{});
        }
        // The file has the form that --collections reads, so a later run can start from it without
        // playing the campaign again.
        std::ofstream(fs::path(o.out) / "campaign.json") << campaignJson.dumpPretty() << "\n";
    }
    std::vector<PlayEntry> entries;
    for (std::size_t i = 0; i < first.size(); ++i) {
        entries.push_back(entryOf(first[i], firstResults[i]));
    }
    // Then the campaign profile on every seed and the expert's plans on the first seed.
    std::vector<PlayRequest> second;
    // For each level and difficulty, where its expert plans stand in `second`. The index is taken
    // just before the request is added, so it is the request's own.
    std::map<std::tuple<int, int, int>, std::vector<std::size_t>> expertPlans;
    for (const auto& [t, l, d] : combos) {
        for (int s = 1; s <= seeds; ++s) {
            second.push_back(
                Profiles::requests("campaign", t, l, d, static_cast<std::uint32_t>(s), &table)[0]);
        }
        // Without expert plans expertPlans stays empty, and the third round of a sample has
        // nothing to play.
        if (!o.sample) {
            for (const PlayRequest& r : Profiles::requests("expert", t, l, d, 1, &table)) {
                expertPlans[{t, l, d}].push_back(second.size());
                second.push_back(r);
            }
        }
    }
    const std::vector<PlayResult> secondResults =
        playAll(second, levels, o.files, o.jobs, "campaign and expert:");
    std::vector<PlayRequest> third;
    for (std::size_t i = 0; i < second.size(); ++i) {
        // The expert's plays are left out here, since only its best plan per level and difficulty
        // becomes an entry below.
        if (second[i].profile == "campaign") {
            entries.push_back(entryOf(second[i], secondResults[i]));
        }
    }
    for (const auto& [combo, indices] : expertPlans) {
        // The list cannot be empty: its key is created by adding the first index.
        std::size_t best = indices.front();
        for (std::size_t i : indices) {
            if (better(secondResults[i], secondResults[best])) {
                best = i;
            }
        }
        entries.push_back(entryOf(second[best], secondResults[best]));
        // Seed 1 was played in the second round. With 8 plans and 3 seeds that makes 8 plays there
        // and 2 here, but only 3 entries: the best plan on each seed.
        for (int s = 2; s <= seeds; ++s) {
            PlayRequest r = second[best];
            r.seed = static_cast<std::uint32_t>(s);
            third.push_back(r);
        }
    }
    const std::vector<PlayResult> thirdResults =
        playAll(third, levels, o.files, o.jobs, "the expert's best plans:");
    for (std::size_t i = 0; i < third.size(); ++i) {
        entries.push_back(entryOf(third[i], thirdResults[i]));
    }
    return finish(o, entries, campaignJson, table, started);
}

// Judges the entries, writes balance.json and balance.png, prints the verdict and returns the exit
// code. Both `run` and `report` end here; `report` plays nothing and passes the present moment as
// `started`, so the time it prints is not that of the plays.
int finish(const Options& o, const std::vector<PlayEntry>& entries, const JsonValue& campaignJson,
           const CollectionTable& table, std::chrono::steady_clock::time_point started)
{
    namespace fs = std::filesystem;
    int errors = 0;
    for (const PlayEntry& e : entries) {
        if (!e.error.empty()) {
            // Every error counts, but only the first five are printed.
            if (++errors <= 5) {
                std::fprintf(stderr, "bot: %d/%d/%s %s seed %u: %s\n", e.theme, e.level,
                             difficultyName(e.difficulty), e.profile.c_str(), e.seed, e.error.c_str());
            }
        }
    }
    const std::vector<TargetResult> targets = Targets::check(entries);
    // What the sample's own plays miss: the tests' sample run must miss no more than this.
    std::vector<PlayEntry> sampled;
    for (const PlayEntry& e : entries) {
        if (inSample(e)) {
            sampled.push_back(e);
        }
    }
    // The targets are checked afresh on the sample's plays alone instead of picking lines out of
    // the full result, because a target judged on fewer plays may miss in other ways. The list
    // then holds what a sample run with these same results would miss.
    const std::vector<std::string> sampleMisses = missLines(Targets::check(sampled));
    // A sample run leaves this list alone, as it is the record that such a run is compared with
    // through --known-misses.
    if (!o.sample) {
        std::ofstream list(fs::path(o.out) / "sample-misses.txt");
        for (const std::string& m : sampleMisses) {
            list << m << "\n";
        }
    }
    std::vector<std::string> known;
    if (!o.knownMisses.empty()) {
        std::ifstream in(o.knownMisses);
        for (std::string line; std::getline(in, line);) {
            known.push_back(line);
        }
    }
    std::ofstream(fs::path(o.out) / "balance.json")
        << Report::toJson(entries, targets, campaignJson).dumpPretty() << "\n";
    Report::writePicture((fs::path(o.out) / "balance.png").string(), entries, table);
    // A play that ended in an error fails the run even when every target holds.
    bool held = errors == 0;
    for (const TargetResult& r : targets) {
        held = held && r.held;
        std::printf("%s %s (%d checked, %zu missed)\n", r.held ? "HOLDS" : "MISSED", r.name.c_str(),
                    r.checked, r.misses.size());
        // Prints up to 12 misses for each target: with 15, twelve lines and a note of 3 more.
        // balance.json is given all of them.
        for (std::size_t i = 0; i < r.misses.size() && i < 12; ++i) {
            std::printf("    %s\n", r.misses[i].c_str());
        }
        if (r.misses.size() > 12) {
            std::printf("    ... and %zu more (see balance.json)\n", r.misses.size() - 12);
        }
    }
    if (errors) {
        std::printf("MISSED %d plays ended in an error\n", errors);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu plays in %.0f s; %s\n", entries.size(), s,
                held ? "every target holds" : "targets missed");
    // Here the exit code no longer depends on the targets holding: a sample may miss some and
    // still return 0, as long as each miss is in the known list. With errors this comparison is
    // skipped and the plain verdict below returns 1, since `held` began as false.
    if (o.sample && !o.knownMisses.empty() && errors == 0) {
        // Against the last full run: the misses it recorded for these plays are known; any
        // other is new.
        int fresh = 0;
        for (const std::string& m : missLines(targets)) {
            // Only whole equal lines match. A known miss that no longer occurs is not reported.
            if (std::find(known.begin(), known.end(), m) == known.end()) {
                std::printf("NEW MISS %s\n", m.c_str());
                ++fresh;
            }
        }
        std::printf("%s\n", fresh ? "the sample misses more than the last full run recorded"
                                  : "the sample misses only what the last full run recorded");
        return fresh ? 1 : 0;
    }
    return held ? 0 : 1;
}

} // namespace

// Returns 2 when the command cannot be carried out, 1 when a play ended in an error or the targets
// were judged as missed, and 0 otherwise. The levels are loaded before the verb is looked at, so a
// bad --levels directory stops every verb, `report` included.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    Levels levels;
    std::string error;
    if (!levels.load(o.levels, error)) {
        std::cerr << "bot: " << error << "\n";
        return 2;
    }
    const std::string verb = argv[1];
    if (verb == "play" || verb == "script") {
        PlayRequest request;
        PlayResult result;
        const auto started = std::chrono::steady_clock::now();
        if (!playOne(o, levels, verb == "script", request, result)) {
            return 2;
        }
        // The script goes to stdout by itself, so it can be sent into a file; the messages of
        // playOne go to stderr.
        if (verb == "script") {
            std::cout << result.script;
        } else {
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << entryOf(request, result).profile << " " << o.positional[0] << " seed "
                      << request.seed << ": " << (result.outcome.won ? "won" : "lost") << " with "
                      << result.outcome.lives << " lives at wave " << result.outcome.wave << "/"
                      << result.outcome.waves << ", plan " << result.plan << " (" << s << " s)\n";
            if (!result.outcome.error.empty()) {
                std::cout << "error: " << result.outcome.error << "\n";
            }
        }
        // A lost level is a normal ending and returns 0; only an error in the play gives 1.
        return result.outcome.error.empty() ? 0 : 1;
    }
    if (verb == "campaign") {
        if (o.out.empty()) {
            std::cerr << kUsage;
            return 2;
        }
        const auto stops = Campaign::run(levels, o.files, 1, [](const Campaign::Stop& s) {
            std::fprintf(
                stderr,
                "campaign at theme %d level %d: owns %zu types, %d slots, %d diamonds; lives %d %d %d\n",
                s.theme, s.level, s.collection.owned.size(), s.collection.slots, s.collection.diamonds,
                s.plays[0].outcome.lives, s.plays[1].outcome.lives, s.plays[2].outcome.lives);
        });
        std::ofstream(o.out) << Campaign::toJson(stops).dumpPretty() << "\n";
        return 0;
    }
    if (verb == "report") {
        // The report and the picture again from a run's balance.json (and its campaign).
        JsonValue json;
        if (o.positional.size() != 1 || o.out.empty() || !readJsonFile(o.positional[0], json)) {
            std::cerr << kUsage;
            return 2;
        }
        // A file without a campaign can still be reported: an empty object takes its place, and
        // the table is made from that.
        const JsonValue* campaign = json.find("campaign");
        const JsonValue campaignJson = campaign ? *campaign : JsonValue::object();
        std::filesystem::create_directories(o.out);
        return finish(o, Report::playsFromJson(json), campaignJson, Campaign::tableFromJson(campaignJson),
                      std::chrono::steady_clock::now());
    }
    if (verb == "tune") {
        CollectionTable table;
        // Tuning asks for the collections file outright. The first test keeps collectionsFor from
        // falling back to playing the campaign.
        if (o.collections.empty() || !collectionsFor(o, levels, table)) {
            std::cerr << kUsage;
            return 2;
        }
        std::vector<std::tuple<int, int, int>> files;
        for (const std::string& spec : o.positional) {
            int t = 0, l = 0, d = 0;
            if (spec == "all") {
                // `all` replaces the specs before it, while those after it are added again. The
                // repeats do no harm, because tuneLevel only asks whether a difficulty is in its
                // list.
                files = combinations(levels, false);
            } else if (levelSpec(spec, t, l, d)) {
                files.emplace_back(t, l, d);
            } else {
                std::cerr << kUsage;
                return 2;
            }
        }
        const std::string work = o.out.empty() ? std::string("bot-tune") : o.out;
        // One job per level: its files are tuned easiest first, each bounded by the one before.
        std::map<std::pair<int, int>, std::vector<int>> byLevel;
        // `0/2/easy` and `0/2/hard` become one job for level 0/2 with difficulties 0 and 2.
        // tuneLevel then plays the normal file as it is, only to bound the hard one.
        for (const auto& [t, l, d] : files) {
            byLevel[{t, l}].push_back(d);
        }
        // Workers addresses jobs by number, which a map cannot do directly.
        std::vector<std::pair<std::pair<int, int>, std::vector<int>>> jobs(byLevel.begin(), byLevel.end());
        Workers::run(
            jobs.size(), o.jobs,
            [&](std::size_t i) {
                const auto& [key, difficulties] = jobs[i];
                const auto [t, l] = key;
                // Levels are tuned at the same time, so each hands its plays a directory of its
                // own, such as bot-tune/0_2 for theme 0, level 2. The last argument lets tune
                // rewrite the .waves files; that happens in the child, and the files are what
                // remains of it besides the text returned below.
                const std::vector<Tuner::Result> results =
                    Tuner::tuneLevel(levels, o.files, table, t, l, difficulties, o.seeds,
                                     work + "/" + std::to_string(t) + "_" + std::to_string(l), true);
                std::ostringstream line;
                for (const Tuner::Result& r : results) {
                    line << t << "/" << l << "/" << difficultyName(r.difficulty) << ": life x" << r.factor
                         << ", last wave x" << r.tail << ", lives";
                    for (int v : r.lives) {
                        line << " " << v;
                    }
                    line << " (target " << r.target << ", " << r.trials << " trials), plain " << r.plainMedian
                         << "\n";
                }
                return line.str();
            },
            [](std::size_t, const std::string& lines) {
                // Printed in the parent, so the lines of one level stay together. The flush
                // matters because Workers goes on forking: text left in the buffer would be copied
                // into the next child and printed a second time when that child flushes.
                std::printf("%s", lines.c_str()), std::fflush(stdout);
            });
        return 0;
    }
    if (verb == "tune-campaign") {
        // The campaign, tuning each level on arrival with exactly what it owns there; its plays
        // then run on the tuned waves, so what it earns and owns later follows from them.
        const std::string work = o.out.empty() ? std::string("bot-tune") : o.out;
        const std::string overlay = work + "/tuned";
        // Made before the first level arrives, since opening a file for writing does not create
        // its directory.
        std::filesystem::create_directories(overlay);
        GameFiles files = o.files;
        // First in the list, so that the tuned stage files come ahead of those in the directories
        // after it.
        files.assets.insert(files.assets.begin(), overlay);
        const auto stops = Campaign::run(
            levels, files, 1,
            [](const Campaign::Stop& s) {
                std::fprintf(stderr, "campaign at theme %d level %d: %zu types, %d slots; lives %d %d %d\n",
                             s.theme, s.level, s.collection.owned.size(), s.collection.slots,
                             s.plays[0].outcome.lives, s.plays[1].outcome.lives, s.plays[2].outcome.lives);
            },
            [&](const Campaign::Stop& s) {
                // A table with this one stop is enough, because tune asks for requests of this
                // theme and level only.
                CollectionTable here{{{s.theme, s.level}, s.collection}};
                // The three difficulties are tuned side by side, each in its own process and work
                // directory. Unlike tuneLevel, none waits for an easier one to bound it, so the
                // default Bounds apply: the plain profile is not played, and the campaign's upper
                // bound stays at 10 lives.
                Workers::run(3, 3, [&](std::size_t d) {
                    const Tuner::Result r =
                        Tuner::tune(levels, files, here, s.theme, s.level, static_cast<int>(d), o.seeds,
                                    work + "/" + std::to_string(s.theme) + "_" + std::to_string(s.level) +
                                        "_" + std::to_string(d),
                                    true, Tuner::Bounds{});
                    // The campaign's own plays read the tuned stage file from the overlay.
                    std::ifstream in(r.path);
                    // tune returns the numbers but not the text, so the tuned waves are read back
                    // from the file it has just saved.
                    std::stringstream text;
                    text << in.rdbuf();
                    levelgen::Diagnostics diag;
                    const levelgen::WaveDesign waves =
                        levelgen::DesignParser::parseWaves(text.str(), r.path, static_cast<int>(d), diag);
                    // The file name takes theme, difficulty, level, in another order than the
                    // theme, level, difficulty used elsewhere here.
                    std::ofstream(std::filesystem::path(overlay) /
                                  levelgen::StageFile::fileName(s.theme, static_cast<int>(d), s.level))
                        << levelgen::StageFile::encode(waves);
                    std::printf("%d/%d/%s: life x%.3f, last wave x%.3f, lives %d (target %d, %d trials)\n",
                                s.theme, s.level, difficultyName(static_cast<int>(d)), r.factor, r.tail,
                                r.median, r.target, r.trials);
                    std::fflush(stdout);
                    // The outcome of this job is the files it wrote; the returned text is not
                    // read.
                    return std::string("done");
                });
            });
        std::ofstream(work + "/campaign.json") << Campaign::toJson(stops).dumpPretty() << "\n";
        return 0;
    }
    if (verb == "run") {
        return runAll(o, levels);
    }
    std::cerr << kUsage;
    return 2;
}
