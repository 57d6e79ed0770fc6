// Kills the game with SIGKILL at random moments of a run of purchases, saves and a won level, then
// checks the save file it leaves: it must be whole (never torn, never set aside on the next start)
// and every purchase all-or-nothing, so the diamonds left plus the price of everything owned
// always add up to the diamonds the run started with (and the level's reward once it is won); the
// won level's records, reward and next level are there all together or not at all.
//
//     kill_test [--kills N] [--seed S] [--program PATH] [--assets DIRS] [--work DIR]
//
// Exit status 0 when every kill left a sound store, 1 otherwise.
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/data/Base64.h"
#include "game/data/DecimalText.h"
#include "game/data/SaveKeys.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuTables.h"
#include "tests/support/NamedOptions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStartDiamonds = 100000;
// The won level: theme 0, level 0 on hard; its four records pay 1 + 1 + 1 + 6 diamonds.
constexpr int kWonTheme = 0;
constexpr int kWonLevel = 0;
constexpr int kWonDifficulty = 2;
constexpr int kWonReward = 9;
// Loadout slots a fresh save has; the sixth and seventh are bought.
constexpr int kFreeSlots = 5;

struct Options
{
    int kills = 50;
    unsigned seed = 0;
    std::string program = QUILLMERE_PROGRAM;
    std::string assets = std::string(KILL_TEST_LEVEL) + ":" + QUILLMERE_ASSETS;
    std::string script = KILL_TEST_SCRIPT;
    std::string work = "kill-test";
};

bool parseOptions(int argc, char** argv, Options& options)
{
    options.seed = static_cast<unsigned>(std::random_device{}());
    const bool read = testsupport::readNamedOptions(
        argc, argv,
        {{"--kills", [&](const std::string& v) { options.kills = std::atoi(v.c_str()); }},
         {"--seed",
          [&](const std::string& v) {
              options.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
          }},
         {"--program", [&](const std::string& v) { options.program = v; }},
         {"--assets", [&](const std::string& v) { options.assets = v; }},
         {"--work", [&](const std::string& v) { options.work = v; }}});
    return read && options.kills > 0;
}

// The store a run starts from: a finished first start and plenty of diamonds, written through the
// game's own save functions.
void writeStartingStore(const std::string& directory)
{
    fs::remove_all(directory);
    engine::FileKeyValueStore store(directory);
    engine::Platform::setStore(&store);
    runSaveInitialisationSteps();
    saveDataByKeyValue(kSaveKeyDiamonds, kStartDiamonds);
    engine::Platform::setStore(nullptr);
}

int numberIn(const std::map<std::string, std::string>& values, int key)
{
    const auto found = values.find(storeKeyFor(key));
    return found == values.end() ? 0 : parseDecimalInt(base64_decode(found->second));
}

// What was bought, and the diamonds it cost, read from a store's values.
struct Bought
{
    int purchases = 0;
    int spent = 0;
    bool won = false;
};

Bought boughtIn(const std::map<std::string, std::string>& values)
{
    Bought bought;
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        // Types 1 and 2 come free with the first start.
        if (id > 2 && numberIn(values, saveKeyTowerOwned(id)) == 1) {
            bought.spent += towerDiamondPriceTable(id);
            ++bought.purchases;
        }
        const int level = numberIn(values, saveKeyTraitLevel(id));
        for (int l = 0; l < level; ++l) {
            bought.spent += upgradeCostTable(l);
            ++bought.purchases;
        }
    }
    for (int slot = kFreeSlots; slot < numberIn(values, kSaveKeyLoadoutSlots); ++slot) {
        bought.spent += loadoutSlotPrice(slot);
        ++bought.purchases;
    }
    return bought;
}

