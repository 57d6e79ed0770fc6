#include "EngineFixture.h"

#include "engine/core/Sprite.h"

using namespace engine;

namespace {

class TextureCacheTest : public EngineFixture
{
};

// When a screen gives way to the next, the pictures only it showed leave the cache (and load
// again when asked for); what the new screen shows, what a sprite frame holds and what was put in
// by hand stay.
TEST_F(TextureCacheTest, AScreenChangeDropsThePicturesNothingShowsAnyMore)
{
    int loads = 0;
    TextureCache::shared().setLoader([&](const std::string&) -> RefPtr<Texture> {
        ++loads;
        return FakeTexture::make(16, 16);
    });
    TextureCache& cache = TextureCache::shared();
    RefPtr<Texture> generated = FakeTexture::make(4, 4);
    cache.addTexture("generated", generated.get());
    generated = nullptr;
    SpriteFrameCache::shared().addSpriteFrame(
        SpriteFrame::create(cache.addImage("sheet.png"), Rect(0, 0, 8, 8)), "frame.png");

    Scene* menu = Scene::create();
    menu->addChild(Sprite::create("menu.png"));
    runScene(menu);
    EXPECT_EQ(loads, 2);

    Scene* next = Scene::create();
    next->addChild(Sprite::create("next.png"));
    director().replaceScene(next);
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(cache.getTextureForKey("menu.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("next.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("sheet.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("generated"), nullptr);

    // Asked for again, the dropped picture loads again.
    EXPECT_NE(cache.addImage("menu.png"), nullptr);
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);
}

} // namespace
