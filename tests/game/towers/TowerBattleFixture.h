#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "game/app/Globals.h"
#include "game/battle/BattleScene.h"
#include "game/data/SaveStore.h"
#include "game/towers/Tower.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

// A headless battle on one of the tower fixture levels (tests/fixtures/towers), laid over the
// generated assets, stepped frame by frame at 60 frames per second.
class TowerBattleFixture : public ::testing::Test
{
protected:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::MissingAssets::clear();
        engine::Platform::setAudio(&m_audio);
        engine::Platform::setHost(&m_host);
        engine::Platform::setStore(&m_store);
        engine::Random::seed(1);
        initScreenWidth = 800;
        initScreenHeight = 480;
        isChinese = false;
        isInBattle = true;
        engine::SpriteSheetLoader::install();
        engine::ImageLoader::install();
    }

    void TearDown() override
    {
        BattleScene* battle = BattleScene::shareBattleScene();
        if (battle->hasBattleData()) {
            battle->releaseData();
        }
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        // The decoded textures go before the platform's own statics do.
        engine::TextureCache::shared().removeAllTextures();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHost(nullptr);
        engine::Platform::setStore(nullptr);
        isInBattle = false;
    }

    static std::string fixtureDirectory(const std::string& name)
    {
        std::string here = __FILE__;
        for (int i = 0; i < 3; ++i) {
            here = here.substr(0, here.rfind('/')); // towers, game, tests
        }
        return here + "/fixtures/towers/" + name;
    }

    // The generated assets sit at <build>/assets; this binary runs from <build>/tests/game.
    static std::string generatedAssetDirectory()
    {
        char path[4096] = {};
        const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
        std::string exe = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
        for (int i = 0; i < 3 && !exe.empty(); ++i) {
            exe = exe.substr(0, exe.rfind('/'));
        }
        return exe + "/assets";
    }

    /// Opens the battle on the fixture level (theme 0, level 0) and steps until it takes taps.
    void startBattle(const std::string& fixture, int difficulty = 0)
    {
        engine::FileUtils::shared().setSearchPaths({fixtureDirectory(fixture), generatedAssetDirectory()});
        saveDataByKeyValue(kSaveKeyChosenTheme, 0);
        saveDataByKeyValue(saveKeyChosenLevel(0), 0);
        saveDataByKeyValue(kSaveKeyDifficulty, difficulty);
        engine::Director::shared().runWithScene(BattleScene::scene());
        step(1);
        ASSERT_TRUE(stepUntil([] { return battleInputEnabled; }, 60 * 10));
    }

    BattleScene* battle() { return BattleScene::shareBattleScene(); }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::shared().step(kFrameSec, m_renderer);
        }
    }

    /// Steps frames until `done` holds; false when it did not within `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 120)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    Tower* towerAt(int cell)
    {
        return dynamic_cast<Tower*>(battle()->m_mapCells.at(static_cast<std::size_t>(cell)).get());
    }

    engine::NullRenderer m_renderer;
    engine::RecordingAudioEngine m_audio;
    engine::RecordingHostBridge m_host;
    engine::MemoryKeyValueStore m_store;
};
