#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "tools/common/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

/// A texture that only knows its size, read from the PNG header: enough to load sheets without
/// a renderer.
class SizeOnlyTexture : public engine::Texture
{
public:
    SizeOnlyTexture(int w, int h) : engine::Texture(w, h) {}
};

/// Points the engine's file lookup at the generated asset folder and loads sheets through the
/// engine's own sheet loader.
class GeneratedAssets : public ::testing::Test
{
protected:
    static std::string assetDir() { return QUILLMERE_TEST_ASSET_DIR; }
    static std::string sourceDir() { return QUILLMERE_TEST_ASSET_SRC; }

    void SetUp() override
    {
        engine::FileUtils::shared().setSearchPaths({assetDir()});
        engine::TextureCache::shared().setLoader(
            [](const std::string& name) -> engine::RefPtr<engine::Texture> {
                const std::string path = engine::FileUtils::shared().fullPathFor(name);
                int w = 0;
                int h = 0;
                if (path.empty() || !toolcommon::readPngSize(path, w, h)) {
                    return {};
                }
                auto* texture = new SizeOnlyTexture(w, h);
                engine::RefPtr<engine::Texture> held(texture);
                texture->release(); // the creator's reference; the cache keeps its own
                return held;
            });
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }

    void TearDown() override
    {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        // Loaded frames are autoreleased; a test has no frame loop to drain the pool.
        engine::AutoreleasePool::shared().drain();
    }

    static bool loadSheet(const std::string& name)
    {
        const bool ok = engine::SpriteSheetLoader::load(name, engine::SpriteFrameCache::shared());
        engine::AutoreleasePool::shared().drain();
        return ok;
    }

    static bool fileExists(const std::string& name)
    {
        return std::filesystem::exists(assetDir() + "/" + name);
    }
};
