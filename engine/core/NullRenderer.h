#pragma once

#include "engine/core/Renderer.h"

#include <cstddef>
#include <vector>

namespace engine {

/// A renderer that draws nothing and counts what it is given: for tests, headless runs and the
/// benchmark. With recording on it also keeps the last frame's vertices (buffers are reused, so
/// a steady frame allocates nothing).
class NullRenderer : public Renderer
{
public:
    struct DrawCall
    {
        Texture* texture = nullptr;
        std::size_t firstVertex = 0;
        int vertexCount = 0;
    };

    void beginFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void endFrame() override;

    void setRecording(bool recording) { m_recording = recording; }

    std::size_t getFrameCount() const { return m_frames; }
    /// Quads (pairs of triangles) submitted since the current frame began.
    std::size_t getQuadCount() const { return m_triangles / 2; }
    std::size_t getTriangleCount() const { return m_triangles; }
    std::size_t getDrawCallCount() const { return m_drawCallCount; }
    /// Recorded calls and vertices of the current (or last finished) frame.
    const std::vector<DrawCall>& getDrawCalls() const { return m_calls; }
    const std::vector<Vertex>& getVertices() const { return m_vertices; }

private:
    bool m_recording = false;
    std::size_t m_frames = 0;
    std::size_t m_triangles = 0;
    std::size_t m_drawCallCount = 0;
    std::vector<DrawCall> m_calls;
    std::vector<Vertex> m_vertices;
};

} // namespace engine
