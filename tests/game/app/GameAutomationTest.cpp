/*
 * Runs automation script lines through the registered commands and checks their effect on the save
 * store, the director and the game's globals, then reads the state sections back as JSON. The run
 * helper plays the part of the script runner: it splits the line, looks up the command by its
 * first word and passes on whether the next line uses the same command. Save commands use that
 * hint to put off flushing until a run of them ends. Commands, globals and the director outlive a
 * test, so the fixture sets them up and clears them each time.
 */
#include "game/app/GameAutomation.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/GameScreens.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"
#include "game/world/BattleWorld.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class GameAutomationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Platform::setStore(&m_store);
        // Earlier tests may have run a battle or opened the loadout, which set the cash, the
        // cell size and the remembered loadout.
        currentCash = 300;
        lastBattleTowerChoose.reset();
        BattleWorld::current().grid().setCellSize(80, 80);
        GameAutomation::registerAll();
        GameScreens::registerAll();
    }
    void TearDown() override
    {
        // Registration happens anew in each SetUp, so the commands are removed here rather than
        // left for other tests.
        engine::AutomationRegistry::shared().clear();
        selectedTowerToBattle.clear();
        isInBattle = false;
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::Platform::setStore(nullptr);
    }

    // Runs one script line through the registered command; returns its error ("" on success).
    // `followedBySame` says the script's next line runs the same command.
    std::string run(const std::string& line, bool followedBySame = false)
    {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        // Emptied before each line, so m_out holds the output of the latest command only.
        m_out.str("");
        engine::AutomationRegistry::Invocation call{words, line, m_out, {}};
        call.followedBySame = followedBySame;
        const auto* command = engine::AutomationRegistry::shared().findCommand(words.at(0));
        if (!command) {
            return "no command";
        }
        const bool ok = (*command)(call);
        // A command must report failure both ways or not at all: a false result needs an error
        // text, and success must leave it empty.
        EXPECT_EQ(ok, call.error.empty()) << line;
        return ok ? "" : call.error;
    }

    engine::JsonValue section(const char* name)
    {
        // The name must belong to a registered section, because the lookup result is dereferenced
        // at once and then called to build the value.
        return (*engine::AutomationRegistry::shared().findStateSection(name))();
    }

    engine::MemoryKeyValueStore m_store;
    std::ostringstream m_out;
};

} // namespace

TEST_F(GameAutomationTest, SaveCommandsGoThroughTheSaveStore)
{
    EXPECT_EQ(run("save set 2 30"), "");
    // The raw store holds an encoded text under a prefixed key, which shows that the command went
    // through the save store rather than writing the plain number.
    EXPECT_EQ(m_store.get("Quillmere2"), "MzA=");
    EXPECT_EQ(run("save get 2"), "");
    EXPECT_EQ(m_out.str(), "30\n");
    EXPECT_EQ(run("save set -7 -12"), "");
    EXPECT_EQ(loadDataByKey(-7), -12);
    // The text argument runs to the end of the line, so its blank is kept and not taken as a
    // further argument.
    EXPECT_EQ(run("save set-text 8 0102 15"), "");
    EXPECT_EQ(loadLastTowerChoose(), "0102 15");

    // These cover missing arguments, a key or value that is not a whole number, a value too large
    // for a 32-bit integer and an unknown subcommand.
    for (const char* bad : {"save", "save set 2", "save set x 1", "save set 2 3.5", "save set 2 99999999999",
                            "save get", "save remove 2"}) {
        EXPECT_NE(run(bad), "") << bad;
    }
    EXPECT_EQ(loadDataByKey(2), 30);
}

TEST_F(GameAutomationTest, ARunOfSaveLinesIsFlushedOnceAtItsLastLine)
{
    // A script's set-up: three saves in a row, then other lines.
    EXPECT_EQ(run("save set 2 30", true), "");
    EXPECT_EQ(run("save set-text 8 0102", true), "");
    EXPECT_EQ(m_store.flushCount(), 0);
    EXPECT_EQ(loadDataByKey(2), 30); // read back from memory meanwhile
    // Without the hint this line ends the run, and one flush covers all three saves.
    EXPECT_EQ(run("save set 3 4"), "");
    EXPECT_EQ(m_store.flushCount(), 1);
    EXPECT_EQ(run("save set 3 5"), "");
    EXPECT_EQ(m_store.flushCount(), 2);

    // A line that fails ends the run with what it saved so far on disk.
    EXPECT_EQ(run("save set 4 1", true), "");
    // The hint promises another save line, but the failure still flushes, so the value 1 saved
    // just before is not left waiting.
    EXPECT_NE(run("save set 4 x", true), "");
    EXPECT_EQ(m_store.flushCount(), 3);
    EXPECT_EQ(loadDataByKey(4), 1);

    // A full disk is reported by the run's last line, which is the one that writes.
    m_store.failFlushesForTesting("disk full");
    // This succeeds despite the failing store because its flush is put off; the error surfaces at
    // the next line, even though that one only reads.
    EXPECT_EQ(run("save set 5 1", true), "");
    const std::string error = run("save get 5");
    EXPECT_NE(error.find("disk full"), std::string::npos) << error;
    m_store.failFlushesForTesting("");
}

TEST_F(GameAutomationTest, GotoAndLoadoutSetTheBattleState)
{
    EXPECT_EQ(run("goto battle"), "");
    EXPECT_TRUE(isInBattle);
    EXPECT_NE(engine::Director::shared().getNextScene(), nullptr);
    EXPECT_EQ(run("goto main"), "");
    EXPECT_FALSE(isInBattle);
    EXPECT_NE(run("goto somewhere"), "");

    EXPECT_EQ(run("loadout 1,2,19"), "");
    EXPECT_EQ(selectedTowerToBattle, (std::vector<int>{1, 2, 19}));
    // Tower 19 was accepted above, while 20 and 0 are refused, as are an empty entry and a letter.
    // One bad entry rejects the whole list, so "1,20" does not leave tower 1 selected.
    for (const char* bad : {"loadout", "loadout 1,20", "loadout 0", "loadout 1,,2", "loadout a"}) {
        EXPECT_NE(run(bad), "") << bad;
    }
    EXPECT_EQ(selectedTowerToBattle, (std::vector<int>{1, 2, 19}));
}

TEST_F(GameAutomationTest, SectionsShowDecodedNumbersTheLoadoutTextAndTheGlobals)
{
    saveDataByKeyValue(2, 30);
    saveDataByKeyValue(1000100, 1);
    saveLastTowerChoose("0102");
    // Key 2 comes before 1000100, an order that sorting the keys as text would reverse. The
    // loadout text saved above is absent here and appears only under saveText.
    EXPECT_EQ(section("save").dump(), R"({"2": 30, "1000100": 1})");
    EXPECT_EQ(section("saveText").dump(), R"({"8": "0102"})");

    selectedTowerToBattle = {3, 4};
    const engine::JsonValue globals = section("globals");
    EXPECT_EQ(globals.find("selectedTowerToBattle")->dump(), "[3, 4]");
    EXPECT_EQ(globals.find("currentCash")->asNumber(), 300.0);
    EXPECT_EQ(globals.find("CELL_WIDTH")->asNumber(), 80.0);
    EXPECT_FALSE(globals.find("isInBattle")->asBoolean());
    // SetUp cleared the remembered loadout, and the section shows that as null instead of leaving
    // the entry out.
    EXPECT_TRUE(globals.find("lastBattleTowerChoose")->isNull());
}
