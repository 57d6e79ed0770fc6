/*
 * Tests two audio engines: a recording one, checked through its log of calls, and the SDL one, run
 * on SDL's dummy driver so no sound card is needed. The SDL tests share a fixture that builds a
 * temporary asset folder, points the shared file search at it and collects warnings, then puts the
 * global state back. What they check turns on open(): music asked for earlier starts then, while
 * earlier effects are noted but stay silent.
 */
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SdlAudioEngine.h"

#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(RecordingAudioEngineTest, RecordsEveryCallAndHandsOutEffectsOnce)
{
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.preloadMusic("music/mc_main_bg.mp3");
    audio.playMusic("music/mc_main_bg.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "music/mc_main_bg.mp3");
    audio.playEffect("music/ad_menu.mp3");
    audio.playEffect("music/ad_menu.mp3");
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Five entries: one preload, one play, two effects and one stop. The queries in between add
    // none, which fixes indexes 1 and 4 below.
    ASSERT_EQ(audio.calls().size(), 5u);
    EXPECT_EQ(audio.calls()[1].what, "playMusic");
    EXPECT_TRUE(audio.calls()[1].loop);
    EXPECT_EQ(audio.calls()[4].what, "stopMusic");
    EXPECT_EQ(audio.takeEffects(), (std::vector<std::string>{"music/ad_menu.mp3", "music/ad_menu.mp3"}));
    EXPECT_TRUE(audio.takeEffects().empty());
}

TEST(RecordingAudioEngineTest, ALongRunKeepsOnlyTheLatestCallsAndWaitingEffects)
{
    // A headless run that never dumps its state must not grow without bound.
    RecordingAudioEngine audio;
    const std::size_t played = 3 * PlayedEffects::kKept;
    for (std::size_t i = 0; i < played; ++i) {
        // Only the final effect has its own name, so finding it at the back proves that trimming
        // drops older entries.
        audio.playEffect(i + 1 == played ? "music/last_effect.mp3" : "music/ad_menu.mp3");
    }
    // The ranges let the log be trimmed in blocks instead of on each call; played must reach
    // kKeptCalls for the lower bound to hold.
    EXPECT_GE(audio.calls().size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_LE(audio.calls().size(), 2 * RecordingAudioEngine::kKeptCalls);
    EXPECT_EQ(audio.calls().back().path, "music/last_effect.mp3");
    const std::vector<std::string> effects = audio.takeEffects();
    EXPECT_GE(effects.size(), PlayedEffects::kKept / 2);
    EXPECT_LE(effects.size(), PlayedEffects::kKept);
    EXPECT_EQ(effects.back(), "music/last_effect.mp3");
    EXPECT_EQ(effects.front(), "music/ad_menu.mp3");
}

// A short silent 16-bit mono WAV file.
void writeWav(const fs::path& path)
{
    const std::uint32_t samples = 2205;
    // 2205 samples of 2 bytes make 4410 bytes, a tenth of a second at 22050 Hz.
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header give 36, so 4446 here.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // A 16-byte fmt chunk: PCM, one channel, 22050 Hz, 22050 × 2 = 44100 bytes a second, 2 bytes a
    // frame, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class SdlAudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_directory = fs::temp_directory_path() / ("quillmere-audio-test-" + std::to_string(::getpid()));
        fs::create_directories(m_directory / "music");
        writeWav(m_directory / "music" / "tone.wav");
        // The temporary stream closes at the end of the statement. The file exists but cannot be
        // decoded, unlike a missing one.
        std::ofstream(m_directory / "music" / "broken.mp3") << "this is no sound";
        m_previousPaths = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({m_directory.string()});
        MissingAssets::clear();
        m_previousSink = Log::setSink([this](LogLevel level, const char*, int, const std::string& message) {
            if (level >= LogLevel::warning) {
                m_warnings.push_back(message);
            }
        });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
        Log::setSink(m_previousSink);
        FileUtils::shared().setSearchPaths(m_previousPaths);
        MissingAssets::clear();
        fs::remove_all(m_directory);
    }

    fs::path m_directory;
    std::vector<std::string> m_previousPaths;
    std::vector<std::string> m_warnings;
    Log::Sink m_previousSink;
};

TEST_F(SdlAudioEngineTest, PlaysMusicAndEffectsAndReportsBadFilesOnce)
{
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.open());
    audio.playMusic("music/tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playEffect("music/tone.wav");
    EXPECT_TRUE(m_warnings.empty());

    for (int i = 0; i < 3; ++i) {
        audio.playEffect("music/missing.mp3");
        audio.playEffect("music/broken.mp3");
        audio.preloadMusic("music/missing_bg.mp3");
    }
    // Nine requests give three warnings, one per bad path in the order first asked. broken.mp3
    // exists, so it is warned about but not listed as missing.
    EXPECT_EQ(MissingAssets::names(),
              (std::vector<std::string>{"music/missing.mp3", "music/missing_bg.mp3"}));
    ASSERT_EQ(m_warnings.size(), 3u);
    EXPECT_NE(m_warnings[1].find("music/broken.mp3"), std::string::npos);
}

// The window opens the device only after its first frame: what was asked for before is silent,
// still answered as playing, and the music starts once the device is open; a stop before it
// opens keeps it off.
TEST_F(SdlAudioEngineTest, MusicAskedForBeforeTheDeviceOpensStartsWhenItOpens)
{
    for (const bool stopFirst : {false, true}) {
        SdlAudioEngine audio;
        audio.preloadMusic("music/tone.wav");
        audio.playEffect("music/tone.wav");
        audio.playMusic("music/tone.wav", true);
        EXPECT_TRUE(audio.isMusicPlaying());
        if (stopFirst) {
            audio.stopMusic();
        }
        ASSERT_TRUE(audio.open());
        EXPECT_EQ(audio.isMusicPlaying(), !stopFirst) << stopFirst;
        // Stopping does not clear the name, so this holds in both passes.
        EXPECT_EQ(audio.music(), "music/tone.wav");
        EXPECT_EQ(audio.takeEffects(), (std::vector<std::string>{"music/tone.wav"}));
    }
    EXPECT_TRUE(m_warnings.empty());
}

// Without a sound card the device never opens: what is asked for meanwhile is looked for once (a
// missing file reported once), and plays as soon as the device is open.
TEST_F(SdlAudioEngineTest, EffectsAskedForBeforeTheDeviceOpensPlayOnceItIs)
{
    SdlAudioEngine audio;
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("music/tone.wav");
        audio.playEffect("music/missing.mp3");
    }
    EXPECT_EQ(MissingAssets::names(), (std::vector<std::string>{"music/missing.mp3"}));
    ASSERT_TRUE(audio.open());
    audio.playEffect("music/tone.wav");
    // -1 counts all busy channels: 1 means that the three requests made before opening were not
    // saved up and played late.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The missing file's one report.
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_NE(m_warnings[0].find("music/missing.mp3"), std::string::npos);
}

} // namespace
} // namespace engine
