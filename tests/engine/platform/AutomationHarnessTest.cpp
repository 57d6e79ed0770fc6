/*
 * Runs AutomationHarness command lines and scripts against a fake application and checks the
 * frames run, the text printed, the error messages and the JSON state dump. The fixture joins a
 * FakeDriver, two string streams and the harness, while audio, host and store reach it through
 * Platform and added commands and sections through the shared AutomationRegistry. Director,
 * Platform and the registry are shared by the whole process, so SetUp and TearDown must reset them
 * around each test. Single lines go through run(); whole scripts go through setScript() and then
 * the harness's own run().
 */
#include "engine/platform/AutomationHarness.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NullRenderer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/FramePerf.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

// Stands in for the application with a fixed step of 1/60 s and no real clock or window, so a
// command's effect can be counted in exact frames.
class FakeDriver : public AutomationDriver
{
public:
    void runFrame() override
    {
        ++frames;
        // The perf marks split the frame: update lies between beginFrame and endUpdate, draw
        // between endUpdate and endDraw. They must keep this order around the director calls, or
        // time is booked to the wrong phase.
        perf.beginFrame();
        Director::shared().advance(1.0f / 60.0f);
        perf.endUpdate();
        // With drawing off only drawScene is skipped; the marks around it still run, so such a
        // frame is recorded too.
        if (drawEveryFrame) {
            Director::shared().drawScene(renderer);
        }
        perf.endDraw();
        Director::shared().endStep(1.0f / 60.0f);
        perf.endFrame();
    }
    FramePerf* framePerf() override { return &perf; }
    bool setDrawEveryFrame(bool on) override
    {
        drawEveryFrame = on;
        return true;
    }

    // Must agree with the step in runFrame, since seconds are turned into frames by it: 0.5 s at
    // 1/60 s gives 30 frames.
    double frameIntervalSec() const override { return 1.0 / 60.0; }
    // Fills a picture of the design's own size, so one design point covers one pixel. Rows run
    // from the top and each pixel takes four bytes, which puts the red one at byte (10 * 800 + 10)
    // * 4 = 32040.
    bool renderPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string&) override
    {
        width = 800;
        height = 480;
        rgba.assign(800 * 480 * 4, 0);
        // One red pixel at design point (10, 470): column 10, row 10 from the top.
        std::uint8_t* red = &rgba[(10 * 800 + 10) * 4];
        red[0] = 255;
        red[3] = 255;
        return true;
    }
    // Fails with a fixed text, so a test can check that the driver's reason comes out of the
    // harness unchanged.
    bool screenshot(const std::string&, std::string& error) override
    {
        error = "no screenshots here";
        return false;
    }
    // Reads the director's state, so an exit confirmed through the host becomes visible here
    // without the driver being told.
    bool isQuitting() const override { return Director::shared().isEnding(); }

    int frames = 0;
    NullRenderer renderer;
    FramePerf perf;
    bool drawEveryFrame = true;
};

class AutomationHarnessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::shared().reset();
        AutomationRegistry& registry = AutomationRegistry::shared();
        // Cleared before the names below are announced, since clearing afterwards would take them
        // away again.
        registry.clear();
        // As an application would that adds these later: named, with their places in the dump.
        registry.expectCommand("save", "save get KEY", "the game");
        // An announced command has no handler yet: running it reports it as unavailable, whereas a
        // name that was not announced is an unknown command.
        registry.expectCommand("goto", "goto SCREEN", "the game");
        registry.expectStateSection("save", AutomationRegistry::Place::first);
        registry.expectStateSection("saveText", AutomationRegistry::Place::first);
        // Until something supplies an announced section, the dump shows it as null in its reserved
        // place.
        registry.expectStateSection("globals", AutomationRegistry::Place::last);
        registry.expectStateSection("battle", AutomationRegistry::Place::last);
        // Platform is given pointers to members of this fixture, so TearDown has to take them back
        // before the members are destroyed.
        Platform::setAudio(&m_audio);
        Platform::setHost(&m_host);
        Platform::setStore(&m_store);
    }
    void TearDown() override
    {
        Platform::setAudio(nullptr);
        Platform::setHost(nullptr);
        Platform::setStore(nullptr);
        // Handlers added by a test may hold references to its local variables, which are gone by
        // now; clearing the registry drops them before anything could call them.
        AutomationRegistry::shared().clear();
        Director::shared().reset();
        // Drained last, so that anything the director's reset leaves in the pool goes too.
        AutoreleasePool::shared().drain();
    }

    // Runs one line and leaves its reason in m_error. Clearing first keeps the message of an
    // earlier failure from passing for this line's.
    bool run(const std::string& line)
    {
        m_error.clear();
        return m_harness.runLine(line, m_error);
    }

    FakeDriver m_driver;
    std::ostringstream m_out;
    std::ostringstream m_err;
    // Declared after the driver and the streams because members are initialised in order and the
    // harness is built from all three.
    AutomationHarness m_harness{m_driver, m_out, m_err};
    RecordingAudioEngine m_audio;
    DesktopHostBridge m_host;
    MemoryKeyValueStore m_store;
    std::string m_error;
};

