#include "engine/platform/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whether the texture runs the same way as the output: u grows to the right, v downwards, and
// neither changes along the other axis (no rotation, no flip).
bool textureAlignedWithOutput(const SDL_Vertex* vertices, int count)
{
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const float dx = vertices[j].position.x - vertices[i].position.x;
            const float dy = vertices[j].position.y - vertices[i].position.y;
            const float du = vertices[j].tex_coord.x - vertices[i].tex_coord.x;
            const float dv = vertices[j].tex_coord.y - vertices[i].tex_coord.y;
            if ((dx == 0 && du != 0) || (dy == 0 && dv != 0) || dx * du < 0 || dy * dv < 0) {
                return false;
            }
        }
    }
    return true;
}

// Whether four corners make an upright rectangle (two distinct x and two distinct y values).
bool uprightRectangle(const SDL_Vertex* corners)
{
    int sameX = 0;
    int sameY = 0;
    for (int i = 1; i < 4; ++i) {
        sameX += corners[i].position.x == corners[0].position.x ? 1 : 0;
        sameY += corners[i].position.y == corners[0].position.y ? 1 : 0;
    }
    return sameX == 1 && sameY == 1;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool presents)
    : m_renderer(renderer), m_designSize(designSize), m_presents(presents)
{
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    m_viewport = DesignViewport::fit(m_outputWidth, m_outputHeight, m_designSize, m_keepAspect);
    if (m_keepAspect) {
        // Nothing drawn off the design area (a pop-up sliding in) may land on the bars.
        const SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
        SDL_RenderSetClipRect(m_renderer, &clip);
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    m_openBatches = 0;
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
    // This call's triangles are made in the scratch lists first, then join a batch.
    m_vertices.clear();
    m_indices.clear();
    const float scaleX =
        m_designSize.width > 0 ? static_cast<float>(m_viewport.width) / m_designSize.width : 1;
    const float scaleY =
        m_designSize.height > 0 ? static_cast<float>(m_viewport.height) / m_designSize.height : 1;
    const float offsetX = static_cast<float>(m_viewport.x);
    const float offsetY = static_cast<float>(m_viewport.y);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        // Whole output pixels: a picture at a half-pixel position would otherwise sample its texels
        // at their edges, where the GPU and the software rasteriser pick different neighbours.
        out.position.x = offsetX + std::round(v.x * scaleX);
        out.position.y = offsetY + std::round((m_designSize.height - v.y) * scaleY);
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        m_vertices.push_back(out);
    }
    if (m_software && texture && vertexCount == 4 && indexCount == 6 &&
        uprightRectangle(m_vertices.data() + base) &&
        !textureAlignedWithOutput(m_vertices.data() + base, 4)) {
        // SDL's software renderer draws two triangles that form an upright rectangle as a copy of
        // the texture's bounding rectangle, which turns a rotated or flipped part of a texture
        // the wrong way. Four triangles around the centre take its true triangle path instead.
        SDL_Vertex centre = m_vertices[static_cast<std::size_t>(base)];
        centre.position.x = centre.tex_coord.x = centre.position.y = centre.tex_coord.y = 0;
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& corner =
                m_vertices[static_cast<std::size_t>(base) + static_cast<std::size_t>(i)];
            centre.position.x += corner.position.x / 4;
            centre.position.y += corner.position.y / 4;
            centre.tex_coord.x += corner.tex_coord.x / 4;
            centre.tex_coord.y += corner.tex_coord.y / 4;
        }
        m_vertices.push_back(centre);
        // The quad's outline: the first triangle's own corner, one shared corner, the second
        // triangle's own corner, the other shared corner.
        auto inSecond = [&](int corner) {
            return corner == indices[3] || corner == indices[4] || corner == indices[5];
        };
        auto inFirst = [&](int corner) {
            return corner == indices[0] || corner == indices[1] || corner == indices[2];
        };
        int own = indices[0];
        int shared[2] = {indices[1], indices[2]};
        for (int i = 0; i < 3; ++i) {
            if (!inSecond(indices[i])) {
                own = indices[i];
                shared[0] = indices[(i + 1) % 3];
                shared[1] = indices[(i + 2) % 3];
            }
        }
        int other = indices[3];
        for (int i = 3; i < 6; ++i) {
            if (!inFirst(indices[i])) {
                other = indices[i];
            }
        }
        const int outline[4] = {own, shared[0], other, shared[1]};
        for (int i = 0; i < 4; ++i) {
            m_indices.push_back(base + 4);
            m_indices.push_back(base + outline[i]);
            m_indices.push_back(base + outline[(i + 1) % 4]);
        }
        addToBatch(texture);
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        m_indices.push_back(base + indices[i]);
    }
    addToBatch(texture);
}

