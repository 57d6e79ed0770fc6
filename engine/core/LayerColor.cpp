/*
 * Fills a layer with one colour. `create` splits the colour into the node's RGB and opacity, and
 * `draw` joins them again on each call, so later changes to either show without rebuilding
 * anything.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Quad.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size& win = Director::shared().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Must follow `init`, which sets the design size and would overwrite the requested one.
    layer->setContentSize(Size(width, height));
    layer->setColor(Color3B(color.r, color.g, color.b));
    layer->setOpacity(color.a);
    layer->autorelease();
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0 || getOpacity() == 0) {
        return;
    }
    Quad quad;
    // Corners run bottom-left, bottom-right, top-left, top-right.
    quad.position[0] = {0, 0};
    quad.position[1] = {size.width, 0};
    quad.position[2] = {0, size.height};
    quad.position[3] = {size.width, size.height};
    const Color3B& color = getColor();
    quad.submit(renderer, nullptr, nodeToWorld, Color4B(color.r, color.g, color.b, getOpacity()));
}

} // namespace engine
