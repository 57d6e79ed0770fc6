#pragma once

#include "engine/core/Layer.h"

namespace engine {

/// A layer filled with one colour (drawn as an untextured quad over its content size).
class LayerColor : public Layer
{
public:
    /// Autoreleased; the size defaults to the design size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
};

} // namespace engine
