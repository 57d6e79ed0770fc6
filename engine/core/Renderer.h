#pragma once

#include <cstdint>

namespace engine {

class Texture;

/// One corner of a drawn triangle: position in design points (800 × 480, origin bottom-left,
/// y up), texture coordinates normalised to 0..1 (v = 0 at the top row of the texture), and a
/// colour with opacity that multiplies the texture.
struct Vertex
{
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

/// What drawing needs from the platform. The scene graph walks the tree in drawing order and
/// submits each sprite as one quad (4 vertices, 6 indices); the implementation batches
/// consecutive submissions that share a texture. A null texture draws plain colour.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Starts a frame on a cleared (opaque black) target.
    virtual void beginFrame() = 0;

    /// Submits triangles; `indices` index into `vertices`, three per triangle. The pointers are
    /// only read during the call.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;

    /// Finishes the frame (presents it, or completes the picture for a screenshot).
    virtual void endFrame() = 0;

    /// Limits later drawing to the intersection of the current clip and the axis-aligned
    /// rectangle (design points, origin bottom-left), until the matching `popClipRect()`.
    /// Renderers that cannot clip may ignore it (the default).
    virtual void pushClipRect(float x, float y, float width, float height)
    {
        (void)x;
        (void)y;
        (void)width;
        (void)height;
    }
    virtual void popClipRect() {}
};

} // namespace engine