TEST_F(AutomationHarnessTest, FramesAndSecondsAdvanceWholeFrames)
{
    // Part of a frame still runs a whole one: 0.01 s is 0.6 of a frame and gives 1. Blank and
    // comment lines succeed and run none.
    struct Case
    {
        const char* line;
        int frames;
    } cases[] = {{"frames 3", 3},           {"frames 0", 0},  {"seconds 0.5", 30},
                 {"seconds 0.01", 1},       {"seconds 0", 0}, {"seconds 1.0", 60},
                 {"  # only a comment", 0}, {"", 0},          {"frames 2   # two more", 2}};
    for (const Case& c : cases) {
        // The driver's counter keeps growing over the cases, so each one is measured as a
        // difference.
        const int before = m_driver.frames;
        EXPECT_TRUE(run(c.line)) << c.line << ": " << m_error;
        EXPECT_EQ(m_driver.frames - before, c.frames) << c.line;
    }
    for (const char* bad : {"frames", "frames -1", "frames 1.5", "frames x", "seconds -1", "seconds", "tap 1",
                            "tap a b", "touch press 1 2", "key home", "app sleep", "host", "dump",
                            "dump everything", "expect", "expect pixel 1 2 red", "screenshot"}) {
        EXPECT_FALSE(run(bad)) << bad;
        EXPECT_FALSE(m_error.empty()) << bad;
    }
}