void SdlRenderer::addToBatch(Texture* texture)
{
    // The output pixels these triangles can touch, a pixel wider on every side.
    float minX = m_vertices[0].position.x;
    float maxX = minX;
    float minY = m_vertices[0].position.y;
    float maxY = minY;
    for (const SDL_Vertex& v : m_vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    minX -= 1;
    minY -= 1;
    maxX += 1;
    maxY += 1;
    // A quad may join an earlier batch of its texture when it overlaps nothing drawn after that
    // batch: pictures that share no pixel can be drawn in either order and give the same frame.
    // So sprites of one sheet separated by others elsewhere on the screen (a walker and its life
    // bar, the next walker ...) still go out together.
    Batch* target = nullptr;
    const std::size_t oldest = m_openBatches > kBatchLookBack ? m_openBatches - kBatchLookBack : 0;
    for (std::size_t i = m_openBatches; i > oldest; --i) {
        Batch& batch = m_batches[i - 1];
        if (batch.texture == texture) {
            target = &batch;
            break;
        }
        if (minX <= batch.maxX && batch.minX <= maxX && minY <= batch.maxY && batch.minY <= maxY) {
            break;
        }
    }
    if (!target) {
        if (m_openBatches == m_batches.size()) {
            m_batches.emplace_back();
        }
        target = &m_batches[m_openBatches++];
        target->texture = texture;
        target->vertices.clear();
        target->indices.clear();
        target->minX = minX;
        target->minY = minY;
        target->maxX = maxX;
        target->maxY = maxY;
    } else {
        target->minX = std::min(target->minX, minX);
        target->minY = std::min(target->minY, minY);
        target->maxX = std::max(target->maxX, maxX);
        target->maxY = std::max(target->maxY, maxY);
    }
    const int base = static_cast<int>(target->vertices.size());
    target->vertices.insert(target->vertices.end(), m_vertices.begin(), m_vertices.end());
    for (int index : m_indices) {
        target->indices.push_back(base + index);
    }
}

void SdlRenderer::flush()
{
    for (std::size_t i = 0; i < m_openBatches; ++i) {
        drawBatch(m_batches[i]);
    }
    m_openBatches = 0;
}

void SdlRenderer::drawBatch(Batch& batch)
{
    if (batch.indices.empty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
        auto* sdlTexture = dynamic_cast<SdlTexture*>(batch.texture);
        texture = sdlTexture ? sdlTexture->textureFor(m_renderer, m_presents) : nullptr;
        if (texture) {
            // At the design size every texel lands on a pixel: nearest sampling keeps the window
            // and the software screenshots identical. A resized window smooths instead.
            const bool designSize = m_viewport.width == static_cast<int>(m_designSize.width) &&
                                    m_viewport.height == static_cast<int>(m_designSize.height);
            SDL_SetTextureScaleMode(texture, designSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
    }
    if (batch.texture == nullptr || texture != nullptr) {
        SDL_RenderGeometry(m_renderer, texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
        ++m_batchCount;
    }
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
    m_lastBatchCount = m_batchCount;
    if (m_captureRequested) {
        capture();
    }
    if (m_presents) {
        SDL_RenderPresent(m_renderer);
    }
}

} // namespace engine
