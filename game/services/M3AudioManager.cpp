#include "game/services/M3AudioManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveStore.h"

#include <cstdio>
#include <iterator>

namespace {

const char kBackgroundMusic[] = "music/mc_main_bg.mp3";

const char* const kSoundFiles[] = {
    "music/ad_menu.mp3",            // 0 menu button
    "music/ad_update.mp3",          // 1 tower type bought or trait upgraded
    "music/mc_main_choose.mp3",     // 2 selection, pause menu, speed switch
    "music/mc_game_count_down.mp3", // 3 countdown number
    "music/mc_game_time_go.mp3",    // 4 countdown end
    "music/mc_TowerBulid.mp3",      // 5 tower built
    "music/ad_update.mp3",          // 6 tower upgraded in battle
    "music/mc_TowerSelect.mp3",     // 7 build or upgrade menu opens
    "music/mc_TowerSell.mp3",       // 8 tower sold
    "music/mc_object_bomb.mp3",     // 9 map object destroyed
    "music/mc_fish_be_hit.mp3",     // 10 enemy reaches the base
    "music/mc_select_error.mp3",    // 11 blocked cell touched
    "music/mc_set_taget.mp3",       // 12 focus target set
    "music/ad_success.mp3",         // 13 level won
    "music/ad_lose.mp3",            // 14 level lost
};

} // namespace

M3AudioManager* M3AudioManager::shareInstance()
{
    static M3AudioManager* instance = [] {
        auto* manager = new M3AudioManager();
        manager->init();
        return manager;
    }();
    return instance;
}

bool M3AudioManager::init()
{
    engine::Platform::audio().preloadMusic(kBackgroundMusic);
    return true;
}

bool M3AudioManager::isSoundOn()
{
    return loadDataByKey(kSaveKeySoundOn) == 1;
}

void M3AudioManager::setSoundOn(bool on)
{
    saveDataByKeyValue(kSaveKeySoundOn, on ? 1 : 0);
}

const char* M3AudioManager::soundFileForId(int id)
{
    if (id < 0 || id >= static_cast<int>(std::size(kSoundFiles))) {
        return nullptr;
    }
    return kSoundFiles[id];
}

void M3AudioManager::playBackground()
{
    engine::AudioEngine& audio = engine::Platform::audio();
    if (isSoundOn() && !audio.isMusicPlaying()) {
        audio.playMusic(kBackgroundMusic, true);
    }
}

void M3AudioManager::stopBackground()
{
    engine::Platform::audio().stopMusic();
}

void M3AudioManager::playSound(int id)
{
    const char* file = soundFileForId(id);
    if (file && isSoundOn()) {
        engine::Platform::audio().playEffect(file);
    }
}

void M3AudioManager::playBigSkill(int towerId)
{
    playNumbered("music/big_skill_%d.mp3", towerId);
}

void M3AudioManager::playMonsterDeadEffect(int n)
{
    playNumbered("music/ad_guai_%d.mp3", n);
}

void M3AudioManager::playTowerEffect(int towerId)
{
    playNumbered("music/ad_ta_%d.mp3", towerId);
}

void M3AudioManager::playNumbered(const char* pattern, int number)
{
    if (!isSoundOn()) {
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    // Shots and hits play one every few frames: the path's string keeps its storage.
    static std::string path;
    path.assign(buffer);
    engine::Platform::audio().playEffect(path);
}