TEST_F(AutomationHarnessTest, ScriptsThatCannotBeReadAsScriptsAreRefused)
{
    // A NUL byte once cut the line silently, and the cut line ran as another command.
    const int before = m_driver.frames;
    // The explicit length of 12 carries the bytes after the NUL into the string. Without it the
    // text would end at "frames 1", a valid command that runs a frame.
    EXPECT_FALSE(run(std::string("frames 1\0 00", 12)));
    EXPECT_NE(m_error.find("NUL byte"), std::string::npos) << m_error;
    EXPECT_EQ(m_driver.frames, before);
    // A folder opens as a stream and used to read as an empty script.
    std::string error;
    EXPECT_FALSE(m_harness.loadScript(::testing::TempDir(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(m_harness.loadScript(::testing::TempDir() + "no-such-script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(AutomationHarnessTest, StateDumpListsEffectsAndHostCallsSinceTheLastDump)
{
    m_store.set("Quillmere2", "MzA=");
    m_audio.playMusic("music/mc_main_bg.mp3", true);
    m_audio.playEffect("music/ad_menu.mp3");
    m_host.callStaticVoid("org/quillmere/host/HostActivity", "showBanner");
    ASSERT_TRUE(run("frames 2"));
    // Expectations look without taking the lists away.
    EXPECT_TRUE(run("expect state /audio/effects [\"music/ad_menu.mp3\"]")) << m_error;
    EXPECT_TRUE(run("expect state /host [\"showBanner\"]")) << m_error;
    // This dump takes the effect and host lists with it, so the next one below finds both empty.
    const JsonValue state = m_harness.stateDump(true);
    EXPECT_EQ(state.at("/frame")->asNumber(), 2);
    EXPECT_NEAR(state.at("/time")->asNumber(), 2.0 / 60.0, 1e-6);
    EXPECT_FALSE(state.at("/director/paused")->asBoolean());
    EXPECT_EQ(state.at("/director/timeScale")->asNumber(), 1);
    EXPECT_EQ(state.at("/saveRaw/Quillmere2")->asString(), "MzA=");
    EXPECT_TRUE(state.at("/audio/musicPlaying")->asBoolean());
    EXPECT_EQ(state.at("/audio/music")->asString(), "music/mc_main_bg.mp3");
    EXPECT_EQ(state.at("/audio/effects/0")->asString(), "music/ad_menu.mp3");
    EXPECT_EQ(state.at("/host/0")->asString(), "showBanner");
    for (const char* section : {"/save", "/saveText", "/globals", "/battle"}) {
        // A null pointer means the path does not exist, while isNull() means the section is there
        // with no value yet. ASSERT stops the test before the pointer is used.
        ASSERT_NE(state.at(section), nullptr) << section;
        EXPECT_TRUE(state.at(section)->isNull()) << section;
    }
    // Sections expected first stand before the harness's own, the others after them.
    std::vector<std::string> order;
    for (const auto& member : state.members()) {
        order.push_back(member.first);
    }
    // Gives a section's index in the dump, lower being earlier; a name that is not found gets
    // order.size().
    const auto place = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(place("saveText"), place("saveRaw"));
    EXPECT_LT(place("missingAssets"), place("globals"));
    EXPECT_TRUE(state.at("/storeError")->isNull());
    // A store that cannot be written shows why.
    m_store.failFlushesForTesting("No space left on device");
    m_store.flush();
    EXPECT_TRUE(run("expect state /storeError \"No space left on device\"")) << m_error;
    m_store.failFlushesForTesting("");
    m_store.flush();
    EXPECT_TRUE(run("expect state /storeError null")) << m_error;
    const JsonValue next = m_harness.stateDump(true);
    EXPECT_TRUE(next.at("/audio/effects")->items().empty());
    EXPECT_TRUE(next.at("/host")->items().empty());
    EXPECT_TRUE(run("expect state /host []")) << m_error;
    // Neither dumps nor expectations run a frame, so the count is still 2.
    EXPECT_FALSE(run("expect state /frame 3"));
    EXPECT_NE(m_error.find("/frame is 2, expected 3"), std::string::npos) << m_error;
    // A path that leads nowhere fails the expectation.
    EXPECT_FALSE(run("expect state /nothing/here 1"));
}

TEST_F(AutomationHarnessTest, TheGameAddsCommandsAndStateSections)
{
    EXPECT_FALSE(run("save get 2"));
    EXPECT_NE(m_error.find("\"save\" is unavailable"), std::string::npos) << m_error;
    EXPECT_FALSE(run("goto battle"));
    EXPECT_NE(m_error.find("unavailable"), std::string::npos);
    EXPECT_FALSE(run("teleport 3"));
    EXPECT_NE(m_error.find("unknown command \"teleport\""), std::string::npos);

    // The handler below writes here by reference, so it may be called only while this test body
    // runs.
    std::vector<std::string> seen;
    AutomationRegistry::shared().addCommand(
        "save",
        [&](AutomationRegistry::Invocation& call) {
            seen = call.words;
            if (call.words.size() >= 2 && call.words[1] == "set-text") {
                // restAfter(3) gives the line's text behind its first three words with inner
                // spacing kept: "save set-text 8 0102  15 # the loadout" yields "0102  15",
                // without the comment.
                call.out << "text=" << call.restAfter(3) << "\n";
                return true;
            }
            if (call.words.size() == 3 && call.words[1] == "get") {
                call.out << "30\n";
                return true;
            }
            call.error = "save: bad arguments";
            return false;
        },
        "save get KEY | save set-text KEY TEXT");
    // Supplying an announced section fills its reserved place; towerStats was not announced and
    // therefore goes to the end.
    AutomationRegistry::shared().addStateSection("globals", [] {
        return JsonValue::object({{"currentCash", 450.0f}, {"isInBattle", false}});
    });
    AutomationRegistry::shared().addStateSection("towerStats", [] { return JsonValue::array({1, 2}); });

    EXPECT_TRUE(run("save get 2"));
    EXPECT_EQ(seen, (std::vector<std::string>{"save", "get", "2"}));
    EXPECT_TRUE(run("save set-text 8 0102  15 # the loadout"));
    EXPECT_FALSE(run("save frobnicate"));
    EXPECT_EQ(m_error, "save: bad arguments");
    // Both successful calls wrote to the harness's output stream, and the refused one added
    // nothing.
    EXPECT_EQ(m_out.str(), "30\ntext=0102  15\n");

    const JsonValue state = m_harness.stateDump(true);
    EXPECT_EQ(state.at("/globals/currentCash")->asNumber(), 450);
    EXPECT_EQ(state.at("/towerStats/1")->asNumber(), 2);
    // Game sections keep their documented place; extra ones come last.
    EXPECT_EQ(state.members().back().first, "towerStats");
    EXPECT_TRUE(run("expect state /globals {\"currentCash\": 450, \"isInBattle\": false}")) << m_error;
}

TEST_F(AutomationHarnessTest, StateExpectationsBuildOnlyTheSectionTheyName)
{
    int globalsBuilt = 0;
    int statsBuilt = 0;
    AutomationRegistry::shared().addStateSection("globals", [&] {
        ++globalsBuilt;
        return JsonValue::object({{"currentCash", 450.0f}});
    });
    AutomationRegistry::shared().addStateSection("towerStats", [&] {
        ++statsBuilt;
        return JsonValue::array({1, 2});
    });
    ASSERT_TRUE(run("frames 2"));
    // globals and stats tell how often each builder may run for the line. /towerStats/5 builds
    // towerStats once and then fails, as the array has two elements; /battle is announced but has
    // no builder, so nothing runs; /nothing names no section, so both builders run once.
    struct Case
    {
        const char* line;
        bool passes;
        int globals;
        int stats;
    } cases[] = {
        {"expect state /towerStats/1 2", true, 0, 1},
        {"expect state /towerStats [1, 2]", true, 0, 1},
        {"expect state /globals/currentCash 450", true, 1, 0},
        {"expect state /frame 2", true, 0, 0},
        {"expect state /director/timeScale 1", true, 0, 0},
        {"expect state /battle null", true, 0, 0},
        {"expect state /towerStats/5 1", false, 0, 1},
        // Not one section's name: the whole dump answers, as before.
        {"expect state /no~0such 1", false, 1, 1},
        {"expect state /nothing 1", false, 1, 1},
    };
    for (const Case& c : cases) {
        // Reset for each case, so the counts belong to one line alone.
        globalsBuilt = 0;
        statsBuilt = 0;
        EXPECT_EQ(run(c.line), c.passes) << c.line << ": " << m_error;
        EXPECT_EQ(globalsBuilt, c.globals) << c.line;
        EXPECT_EQ(statsBuilt, c.stats) << c.line;
    }
}

TEST_F(AutomationHarnessTest, PerfDumpsListTheFramesSinceTheLastOne)
{
    // Only a script that reads the figures turns the recording on.
    EXPECT_FALSE(run("dump perf"));
    // The process id keeps test runs that share the temporary folder from using the same files.
    const std::string base =
        (std::filesystem::temp_directory_path() / ("harness_perf_" + std::to_string(::getpid()))).string();
    // Recording has to be on before the script's first line, since the first dump must already
    // hold the three frames that ran ahead of it.
    m_harness.setScript({"frames 3", "dump perf " + base + "-1.json", "perf draw off", "frames 2",
                         "dump perf " + base + "-2.json"});
    ASSERT_EQ(m_harness.run(), 0) << m_err.str();
    // Reads a dump and deletes its file. Text that does not parse gives a default JsonValue, which
    // the checks on /frames then report.
    auto read = [](const std::string& path) {
        std::ifstream file(path);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        return JsonValue::parse(text).value_or(JsonValue());
    };
    const JsonValue first = read(base + "-1.json");
    const JsonValue next = read(base + "-2.json");
    ASSERT_NE(first.at("/frames"), nullptr);
    ASSERT_NE(next.at("/frames"), nullptr);
    EXPECT_EQ(first.at("/frames")->items().size(), 3u);
    // Two and not five: each dump holds just the frames run since the one before. Both of these
    // ran with drawing off.
    EXPECT_EQ(next.at("/frames")->items().size(), 2u);
    for (const JsonValue& frame : first.at("/frames")->items()) {
        // The times come from a real clock, so only their sign can be checked.
        EXPECT_GE(frame.at("/update")->asNumber(), 0);
        EXPECT_GE(frame.at("/draw")->asNumber(), 0);
        // Counted in an ordinary build; sanitizer builds keep their own allocator.
        EXPECT_TRUE(frame.at("/allocations")->isNull() || frame.at("/allocations")->asNumber() >= 0);
    }
    EXPECT_FALSE(m_driver.drawEveryFrame);
    for (const char* bad : {"perf", "perf draw", "perf draw maybe", "dump perf a b"}) {
        EXPECT_FALSE(run(bad)) << bad;
    }
}

TEST_F(AutomationHarnessTest, TheExitRequestQuitsOnlyWhenConfirmed)
{
    // The answer is set beforehand and used when the host call asks to exit.
    ASSERT_TRUE(run("host exit-answer no"));
    m_host.callStaticVoid("org/quillmere/host/HostActivity", "showExit");
    EXPECT_FALSE(m_driver.isQuitting());
    ASSERT_TRUE(run("host exit-answer yes"));
    m_host.callStaticVoid("org/quillmere/host/HostActivity", "showExit");
    EXPECT_TRUE(m_driver.isQuitting());
    // A script stops at the quit and says what it did not run.
    m_harness.setScript({"frames 1", "echo never"});
    // The application had already quit before the script began, so both of its commands count as
    // not run and the result is 1.
    EXPECT_EQ(m_harness.run(), 1);
    EXPECT_NE(m_err.str().find("the application quit; 2 command(s) were not run"), std::string::npos)
        << m_err.str();
}

TEST_F(AutomationHarnessTest, PixelExpectationsUseDesignPointsFromTheBottomLeft)
{
    // Design y counts upwards and rows count downwards: 480 - 469.5 = 10.5 falls in row 10 and x
    // 10.5 in column 10, the driver's red pixel. The halves aim at the middle of a pixel.
    EXPECT_TRUE(run("expect pixel 10.5 469.5 ff0000")) << m_error;
    EXPECT_TRUE(run("expect pixel 400 240 000000")) << m_error;
    // Red is 0 in the picture and 1 here, so an exact comparison fails; the optional last number
    // on the next line allows a difference of 1.
    EXPECT_FALSE(run("expect pixel 400 240 010000"));
    EXPECT_TRUE(run("expect pixel 400 240 010000 1")) << m_error;
    EXPECT_FALSE(run("screenshot out.png"));
    EXPECT_EQ(m_error, "no screenshots here");
}

TEST_F(AutomationHarnessTest, ScriptsStopAtTheFirstFailingLine)
{
    m_harness.setScript({"# a comment", "echo one", "frames x", "echo two"});
    EXPECT_EQ(m_harness.run(), 1);
    EXPECT_EQ(m_out.str(), "one\n");
    EXPECT_NE(m_err.str().find("script line 3: frames x"), std::string::npos) << m_err.str();
    // A new script replaces the failed one and starts from its first line. Echo trims the ends of
    // its text but keeps the inner spaces, and m_out still holds the earlier "one".
    m_harness.setScript({"echo   spaced   out  ", "frames 1"});
    EXPECT_EQ(m_harness.run(), 0);
    EXPECT_EQ(m_out.str(), "one\nspaced   out\n");
}

TEST_F(AutomationHarnessTest, ACommandLearnsWhetherTheScriptsNextCommandLineIsItsOwn)
{
    std::vector<std::string> seen;
    AutomationRegistry::shared().addCommand(
        "save",
        [&seen](AutomationRegistry::Invocation& call) {
            // Records the KEY word, with a plus sign when the next command line uses the same
            // command.
            seen.push_back(call.words.at(2) + (call.followedBySame ? "+" : ""));
            return true;
        },
        "save set KEY NUMBER");
    // Comments and blank lines are skipped in looking ahead, so 1 sees the save of 2. "saved" is a
    // different word and not a match, so 2 gets no plus; 3 is followed by frames, 4 by 5, and 5 by
    // nothing.
    m_harness.setScript({"save set 1 1", "  # set-up", "", "save set 2 1 # two", "saved 3", "save set 3 1",
                         "frames 1", "save set 4 1", "save set 5 1"});
    // Added after setScript and still found, so command names are looked up when the script runs.
    AutomationRegistry::shared().addCommand(
        "saved", [](AutomationRegistry::Invocation&) { return true; }, "saved");
    EXPECT_EQ(m_harness.run(), 0) << m_err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{"1+", "2", "3", "4+", "5"}));
    // A line run on its own has no next line.
    m_harness.setScript({"save set 6 1", "save set 7 1"});
    // The script just set starts with save lines but is not running, so they must not count as
    // what follows this one.
    EXPECT_TRUE(run("save set 8 1"));
    EXPECT_EQ(seen.back(), "8");
}

} // namespace
} // namespace engine
