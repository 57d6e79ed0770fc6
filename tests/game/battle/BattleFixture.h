#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/BrokenAssets.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "game/app/GameScreens.h"
#include "game/battle/BattleScene.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A headless battle on one of the small levels in tests/fixtures/battle, laid over the generated
// assets. Errors in the log fail the test unless it expects them; warnings (a missing picture,
// rejected level data) are collected for the test to look at.
class BattleFixture : public ::testing::Test
{
protected:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::MissingAssets::clear();
        engine::BrokenAssets::clear();
        GameScreens::registerAll();
        m_previousSink = engine::Log::setSink(
            [this](engine::LogLevel level, const char* file, int line, const std::string& message) {
                if (level == engine::LogLevel::warning) {
                    m_warnings.push_back(message);
                } else if (level == engine::LogLevel::error) {
                    m_errors.push_back(message);
                    if (!m_errorsExpected) {
                        ADD_FAILURE() << "unexpected error " << file << ":" << line << ": " << message;
                    }
                }
            });
        engine::Platform::setAudio(&m_audio);
        engine::Platform::setHost(&m_host);
        engine::Platform::setStore(&m_store);
        engine::Random::seed(1);
        initScreenWidth = 800;
        initScreenHeight = 480;
        isChinese = false;
        isInBattle = true;
        currentCash = 300;
        engine::SpriteSheetLoader::install();
        engine::ImageLoader::install();
    }

    void TearDown() override
    {
        BattleScene* battle = BattleScene::shareBattleScene();
        if (battle->hasBattleData()) {
            battle->releaseData();
        }
        battle->setTowerDropFactory(nullptr);
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        // Textures go now rather than at exit, where the platform's texture registry may already
        // be gone.
        engine::TextureCache::shared().removeAllTextures();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHost(nullptr);
        engine::Platform::setStore(nullptr);
        engine::Log::setSink(m_previousSink);
        isInBattle = false;
    }

    /// The fixture level `name` of the group `group` (a folder of tests/fixtures).
    static std::string fixtureDirectory(const std::string& group, const std::string& name)
    {
        return std::string(QUILLMERE_TEST_FIXTURE_DIR) + "/" + group + "/" + name;
    }
    static std::string fixtureDirectory(const std::string& name) { return fixtureDirectory("battle", name); }

    static std::string generatedAssetDirectory() { return QUILLMERE_TEST_ASSET_DIR; }

    /// Sets the save keys the menus hand over and opens the battle on the fixture level; returns
    /// once the battle has been built (its countdown has begun).
    void startBattle(const std::string& fixture, int theme = 0, int level = 0, int difficulty = 0)
    {
        openBattle(fixtureDirectory(fixture), theme, level, difficulty);
    }

    /// The same on the level in `directory`, over the generated assets.
    void openBattle(const std::string& directory, int theme, int level, int difficulty)
    {
        engine::FileUtils::shared().setSearchPaths({directory, generatedAssetDirectory()});
        saveDataByKeyValue(kSaveKeyChosenTheme, theme);
        saveDataByKeyValue(saveKeyChosenLevel(theme), level);
        saveDataByKeyValue(kSaveKeyDifficulty, difficulty);
        engine::Director::shared().runWithScene(BattleScene::scene());
        step(1);
    }

    BattleScene* battle() { return BattleScene::shareBattleScene(); }
    engine::Director& director() { return engine::Director::shared(); }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            director().step(kFrameSec, m_renderer);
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

    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Steps through the countdown until the battle takes taps.
    bool finishCountDown()
    {
        return stepUntil([] { return battleInputEnabled; }, 60 * 10);
    }

    void tap(float x, float y)
    {
        director().queueTouch(engine::TouchPhase::began, 1, engine::Vec2(x, y));
        director().queueTouch(engine::TouchPhase::ended, 1, engine::Vec2(x, y));
        step();
    }

    void pressBack()
    {
        director().queueBackKey();
        step();
    }

    /// The first node under the layer (depth first) showing the picture `frame`, or null.
    static engine::Sprite* findShowing(engine::Node* node, const std::string& frame)
    {
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getFrameName() == frame) {
                return sprite;
            }
            if (engine::Sprite* found = findShowing(child, frame)) {
                return found;
            }
        }
        return nullptr;
    }
    engine::Sprite* childShowing(const std::string& frame) { return findShowing(battle(), frame); }

    bool hostCalled(const std::string& method) const
    {
        const auto& calls = m_host.calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const auto& call) { return call.second == method; });
    }

    void expectErrors() { m_errorsExpected = true; }
    bool warned(const std::string& part) const
    {
        return std::any_of(m_warnings.begin(), m_warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    }

    engine::NullRenderer m_renderer;
    engine::RecordingAudioEngine m_audio;
    engine::RecordingHostBridge m_host;
    engine::MemoryKeyValueStore m_store;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_errors;

private:
    engine::Log::Sink m_previousSink;
    bool m_errorsExpected = false;
};
