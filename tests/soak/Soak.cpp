// The soak run: the game under the sanitizers driven by random taps, drags, Back keys, trips to the
// background, screen changes over every screen and random battles, for a number of minutes. Each
// run of the game plays one random script; a script line that fails (a tap left the battle before
// a battle command, say) only ends that run, and the next one goes on from the same save. Any
// sanitizer report, crash or hang is kept and counted.
//
//     soak [--minutes M] [--seed S] [--program PATH] [--assets DIRS] [--work DIR]
//
// Prints the events handled, the battles finished and the sanitizer reports; exit status 0 when
// there was no report, crash or hang.
#include "engine/platform/JsonValue.h"

#include "tests/support/NamedOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run that takes longer than this is a hang.
constexpr int kRunTimeoutSec = 300;

struct Options
{
    double minutes = 20;
    unsigned seed = 0;
    std::string program = QUILLMERE_PROGRAM;
    std::string assets = QUILLMERE_ASSETS;
    std::string work = "soak";
};

bool parseOptions(int argc, char** argv, Options& options)
{
    options.seed = static_cast<unsigned>(std::random_device{}());
    const bool read = testsupport::readNamedOptions(
        argc, argv,
        {{"--minutes", [&](const std::string& v) { options.minutes = std::atof(v.c_str()); }},
         {"--seed",
          [&](const std::string& v) {
              options.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
          }},
         {"--program", [&](const std::string& v) { options.program = v; }},
         {"--assets", [&](const std::string& v) { options.assets = v; }},
         {"--work", [&](const std::string& v) { options.work = v; }}});
    return read && options.minutes > 0;
}

// Writes random scripts. Lines that are events (taps, touches, keys, host and screen changes) are
// counted as handled once the game has run them.
class ScriptMaker
{
public:
    explicit ScriptMaker(unsigned seed) : m_random(seed) {}

    std::vector<std::string> make(const std::string& dumpPrefix, int segments)
    {
        m_lines.clear();
        m_lines.push_back("frames 2");
        for (int s = 0; s < segments; ++s) {
            if (chance(0.35)) {
                battle(dumpPrefix + std::to_string(s) + ".json");
            } else {
                menus();
            }
        }
        return m_lines;
    }

    static bool isEvent(const std::string& line)
    {
        for (const char* word : {"tap ", "touch ", "key ", "app ", "goto "}) {
            if (line.rfind(word, 0) == 0) {
                return true;
            }
        }
        return false;
    }

private:
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    void add(const std::string& line) { m_lines.push_back(line); }

    void tapAnywhere()
    {
        add("tap " + std::to_string(number(0, 799)) + " " + std::to_string(number(0, 479)));
    }

    void drag()
    {
        int x = number(0, 799);
        int y = number(0, 479);
        add("touch begin " + std::to_string(x) + " " + std::to_string(y));
        for (int i = number(1, 4); i > 0; --i) {
            x = std::clamp(x + number(-250, 250), 0, 799);
            y = std::clamp(y + number(-120, 120), 0, 479);
            add("touch move " + std::to_string(x) + " " + std::to_string(y));
        }
        add(std::string(chance(0.9) ? "touch end " : "touch cancel ") + std::to_string(x) + " " +
            std::to_string(y));
    }

    // One random input, followed by a few frames.
    void randomEvent()
    {
        const int kind = number(0, 99);
        if (kind < 60) {
            tapAnywhere();
        } else if (kind < 75) {
            drag();
        } else if (kind < 85) {
            add("key back");
        } else if (kind < 92) {
            add("app background");
            add("frames " + std::to_string(number(0, 5)));
            add("app foreground");
        } else {
            add("host stop-music");
        }
        add("frames " + std::to_string(number(1, 20)));
    }

    void menus()
    {
        static const char* const kScreens[] = {"main", "theme", "level", "store", "loadout", "difficulty"};
        if (chance(0.2)) {
            add("save set 2 " + std::to_string(number(0, 20000)));
        }
        add(std::string("goto ") + kScreens[number(0, 5)]);
        add("frames 2");
        for (int i = number(5, 30); i > 0; --i) {
            randomEvent();
        }
    }

    // A battle in a random theme, level and difficulty with a random loadout: taps on the field
    // (building, upgrading, selling, focusing), the speed switch and pause menu among them, and
    // enemies killed through the battle command so that many battles end.
    void battle(const std::string& dumpFile)
    {
        const int theme = number(0, 7);
        add("save set 1 " + std::to_string(theme));
        add("save set " + std::to_string(200 + theme) + " " + std::to_string(number(0, 9)));
        add("save set 4 " + std::to_string(number(0, 2)));
        std::string loadout = "loadout " + std::to_string(number(1, 19));
        for (int i = number(0, 6); i > 0; --i) {
            loadout += "," + std::to_string(number(1, 19));
        }
        add(loadout);
        add("goto battle");
        add("frames 2");
        if (chance(0.7)) {
            // The speed switch in the top bar.
            add("seconds 4");
            add("tap 680 458");
            add("frames 1");
        }
        for (int round = number(4, 20); round > 0; --round) {
            for (int i = number(1, 8); i > 0; --i) {
                if (chance(0.85)) {
                    // The field, cell by cell, where towers are built.
                    add("tap " + std::to_string(number(20, 780)) + " " + std::to_string(number(20, 420)));
                    add("frames " + std::to_string(number(1, 10)));
                } else {
                    randomEvent();
                }
            }
            if (chance(0.6)) {
                add("battle kill-all");
            }
            add("seconds " + std::to_string(number(2, 25)));
        }
        add("dump state " + dumpFile);
        for (int i = number(0, 6); i > 0; --i) {
            randomEvent();
        }
    }

