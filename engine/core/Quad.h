#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

namespace engine {

class Texture;

/// A textured rectangle in a node's space, ready to submit: corners in the order bottom-left,
/// bottom-right, top-left, top-right, each with its texture coordinate (0..1, v down).
struct Quad
{
    Vec2 position[4];
    Vec2 uv[4];

    /// Transforms the corners by `nodeToWorld` and submits two triangles tinted by `color`.
    void submit(Renderer& renderer, Texture* texture, const AffineTransform& nodeToWorld,
                const Color4B& color) const
    {
        static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
        Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = nodeToWorld.apply(position[i]);
            vertices[i].x = p.x;
            vertices[i].y = p.y;
            vertices[i].u = uv[i].x;
            vertices[i].v = uv[i].y;
            vertices[i].r = color.r;
            vertices[i].g = color.g;
            vertices[i].b = color.b;
            vertices[i].a = color.a;
        }
        renderer.drawTriangles(texture, vertices, 4, kIndices, 6);
    }
};

} // namespace engine
