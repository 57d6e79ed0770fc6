/*
 * Tallies triangles and draw calls for each frame and, while recording, appends the vertices of
 * every call to one shared list.
 */
#include "engine/core/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame()
{
    m_triangles = 0;
    m_drawCallCount = 0;
    m_calls.clear();
    m_vertices.clear();
}

void NullRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                                 int indexCount)
{
    m_triangles += static_cast<std::size_t>(indexCount / 3);
    ++m_drawCallCount;
    if (m_recording) {
        // The list's size before the insert is this call's first vertex, so this push has to come
        // first.
        m_calls.push_back({texture, m_vertices.size(), vertexCount});
        m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    }
}

void NullRenderer::endFrame()
{
    ++m_frames;
}

} // namespace engine
