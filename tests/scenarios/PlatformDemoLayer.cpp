/*
 * Builds a fixed scene from two small pictures made in memory and reacts to one menu button.
 * create() returns an autoreleased layer, or null when init() fails. init() adds the pictures to
 * the shared texture cache before it creates a sprite, because the sprites ask for them by name.
 * The button's callback leads to buttonPressed(), which keeps the square and the label in step
 * with m_tapCount.
 */
#include "tests/scenarios/PlatformDemoLayer.h"

#include "engine/core/Director.h"
#include "engine/core/LabelTtf.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/SdlTexture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pictures made in code, so the scene needs no asset files.
void addPicture(const char* name, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    // A picture already cached under this name is kept, so creating the layer a second time adds
    // no duplicates.
    if (engine::TextureCache::shared().getTextureForKey(name)) {
        return;
    }
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t pixel : pixels) {
        // Pixels are written as 0xRRGGBBAA, and shifting puts red first on any machine: 0xff0000ff
        // becomes the bytes ff 00 00 ff, an opaque red.
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(pixel));
    }
    engine::RefPtr<engine::SdlTexture> texture = engine::SdlTexture::fromPixels(width, height, rgba.data());
    engine::TextureCache::shared().addTexture(name, texture.get());
}

engine::Sprite* coloured(const engine::Color3B& colour, float width, float height)
{
    engine::Sprite* sprite = engine::Sprite::create("demo_white.png");
    // The white picture is 8 pixels on a side, so a sprite 160 by 60 gets the scales 20 and 7.5.
    sprite->setScale(width / 8, height / 8);
    sprite->setColor(colour);
    return sprite;
}

} // namespace

PlatformDemoLayer* PlatformDemoLayer::create()
{
    auto* layer = new PlatformDemoLayer();
    if (!layer->init()) {
        // The layer has not been handed to autorelease yet, so a failed one is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlatformDemoLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    addPicture("demo_white.png", 8, 8, std::vector<std::uint32_t>(64, 0xffffffffu));
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    addPicture("demo_quadrants.png", 2, 2, {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0xffffffffu});

    engine::Sprite* background = coloured(engine::Color3B(30, 40, 60), 800, 480);
    background->setAnchorPoint(engine::Vec2(0, 0));
    // The order of -1 puts the background behind the shapes at 1 and the menu and label at 2.
    addChild(background, -1);

    m_square = coloured(engine::Color3B(220, 40, 40), 100, 100);
    m_square->setPosition(150, 240);
    addChild(m_square, 1, 1);

    engine::Sprite* turned = coloured(engine::Color3B(40, 200, 80), 80, 80);
    turned->setPosition(400, 240);
    turned->setRotation(45);
    addChild(turned, 1, 2);

    engine::Sprite* quadrants = engine::Sprite::create("demo_quadrants.png");
    quadrants->setScale(40);
    quadrants->setPosition(150, 80);
    addChild(quadrants, 1, 3);

    engine::Sprite* normal = coloured(engine::Color3B(240, 200, 40), 160, 60);
    engine::Sprite* selected = coloured(engine::Color3B(180, 150, 30), 160, 60);
    // The sprites are scaled pictures; the item takes their drawn size.
    normal->setAnchorPoint(engine::Vec2(0, 0));
    selected->setAnchorPoint(engine::Vec2(0, 0));
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, selected, [this](engine::MenuItem*) { buttonPressed(); });
    button->setContentSize(engine::Size(160, 60));
    button->setPosition(650, 100);
    engine::Menu* menu = engine::Menu::create({button});
    // With the menu at the origin, the button's position of (650, 100) holds for the layer too.
    menu->setPosition(0, 0);
    addChild(menu, 2, 4);

    m_label = engine::LabelTtf::create("taps: 0", "DejaVu Sans", 24);
    m_label->setPosition(650, 160);
    addChild(m_label, 2, 5);

    setKeypadEnabled(true);
    return true;
}

void PlatformDemoLayer::buttonPressed()
{
    ++m_tapCount;
    // Odd counts give blue and even counts red, so the first press turns the square blue and the
    // second turns it back.
    m_square->setColor(m_tapCount % 2 == 1 ? engine::Color3B(40, 80, 220) : engine::Color3B(220, 40, 40));
    // The tag starts as 1 and becomes 101 after the first press, 102 after the second, so the
    // square can no longer be found by its first tag.
    m_square->setTag(100 + m_tapCount);
    m_label->setString("taps: " + std::to_string(m_tapCount));
}

void PlatformDemoLayer::keyBackClicked()
{
    engine::Director::shared().end();
}