pid_t startGame(const Options& options, const std::string& dataDir, const std::string& script)
{
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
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

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks the store left in `dataDir`; on a fault prints it and answers false.
bool storeIsSound(const std::string& dataDir, int kill, Bought& bought)
{
    const std::string path = dataDir + "/store.txt";
    std::map<std::string, std::string> values;
    if (!fs::exists(path)) {
        std::printf("kill %d: the save file is gone\n", kill);
        return false;
    }
    if (!engine::FileKeyValueStore::parse(readFile(path), values)) {
        std::printf("kill %d: the save file is torn or corrupt\n", kill);
        return false;
    }
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            std::printf("kill %d: a save file was set aside: %s\n", kill, entry.path().c_str());
            return false;
        }
    }
    bought = boughtIn(values);
    int records = 0;
    for (LevelRecord record : {LevelRecord::monsterClear, LevelRecord::levelPass, LevelRecord::objectClear,
                               LevelRecord::perfect}) {
        records += numberIn(values, recordSaveKey(record, kWonTheme, kWonDifficulty, kWonLevel));
    }
    const int nextLevel = numberIn(values, saveKeyUnlockedLevel(kWonTheme));
    if ((records != 0 && records != 4) || (records == 4) != (nextLevel == kWonLevel + 1)) {
        std::printf("kill %d: the won level left %d of its 4 records and unlocked level %d\n", kill, records,
                    nextLevel);
        return false;
    }
    bought.won = records == 4;
    const int diamonds = numberIn(values, kSaveKeyDiamonds);
    const int expected = kStartDiamonds + (bought.won ? kWonReward : 0);
    if (diamonds + bought.spent != expected) {
        std::printf("kill %d: %d diamonds left, %d spent on %d purchases%s: %d diamonds %s\n", kill, diamonds,
                    bought.spent, bought.purchases, bought.won ? " and the level won" : "",
                    std::abs(expected - diamonds - bought.spent),
                    diamonds + bought.spent < expected ? "lost" : "given for nothing");
        return false;
    }
    const int sound = numberIn(values, kSaveKeySoundOn);
    if (sound != 0 && sound != 1) {
        std::printf("kill %d: the sound key holds %d\n", kill, sound);
        return false;
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: kill_test [--kills N] [--seed S] [--program PATH] [--assets DIRS] [--work DIR]\n");
        return 2;
    }
    std::printf("kill test: %d kills, seed %u\n", options.kills, options.seed);
    fs::create_directories(options.work);
    const std::string dataDir = (fs::absolute(options.work) / "data").string();

    // Timed runs of the script's start (up to the store), of its purchases (up to the battle) and
    // of all of it (which must pass). Most kills fall among the purchases, the rest in the battle.
    const auto timedPrefix = [&](const std::string& name, const std::string& untilLine) {
        std::ifstream in(options.script);
        const std::string prefixPath = (fs::absolute(options.work) / name).string();
        std::ofstream out(prefixPath);
        for (std::string line; std::getline(in, line) && line != untilLine;) {
            out << line << "\n";
        }
        out.close();
        writeStartingStore(dataDir);
        const auto begin = std::chrono::steady_clock::now();
        int ignored = 0;
        ::waitpid(startGame(options, dataDir, prefixPath), &ignored, 0);
        return secondsSince(begin);
    };
    const double startupSec = timedPrefix("startup.txt", "goto store") + 0.05;
    const double purchasesSec = timedPrefix("purchases-only.txt", "goto battle");
    int status = 0;
    writeStartingStore(dataDir);
    const auto start = std::chrono::steady_clock::now();
    ::waitpid(startGame(options, dataDir, options.script), &status, 0);
    const double runSec = secondsSince(start);
    Bought full;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !storeIsSound(dataDir, 0, full)) {
        std::printf("the purchase run without a kill failed (status %d)\n", status);
        return 1;
    }
    if (!full.won) {
        std::printf("the run without a kill did not win its level\n");
        return 1;
    }
    std::printf("a whole run: %d purchases from about %.2f s to %.2f s, the level won by %.2f s\n",
                full.purchases, startupSec, purchasesSec, runSec);

    std::mt19937 random(options.seed);
    std::uniform_real_distribution<double> amongPurchases(0.9 * startupSec, purchasesSec);
    std::uniform_real_distribution<double> inBattle(purchasesSec, runSec);
    std::bernoulli_distribution battleKill(0.25);
    const auto when = [&](std::mt19937& r) { return battleKill(r) ? inBattle(r) : amongPurchases(r); };
    int faults = 0;
    int midway = 0;
    int won = 0;
    std::map<int, int> byPurchases;
    for (int kill = 1; kill <= options.kills; ++kill) {
        writeStartingStore(dataDir);
        const pid_t pid = startGame(options, dataDir, options.script);
        std::this_thread::sleep_for(std::chrono::duration<double>(when(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        Bought bought;
        if (!storeIsSound(dataDir, kill, bought)) {
            ++faults;
            continue;
        }
        ++byPurchases[bought.purchases];
        won += bought.won ? 1 : 0;
        midway += bought.purchases > 0 && bought.purchases < full.purchases ? 1 : 0;
    }
    std::printf("%d kills: %d left a broken store or a half purchase; %d stopped the run between its first "
                "and last purchase, %d after the level was won\n",
                options.kills, faults, midway, won);
    std::printf("purchases delivered when killed:");
    for (const auto& [purchases, count] : byPurchases) {
        std::printf(" %d:%d", purchases, count);
    }
    std::printf("\n");
    return faults == 0 ? 0 : 1;
}
