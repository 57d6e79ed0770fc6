#include "engine/platform/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlTexture.h"

#include <cmath>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool presents)
    : m_renderer(renderer), m_designSize(designSize), m_presents(presents)
{
}

SdlRenderer::~SdlRenderer()
{
    SdlTexture::forgetRenderer(m_renderer);
}

void SdlRenderer::beginFrame()
{
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_batchTexture = nullptr;
    m_vertices.clear();
    m_indices.clear();
    m_batchCount = 0;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            ENGINE_LOG_ERROR("triangle index %d outside %d vertices; dropped", indices[i], vertexCount);
            return;
        }
    }
    if (texture != m_batchTexture) {
        flush();
        m_batchTexture = texture;
    }
    const float scaleX = m_designSize.width > 0 ? static_cast<float>(m_outputWidth) / m_designSize.width : 1;
    const float scaleY =
        m_designSize.height > 0 ? static_cast<float>(m_outputHeight) / m_designSize.height : 1;
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        // Whole output pixels: a picture at a half-pixel position would otherwise sample its texels
        // at their edges, where the GPU and the software rasteriser pick different neighbours.
        out.position.x = std::round(v.x * scaleX);
        out.position.y = std::round((m_designSize.height - v.y) * scaleY);
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        m_vertices.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) {
        m_indices.push_back(base + indices[i]);
    }
}

void SdlRenderer::flush()
{
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    SDL_Texture* texture = nullptr;
    if (m_batchTexture) {
        auto* sdlTexture = dynamic_cast<SdlTexture*>(m_batchTexture);
        texture = sdlTexture ? sdlTexture->textureFor(m_renderer) : nullptr;
    }
    if (m_batchTexture == nullptr || texture != nullptr) {
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
        ++m_batchCount;
    }
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::capture()
{
    m_captureRequested = false;
    m_captureError.clear();
    m_capturedWidth = m_outputWidth;
    m_capturedHeight = m_outputHeight;
    m_captured.assign(static_cast<std::size_t>(m_outputWidth) * static_cast<std::size_t>(m_outputHeight) * 4,
                      0);
    if (m_captured.empty() || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   m_captured.data(), m_outputWidth * 4) != 0) {
        m_captureError = m_captured.empty() ? "the output has no pixels" : SDL_GetError();
        m_captured.clear();
    }
}

void SdlRenderer::endFrame()
{
    flush();
    m_batchTexture = nullptr;
    m_lastBatchCount = m_batchCount;
    if (m_captureRequested) {
        capture();
    }
    if (m_presents) {
        SDL_RenderPresent(m_renderer);
    }
}

} // namespace engine
