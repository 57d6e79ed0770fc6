#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/BrokenAssets.h"
#include "engine/core/Director.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/GameScreens.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"
#include "game/services/M3AudioManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A headless director over an in-memory save, silent recording audio and host, and pictures that
// all exist: every picture name gives a texture of its own (48 × 40 pixels unless a test sets a
// size), and every sheet loads. A screen is built on a fresh save that has run the first-start
// steps.
class MenuScreenFixture : public ::testing::Test
{
protected:
    class FakeTexture : public engine::Texture
    {
    public:
        FakeTexture(int width, int height) : Texture(width, height) {}
    };

    void SetUp() override
    {
        engine::Platform::setStore(&m_store);
        engine::Platform::setAudio(&m_audio);
        engine::Platform::setHost(&m_host);
        GameScreens::registerAll();
        engine::TextureCache::shared().setLoader([this](const std::string& name) {
            const auto size = m_pictureSizes.find(name);
            const int width = size == m_pictureSizes.end() ? 48 : static_cast<int>(size->second.width);
            const int height = size == m_pictureSizes.end() ? 40 : static_cast<int>(size->second.height);
            auto* texture = new FakeTexture(width, height);
            engine::RefPtr<engine::Texture> held(texture);
            texture->release();
            return held;
        });
        engine::SpriteFrameCache::shared().setSheetLoader(
            [this](const std::string& sheet, engine::SpriteFrameCache&) {
                m_loadedSheets.push_back(sheet);
                return true;
            });
        engine::MissingAssets::clear();
        engine::BrokenAssets::clear();
        isChinese = false;
        selectedTowerToBattle.clear();
        lastBattleTowerChoose.reset();
        runSaveInitialisationSteps();
        m_audio.takeEffects();
    }

    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::SpriteFrameCache::shared().setSheetLoader(nullptr);
        engine::TextureCache::shared().removeAllTextures();
        engine::TextureCache::shared().setLoader(nullptr);
        EXPECT_TRUE(engine::MissingAssets::names().empty());
        lastBattleTowerChoose.reset();
        selectedTowerToBattle.clear();
        engine::Platform::setHost(nullptr);
        engine::Platform::setAudio(nullptr);
        engine::Platform::setStore(nullptr);
    }

    /// Runs `scene` as the running scene (entered and on stage).
    void show(engine::Scene* scene)
    {
        engine::Director::shared().replaceScene(scene);
        engine::Director::shared().applyPendingScene();
    }

    /// Steps the director `seconds` in frames of 1/60 s.
    void advance(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            engine::Director::shared().step(1.0f / 60.0f, m_renderer);
        }
    }

    /// Every sprite of the running scene showing `frame`, in drawing order.
    static std::vector<engine::Sprite*> sprites(const std::string& frame)
    {
        std::vector<engine::Sprite*> found;
        if (engine::Scene* scene = engine::Director::shared().getRunningScene()) {
            collect(scene, frame, found);
        }
        return found;
    }

    /// True when the node and all its ancestors are visible.
    static bool shown(const engine::Node* node)
    {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    /// The shown sprites of `frame`.
    static std::vector<engine::Sprite*> shownSprites(const std::string& frame)
    {
        std::vector<engine::Sprite*> result;
        for (engine::Sprite* sprite : sprites(frame)) {
            if (shown(sprite)) {
                result.push_back(sprite);
            }
        }
        return result;
    }

    static engine::Vec2 worldCentre(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// Taps the centre of the `index`-th shown sprite of `frame`; false when there is none.
    bool press(const std::string& frame, std::size_t index = 0)
    {
        const std::vector<engine::Sprite*> found = shownSprites(frame);
        if (index >= found.size()) {
            ADD_FAILURE() << "no shown picture " << frame;
            return false;
        }
        tap(worldCentre(found[index]));
        return true;
    }

    static void tap(const engine::Vec2& point)
    {
        engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::began, 1, point);
        touches.dispatch(engine::TouchPhase::ended, 1, point);
    }

    /// The effects played since the last call, as file names.
    std::vector<std::string> effects() { return m_audio.takeEffects(); }

    engine::MemoryKeyValueStore m_store;
    engine::RecordingAudioEngine m_audio;
    engine::RecordingHostBridge m_host;
    engine::NullRenderer m_renderer;
    std::map<std::string, engine::Size> m_pictureSizes;
    std::vector<std::string> m_loadedSheets;

private:
    static void collect(engine::Node* node, const std::string& frame, std::vector<engine::Sprite*>& found)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getFrameName() == frame) {
            found.push_back(sprite);
        }
        for (engine::Node* child : node->getChildren()) {
            collect(child, frame, found);
        }
    }
};
