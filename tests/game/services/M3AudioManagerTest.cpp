/*
 * Drives the audio manager against a recording audio engine and an in-memory store, then checks
 * which files it asked to play. Both belong to the fixture object, which is new for each test, so
 * settings and recorded calls start empty. Sound passes with the stored value 1, while 0, 2 and a
 * missing key keep the manager silent.
 */
#include "game/services/M3AudioManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveStore.h"
#include "game/services/HostActivity.h"

#include <gtest/gtest.h>

namespace {

class M3AudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Platform::setStore(&m_store);
        engine::Platform::setAudio(&m_audio);
    }
    void TearDown() override
    {
        // The platform holds plain pointers to this fixture's members, so they are cleared before
        // the members are destroyed.
        engine::Platform::setAudio(nullptr);
        engine::Platform::setStore(nullptr);
    }

    // Every sound the manager can be asked for, in one go.
    void playEverything()
    {
        M3AudioManager* audio = M3AudioManager::shareInstance();
        audio->playBackground();
        for (int id = 0; id <= 14; ++id) {
            audio->playSound(id);
        }
        audio->playBigSkill(3);
        audio->playMonsterDeadEffect(14);
        audio->playTowerEffect(19);
    }

    engine::MemoryKeyValueStore m_store;
    engine::RecordingAudioEngine m_audio;
};

} // namespace

TEST_F(M3AudioManagerTest, WithSoundOffOrAbsentNothingPlaysButMusicStillStops)
{
    // Here -1 means that no setting was ever saved. It has to come first, because later passes
    // leave their value in the store.
    for (int setting : {-1, 0, 2}) {
        if (setting >= 0) {
            saveDataByKeyValue(kSaveKeySoundOn, setting);
        }
        playEverything();
        EXPECT_TRUE(m_audio.takeEffects().empty()) << "setting " << setting;
        EXPECT_FALSE(m_audio.isMusicPlaying());
    }

    // The music is started on the engine directly, since the manager plays nothing with the
    // setting still at 2. Stopping must work even then.
    m_audio.playMusic("music/mc_main_bg.mp3", true);
    M3AudioManager::shareInstance()->stopBackground();
    EXPECT_FALSE(m_audio.isMusicPlaying());
}

TEST_F(M3AudioManagerTest, WithSoundOnEffectsPlayTheirFilesAndUnknownIdsNothing)
{
    saveDataByKeyValue(kSaveKeySoundOn, 1);
    M3AudioManager* audio = M3AudioManager::shareInstance();

    audio->playSound(1);
    audio->playSound(6);
    audio->playSound(0);
    audio->playSound(14);
    audio->playSound(15);
    audio->playSound(-1);
    audio->playBigSkill(10);
    audio->playMonsterDeadEffect(0);
    audio->playTowerEffect(12);
    // Nine calls give seven files: ids 1 and 6 share one, while 15 and -1 add nothing.
    EXPECT_EQ(m_audio.takeEffects(),
              (std::vector<std::string>{"music/ad_update.mp3", "music/ad_update.mp3", "music/ad_menu.mp3",
                                        "music/ad_lose.mp3", "music/big_skill_10.mp3", "music/ad_guai_0.mp3",
                                        "music/ad_ta_12.mp3"}));
}

TEST_F(M3AudioManagerTest, TheSettingIsReadAtEveryCall)
{
    M3AudioManager* audio = M3AudioManager::shareInstance();
    saveDataByKeyValue(kSaveKeySoundOn, 1);
    audio->playSound(2);
    saveDataByKeyValue(kSaveKeySoundOn, 0);
    audio->playSound(2);
    saveDataByKeyValue(kSaveKeySoundOn, 1);
    audio->playSound(3);
    // The middle call is missing, so a manager that kept the first setting it read would fail
    // here.
    EXPECT_EQ(m_audio.takeEffects(),
              (std::vector<std::string>{"music/mc_main_choose.mp3", "music/mc_game_count_down.mp3"}));
}

TEST_F(M3AudioManagerTest, BackgroundMusicStartsOnceLoopsAndIsNotRestarted)
{
    saveDataByKeyValue(kSaveKeySoundOn, 1);
    M3AudioManager* audio = M3AudioManager::shareInstance();
    audio->playBackground();
    audio->playBackground();
    ASSERT_TRUE(m_audio.isMusicPlaying());
    // The playing state cannot tell one start from two, so the recorded calls are counted.
    int starts = 0;
    for (const auto& call : m_audio.calls()) {
        if (call.what == "playMusic") {
            ++starts;
            EXPECT_EQ(call.path, "music/mc_main_bg.mp3");
            EXPECT_TRUE(call.loop);
        }
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(M3AudioManagerTest, HostStopRequestStopsTheMusicAndKeepsTheSetting)
{
    saveDataByKeyValue(kSaveKeySoundOn, 1);
    M3AudioManager::shareInstance()->playBackground();
    HostActivity::nativeStopMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying());
    // The setting must still be 1, or the restart below would stay silent.
    EXPECT_EQ(loadDataByKey(kSaveKeySoundOn), 1);

    // The next main menu starts it again.
    M3AudioManager::shareInstance()->playBackground();
    EXPECT_TRUE(m_audio.isMusicPlaying());
}