    std::mt19937 m_random;
    std::vector<std::string> m_lines;
};

struct RunResult
{
    bool finished = false;
    int status = 0;
    bool hung = false;
    std::string stderrText;
};

RunResult runGame(const Options& options, const std::string& dataDir, const std::string& script,
                  const std::string& stderrPath)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // The sanitizers stop at the first report, so that it is the one kept.
        ::setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:strict_string_checks=1", 0);
        ::setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
        std::vector<std::string> args = {options.program, "--headless",   "--data-dir", dataDir,
                                         "--assets",      options.assets, "--script",   script};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    RunResult result;
    const auto start = Clock::now();
    while (true) {
        const pid_t done = ::waitpid(pid, &result.status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (Clock::now() - start > std::chrono::seconds(kRunTimeoutSec)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &result.status, 0);
            result.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(stderrPath, std::ios::binary);
    result.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

bool hasSanitizerReport(const std::string& text)
{
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                               "ERROR: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer"}) {
        if (text.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The 1-based line a script stopped at ("script line N: ..."), or 0 when it ran to the end.
std::size_t failedLine(const std::string& text)
{
    const std::size_t at = text.find("script line ");
    return at == std::string::npos ? 0 : static_cast<std::size_t>(std::atol(text.c_str() + at + 12));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: soak [--minutes M] [--seed S] [--program PATH] [--assets DIRS] [--work DIR]\n");
        return 2;
    }
    fs::create_directories(options.work);
    const fs::path work = fs::absolute(options.work);
    const std::string dataDir = (work / "data").string();
    fs::remove_all(dataDir);
    std::printf("soak: %.1f minutes, seed %u, reports in %s\n", options.minutes, options.seed, work.c_str());
    std::fflush(stdout);

    ScriptMaker maker(options.seed);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(options.minutes * 60);
    long long events = 0;
    int battles = 0;
    int battleDumps = 0;
    int runs = 0;
    int faults = 0;
    auto nextNote = start + std::chrono::minutes(1);
    while (Clock::now() < end) {
        ++runs;
        const std::string dumpPrefix = (work / ("dump-")).string();
        const std::vector<std::string> lines = maker.make(dumpPrefix, 30);
        const std::string scriptPath = (work / "script.txt").string();
        {
            std::ofstream script(scriptPath);
            for (const std::string& line : lines) {
                script << line << "\n";
            }
        }
        for (const auto& entry : fs::directory_iterator(work)) {
            if (entry.path().filename().string().rfind("dump-", 0) == 0) {
                fs::remove(entry.path());
            }
        }
        const RunResult result = runGame(options, dataDir, scriptPath, (work / "stderr.txt").string());
        const std::size_t stop = failedLine(result.stderrText);
        const std::size_t ran = stop == 0 ? lines.size() : stop - 1;
        for (std::size_t i = 0; i < ran && i < lines.size(); ++i) {
            events += ScriptMaker::isEvent(lines[i]) ? 1 : 0;
        }
        for (const auto& entry : fs::directory_iterator(work)) {
            if (entry.path().filename().string().rfind("dump-", 0) != 0) {
                continue;
            }
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto state = engine::JsonValue::parse(text);
            const engine::JsonValue* over = state ? state->at("/battle/levelOver") : nullptr;
            ++battleDumps;
            battles += over && over->kind() == engine::JsonValue::Kind::boolean && over->asBoolean() ? 1 : 0;
        }
        const bool signalled = WIFSIGNALED(result.status);
        const bool report = hasSanitizerReport(result.stderrText);
        if (report || signalled || result.hung) {
            ++faults;
            const std::string kept = (work / ("fault-" + std::to_string(faults))).string();
            fs::copy_file(scriptPath, kept + "-script.txt", fs::copy_options::overwrite_existing);
            std::ofstream(kept + "-stderr.txt") << result.stderrText;
            std::printf("run %d: %s; script and output kept as %s-*\n", runs,
                        result.hung ? "hung"
                        : report    ? "sanitizer report"
                                    : ("killed by signal " + std::to_string(WTERMSIG(result.status))).c_str(),
                        kept.c_str());
            if (report) {
                const std::size_t at = result.stderrText.find("ERROR:");
                std::printf("%s\n", result.stderrText.substr(at == std::string::npos ? 0 : at, 3000).c_str());
            }
        }
        if (Clock::now() >= nextNote) {
            nextNote += std::chrono::minutes(1);
            std::printf("%.0f min: %d runs, %lld events handled, %d battles finished, %d faults\n",
                        std::chrono::duration<double>(Clock::now() - start).count() / 60, runs, events,
                        battles, faults);
            std::fflush(stdout);
        }
    }
    std::printf("soak done: %d runs, %lld events handled, %d battles finished (%d battle checks), %d "
                "sanitizer reports, crashes or hangs\n",
                runs, events, battles, battleDumps, faults);
    return faults == 0 ? 0 : 1;
}
