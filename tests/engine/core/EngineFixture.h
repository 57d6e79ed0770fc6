#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/BrokenAssets.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A texture with a size and no pixels.
class FakeTexture : public engine::Texture
{
public:
    FakeTexture(int width, int height) : engine::Texture(width, height) {}

    static engine::RefPtr<engine::Texture> make(int width, int height)
    {
        engine::RefPtr<engine::Texture> texture(new FakeTexture(width, height));
        texture->release();
        return texture;
    }
};

// A fresh director and a null renderer per test. Warnings and errors fail the test unless the
// test says it expects them (missing assets are warnings).
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetEngine();
        m_previousSink = engine::Log::setSink(
            [this](engine::LogLevel level, const char* file, int line, const std::string& message) {
                if (level >= engine::LogLevel::warning) {
                    m_warnings.push_back(message);
                    if (!m_warningsExpected) {
                        ADD_FAILURE() << "unexpected log line " << file << ":" << line << ": " << message;
                    }
                }
            });
    }

    void TearDown() override
    {
        resetEngine();
        engine::Log::setSink(m_previousSink);
    }

    /// Back to a fresh director (between the cases of a table, too).
    void resetEngine()
    {
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::SpriteFrameCache::shared().setSheetLoader(nullptr);
        engine::TextureCache::shared().removeAllTextures();
        engine::TextureCache::shared().setLoader(nullptr);
        engine::AutoreleasePool::shared().drain();
        engine::MissingAssets::clear();
        engine::BrokenAssets::clear();
    }

    /// Puts frames `name` (width × height each) into the frame cache, all on one texture.
    void addFrames(const std::vector<std::string>& names, float width = 10, float height = 10)
    {
        engine::RefPtr<engine::Texture> texture =
            FakeTexture::make(static_cast<int>(width * names.size()), static_cast<int>(height));
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture.get(), engine::Rect(width * i, 0, width, height)),
                names[i]);
        }
    }

    engine::Director& director() { return engine::Director::shared(); }

    /// Makes `scene` the running scene (one frame of zero length).
    engine::Scene* runScene(engine::Scene* scene = nullptr)
    {
        if (!scene) {
            scene = engine::Scene::create();
        }
        director().runWithScene(scene);
        director().step(0, m_renderer);
        return scene;
    }

    /// Steps `frames` frames of `dtSec` each.
    void stepFrames(int frames, float dtSec)
    {
        for (int i = 0; i < frames; ++i) {
            director().step(dtSec, m_renderer);
        }
    }

    void expectWarnings() { m_warningsExpected = true; }

    engine::NullRenderer m_renderer;
    std::vector<std::string> m_warnings;

private:
    engine::Log::Sink m_previousSink;
    bool m_warningsExpected = false;
};
