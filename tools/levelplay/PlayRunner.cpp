/*
 * Plays a script in the game program through the shell and turns the states it prints into a
 * RunRecord. The output is cut at its "round N" lines and each piece is searched as text for the
 * battle's values, without a JSON parser, so the spacing and key order of the dump matter. When
 * the level ends between two dumps, a shortened script is played again to fetch the final state.
 * That replay relies on the same seed and a freshly emptied data folder.
 */
#include "tools/levelplay/PlayRunner.h"

#include "tools/common/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace levelplay {

namespace {

std::string readFile(const fs::path& path)
{
    std::string text;
    toolcommon::readTextFile(path.string(), text);
    return text;
}

bool writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << text);
}

// Single quotes for the shell; the paths are the tool's own arguments.
std::string quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        // A quote inside the text closes the string, adds an escaped quote and opens it again:
        // it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Empties the data folder first, so nothing saved by an earlier run affects this one. The shell
// enters workDir before the program starts, so relative paths in the command are resolved from
// there. Both output files are overwritten on each run.
void runGame(const PlayRunner::Options& o, const fs::path& script, const fs::path& dataDir,
             const fs::path& out, const fs::path& err)
{
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    std::string command = "cd " + quoted(o.workDir) + " && " + quoted(o.program) + " --headless --seed " +
                          std::to_string(o.seed) + " --data-dir " + quoted(dataDir.string()) + " --script " +
                          quoted(script.string());
    if (!o.assets.empty()) {
        command += " --assets " + quoted(o.assets);
    }
    command += " > " + quoted(out.string()) + " 2> " + quoted(err.string());
    // The exit status says only that a guard stopped the script once the level was over.
    [[maybe_unused]] const int status = std::system(command.c_str());
}

int field(const std::string& text, const std::string& key, int fallback = 0)
{
    // The key goes into the pattern as it is, so it must hold no regex characters. The first match
    // wins, and only the whole part of a number is read.
    const std::regex pattern("\"" + key + "\": (-?[0-9]+)");
    std::smatch m;
    return std::regex_search(text, m, pattern) ? std::stoi(m[1]) : fallback;
}

// The states printed after "round N" lines, in order.
std::vector<BattleState> readRounds(const std::string& out)
{
    std::vector<BattleState> rounds;
    static const std::regex marker("(^|\n)round ([0-9]+)\n");
    std::vector<std::pair<int, std::size_t>> starts;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), marker); it != std::sregex_iterator(); ++it) {
        starts.emplace_back(std::stoi((*it)[2]), static_cast<std::size_t>(it->position() + it->length()));
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Each start lies just after its marker line, so a piece also includes the next marker
        // line; readDump looks only for quoted keys and passes over it.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : out.size();
        BattleState s = PlayRunner::readDump(out.substr(starts[i].second, end - starts[i].second));
        s.round = starts[i].first;
        rounds.push_back(s);
    }
    return rounds;
}

} // namespace

BattleState PlayRunner::readDump(const std::string& json)
{
    BattleState s;
    const std::size_t at = json.find("\"battle\": {");
    if (at == std::string::npos) {
        return s;
    }
    // Dropping the text before the battle keeps equal keys in earlier sections from matching
    // first.
    const std::string battle = json.substr(at);
    s.valid = true;
    s.finished = battle.find("\"levelOver\": true") != std::string::npos;
    std::smatch m;
    if (std::regex_search(battle, m, std::regex("\"cash\": (-?[0-9.eE+-]+)"))) {
        s.cash = std::stod(m[1]);
    }
    s.lives = field(battle, "lives");
    s.waveShown = field(battle, "waveShown");
    s.waveCount = field(battle, "waveCount");
    const std::size_t towers = battle.find("\"towers\": [");
    if (towers != std::string::npos) {
        // The list ends at its own closing bracket; its entries hold lists of their own.
        int depth = 0;
        // The searched text is 11 characters long, so +10 lands on its opening bracket and the
        // first step raises depth to 1.
        std::size_t end = towers + 10;
        for (; end < battle.size(); ++end) {
            depth += battle[end] == '[' ? 1 : battle[end] == ']' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        const std::string list = battle.substr(towers, end - towers);
        // The level must follow the cell with no closing brace between them, which keeps the match
        // from pairing one tower's cell with a later tower's level.
        static const std::regex entry("\"cell\": ([0-9]+),[^}]*?\"level\": ([0-9]+)");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator();
             ++it) {
            s.towers[std::stoi((*it)[1])] = std::stoi((*it)[2]);
        }
    }
    return s;
}

// All working files are named after the run, so a second run of the same name in the same folder
// replaces them.
RunRecord PlayRunner::run(const std::string& name, const std::string& script, const Options& o)
{
    const fs::path work(o.workDir);
    const fs::path scriptFile = work / (name + ".txt");
    const fs::path out = work / (name + ".out");
    const fs::path err = work / (name + ".err");
    const fs::path data = work / ("data-" + name);
    RunRecord record;
    if (!writeFile(scriptFile, script)) {
        record.error = "cannot write " + scriptFile.string();
        return record;
    }
    runGame(o, scriptFile, data, out, err);
    record.rounds = readRounds(readFile(out));
    if (record.rounds.empty()) {
        record.error = "no state came back (see " + err.string() + ")";
        return record;
    }
    record.last = record.rounds.back();
    if (record.last.finished) {
        return record;
    }
    // The level ended during a round's taps: the harness names the guard that stopped the
    // script, and the same script up to that line, with a dump in its place, gives the end.
    std::smatch m;
    const std::string errors = readFile(err);
    if (!std::regex_search(errors, m, std::regex("script line ([0-9]+): expect state /battle/levelOver"))) {
        record.error = "the level did not end (see " + err.string() + ")";
        return record;
    }
    const int stopLine = std::stoi(m[1]);
    std::istringstream lines(script);
    std::ostringstream cut;
    std::string line;
    for (int n = 1; n < stopLine && std::getline(lines, line); ++n) {
        cut << line << "\n";
    }
    // Prints the marker readRounds needs ahead of the dump. After a last state from round 7, the
    // final one is labelled 8.
    cut << "echo round " << record.last.round + 1 << "\ndump state\n";
    const fs::path cutFile = work / (name + ".end.txt");
    writeFile(cutFile, cut.str());
    // Overwrites the first run's output and error files, which have already been read into
    // record.rounds and errors.
    runGame(o, cutFile, data, out, err);
    const std::vector<BattleState> rounds = readRounds(readFile(out));
    if (rounds.empty() || !rounds.back().finished) {
        record.error = "the level did not end (see " + err.string() + ")";
        return record;
    }
    // Only last comes from the replay; rounds keeps the states of the first run and does not gain
    // this final one.
    record.last = rounds.back();
    return record;
}

} // namespace levelplay
