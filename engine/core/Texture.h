#pragma once

#include "engine/core/Ref.h"

namespace engine {

/// A picture in memory that a renderer can draw from. The platform layer makes the concrete
/// kinds (an SDL texture, or plain pixels for the null renderer); the scene graph only needs the
/// size in pixels.
class Texture : public Ref
{
public:
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

protected:
    Texture(int pixelWidth, int pixelHeight) : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight) {}

private:
    int m_pixelWidth;
    int m_pixelHeight;
};

} // namespace engine
