#include "engine/platform/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/PixelBlender.h"
#include "engine/platform/SdlTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The texture coordinate of a texel's edge that maps back onto that very edge when multiplied by
// the texture's size and truncated, as SDL's software renderer finds a picture's source rectangle:
// the float nearest to texel / size can land a hair below the edge, which made the picture a texel
// short, shifted or stretched back over its size (and sent it through the slow scaled blend).
float texelEdge(int texel, float size)
{
    float coordinate = static_cast<float>(texel) / size;
    while (coordinate * size < static_cast<float>(texel)) {
        coordinate = std::nextafter(coordinate, 2.0f);
    }
    return coordinate;
}

// A coordinate within rounding of a texel's edge, moved onto that edge exactly (see texelEdge);
// one between texels (a part of a texel, a stretched picture) stays as it is.
float onTexelEdge(float coordinate, float size)
{
    const float texel = coordinate * size;
    const float whole = std::round(texel);
    if (std::fabs(texel - whole) >= 1e-3f || whole < 0 || whole > size) {
        return coordinate;
    }
    return texelEdge(static_cast<int>(whole), size);
}

// A quad's picture as SDL_RenderCopyEx draws it: a rectangle of whole texels, put into an upright
// rectangle around the quad's middle, mirrored, then turned about that middle.
struct TurnedCopy
{
    SDL_Rect source{};
    SDL_FRect target{};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// Whether four corners are a rectangle of whole texels shown as a rectangle (turned, mirrored or
// stretched, never sheared), in one colour; and how to copy it so.
bool turnedCopy(const SDL_Vertex* corners, float textureWidth, float textureHeight, TurnedCopy& copy)
{
    float minU = corners[0].tex_coord.x * textureWidth;
    float maxU = minU;
    float minV = corners[0].tex_coord.y * textureHeight;
    float maxV = minV;
    for (int i = 1; i < 4; ++i) {
        if (std::memcmp(&corners[i].color, &corners[0].color, sizeof(SDL_Color)) != 0) {
            return false;
        }
        minU = std::min(minU, corners[i].tex_coord.x * textureWidth);
        maxU = std::max(maxU, corners[i].tex_coord.x * textureWidth);
        minV = std::min(minV, corners[i].tex_coord.y * textureHeight);
        maxV = std::max(maxV, corners[i].tex_coord.y * textureHeight);
    }
    auto whole = [](float texel) { return std::fabs(texel - std::round(texel)) < 1e-3f; };
    if (!whole(minU) || !whole(maxU) || !whole(minV) || !whole(maxV) || maxU - minU < 1 || maxV - minV < 1) {
        return false;
    }
    // The corners at the texture's (min, min), (max, min), (min, max) and (max, max).
    const SDL_FPoint* at[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        const float u = corners[i].tex_coord.x * textureWidth;
        const float v = corners[i].tex_coord.y * textureHeight;
        const bool lowU = std::fabs(u - minU) < 1e-3f;
        const bool lowV = std::fabs(v - minV) < 1e-3f;
        if ((!lowU && std::fabs(u - maxU) >= 1e-3f) || (!lowV && std::fabs(v - maxV) >= 1e-3f)) {
            return false;
        }
        at[(lowU ? 0 : 1) + (lowV ? 0 : 2)] = &corners[i].position;
    }
    for (const SDL_FPoint* corner : at) {
        if (!corner) {
            return false;
        }
    }
    const float ux = at[1]->x - at[0]->x;
    const float uy = at[1]->y - at[0]->y;
    const float vx = at[2]->x - at[0]->x;
    const float vy = at[2]->y - at[0]->y;
    const float width = std::hypot(ux, uy);
    const float height = std::hypot(vx, vy);
    // Corners come rounded to whole pixels: a parallelogram within that, at right angles.
    const float farX = at[0]->x + ux + vx - at[3]->x;
    const float farY = at[0]->y + uy + vy - at[3]->y;
    if (width < 1 || height < 1 || std::hypot(farX, farY) > 2 ||
        std::fabs(ux * vx + uy * vy) > 0.05f * width * height) {
        return false;
    }
    copy.source.x = static_cast<int>(std::lround(minU));
    copy.source.y = static_cast<int>(std::lround(minV));
    copy.source.w = static_cast<int>(std::lround(maxU - minU));
    copy.source.h = static_cast<int>(std::lround(maxV - minV));
    // Only a picture drawn texel for texel (the corners' rounding to whole pixels is no stretch):
    // SDL stretches a turned picture before it turns it, which puts it a pixel or so away from
    // where the triangles put it.
    if (std::fabs(width - static_cast<float>(copy.source.w)) > 1.5f ||
        std::fabs(height - static_cast<float>(copy.source.h)) > 1.5f) {
        return false;
    }
    const float targetWidth = static_cast<float>(copy.source.w);
    const float targetHeight = static_cast<float>(copy.source.h);
    const float middleX = (at[0]->x + at[1]->x + at[2]->x + at[3]->x) / 4;
    const float middleY = (at[0]->y + at[1]->y + at[2]->y + at[3]->y) / 4;
    // SDL truncates the rectangle to whole pixels before it turns it about its middle.
    copy.target = SDL_FRect{std::round(middleX - targetWidth / 2), std::round(middleY - targetHeight / 2),
                            targetWidth, targetHeight};
    // Unturned, u runs right and v down (screen y grows downwards); mirrored, u runs left.
    const bool mirrored = ux * vy - uy * vx < 0;
    copy.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const double radians = mirrored ? std::atan2(-uy, -ux) : std::atan2(uy, ux);
    copy.degrees = radians * 180.0 / 3.14159265358979323846;
    // SDL's turn samples a half turn half a texel off: both mirrors give it exactly. It puts a
    // quarter turn of a picture with an odd side a pixel off: the triangles draw it exactly.
    if (std::fabs(std::fabs(copy.degrees) - 180) < 1e-3) {
        copy.degrees = 0;
        copy.flip = static_cast<SDL_RendererFlip>(copy.flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
    if (std::fabs(std::fabs(copy.degrees) - 90) < 1e-3) {
        // A quarter turn lands exactly where the corners are when its rectangle is put so that
        // SDL's turn about the rectangle's middle, with the middle's half pixels cut off, brings it
        // there.
        copy.degrees = copy.degrees > 0 ? 90 : -90;
        const float left = std::min(std::min(at[0]->x, at[1]->x), std::min(at[2]->x, at[3]->x));
        const float top = std::min(std::min(at[0]->y, at[1]->y), std::min(at[2]->y, at[3]->y));
        const float shift = std::trunc((targetWidth - targetHeight) / 2);
        copy.target.x = left - shift;
        copy.target.y = top + shift;
    }
    return true;
}

// Whether SDL's software renderer, given the triangle `current` right after the triangle
// `previous` in one SDL_RenderGeometry call, draws the two as one rectangle copy of texels, and
// which: its own test, step for step (two shared corners, the top left and bottom right corners
// found as it finds them, both triangles right-angled along the axes, one colour), then its own
// rounding of the rectangles.
bool sdlRectangleCopy(const SDL_Vertex* vertices, const int* previous, const int* current, int textureWidth,
                      int textureHeight, SDL_Rect& source, SDL_FRect& target, SDL_Color& color)
{
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        shared += previous[j] == current[0] || previous[j] == current[1] || previous[j] == current[2] ? 1 : 0;
    }
    if (shared != 2) {
        return false;
    }
    const int k0 = current[0];
    const int k1 = current[1];
    const int k2 = current[2];
    const float x0 = vertices[k0].position.x;
    const float y0 = vertices[k0].position.y;
    const float x1 = vertices[k1].position.x;
    const float y1 = vertices[k1].position.y;
    const float x2 = vertices[k2].position.x;
    const float y2 = vertices[k2].position.y;
    int a = 0;
    if (x0 <= x1 && y0 <= y1) {
        a = x0 <= x2 && y0 <= y2 ? k0 : k2;
    } else {
        a = x1 <= x2 && y1 <= y2 ? k1 : k2;
    }
    int b = 0;
    if (x0 >= x1 && y0 >= y1) {
        b = x0 >= x2 && y0 >= y2 ? k0 : k2;
    } else {
        b = x1 >= x2 && y1 >= y2 ? k1 : k2;
    }
    const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
    const int c2 = previous[0] != a && previous[0] != b   ? previous[0]
                   : previous[1] != a && previous[1] != b ? previous[1]
                                                          : previous[2];
    const SDL_FPoint& topLeft = vertices[a].position;
    const SDL_FPoint& bottomRight = vertices[b].position;
    for (const int third : {c, c2}) {
        const SDL_FPoint& corner = vertices[third].position;
        if (!((topLeft.x == corner.x && bottomRight.y == corner.y) ||
              (topLeft.y == corner.y && bottomRight.x == corner.x))) {
            return false;
        }
    }
    for (const int corner : {b, c, c2}) {
        if (std::memcmp(&vertices[corner].color, &vertices[a].color, sizeof(SDL_Color)) != 0) {
            return false;
        }
    }
    color = vertices[k0].color;
    source.x = static_cast<int>(vertices[a].tex_coord.x * static_cast<float>(textureWidth));
    source.y = static_cast<int>(vertices[a].tex_coord.y * static_cast<float>(textureHeight));
    source.w = static_cast<int>(vertices[b].tex_coord.x * static_cast<float>(textureWidth) -
                                static_cast<float>(source.x));
    source.h = static_cast<int>(vertices[b].tex_coord.y * static_cast<float>(textureHeight) -
                                static_cast<float>(source.y));
    target.x = topLeft.x;
    target.y = topLeft.y;
    target.w = bottomRight.x - target.x;
    target.h = bottomRight.y - target.y;
    return true;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool presents, SDL_Surface* output)
    : m_renderer(renderer), m_designSize(designSize), m_presents(presents)
{
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Window* window = m_software ? SDL_RenderGetWindow(renderer) : nullptr;
    m_givenOutput = m_software ? output : nullptr;
    m_softwareWindow = window;
    if (window || m_givenOutput) {
        // SDL's software renderer blends a texture onto the window quickly only when both hold
        // their colours in the same order.
        switch (window ? SDL_GetWindowPixelFormat(window) : m_givenOutput->format->format) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            m_textureFormat = SDL_PIXELFORMAT_ARGB8888;
            break;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            m_textureFormat = SDL_PIXELFORMAT_ABGR8888;
            break;
        default:
            break;
        }
    }
}

SdlRenderer::~SdlRenderer()
{
    dropCache();
    SdlTexture::forgetRenderer(m_renderer);
}

void SdlRenderer::FrameLog::clear()
{
    submissions.clear();
    vertices.clear();
    indices.clear();
}

void SdlRenderer::setLayerCache(bool on, std::uint32_t format)
{
    if (!on || format != m_cacheFormat) {
        dropCache();
    }
    m_cacheEnabled = on;
    m_cacheFormat = format;
    m_log.clear();
    m_previousLog.clear();
    m_candidateCount = 0;
    m_longFrames = 0;
    m_brokenAt = SIZE_MAX;
}

void SdlRenderer::dropCache()
{
    if (m_cache) {
        SDL_DestroyTexture(m_cache);
        m_cache = nullptr;
    }
    m_cachedCount = 0;
    m_cachedTextures.clear();
}

void SdlRenderer::beginFrame()
{
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    if (!m_cacheEnabled) {
        // With the layer cache every submission waits for the frame's end, where the frame is
        // cleared unless the cache's opaque copy covers all of it anyway.
        SDL_RenderClear(m_renderer);
    }
    m_viewport = DesignViewport::fit(m_outputWidth, m_outputHeight, m_designSize, m_keepAspect);
    if (m_keepAspect) {
        // Nothing drawn off the design area (a pop-up sliding in) may land on the bars.
        const SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
        SDL_RenderSetClipRect(m_renderer, &clip);
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    m_openBatches = 0;
    m_pieces.clear();
    m_batchCount = 0;
    m_blendedCopies = 0;
    m_log.clear();
    m_blendTarget = blendTarget();
    m_blendClip = SDL_Rect{0, 0, m_outputWidth, m_outputHeight};
    if (m_blendTarget && SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_RenderGetClipRect(m_renderer, &m_blendClip);
    }
}

SDL_Surface* SdlRenderer::blendTarget() const
{
    if (!m_software || !m_blendingCopies) {
        return nullptr;
    }
    // The window's surface is the one its software renderer draws on (made anew after a resize,
    // for both).
    SDL_Surface* surface = m_givenOutput      ? m_givenOutput
                           : m_softwareWindow ? SDL_GetWindowSurface(m_softwareWindow)
                                              : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || surface->format->BytesPerPixel != 4 ||
        surface->w != m_outputWidth || surface->h != m_outputHeight) {
        return nullptr;
    }
    // Only where SDL puts a copy on the pixels its rectangle names.
    SDL_Rect viewport;
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) {
        return nullptr;
    }
    return surface;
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
    const float textureWidth = texture ? static_cast<float>(texture->pixelWidth()) : 0;
    const float textureHeight = texture ? static_cast<float>(texture->pixelHeight()) : 0;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        // Whole output pixels: a picture at a half-pixel position would otherwise sample its texels
        // at their edges, where the GPU and the software rasteriser pick different neighbours.
        out.position.x = offsetX + std::round(v.x * scaleX);
        out.position.y = offsetY + std::round((m_designSize.height - v.y) * scaleY);
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = textureWidth > 0 ? onTexelEdge(v.u, textureWidth) : v.u;
        out.tex_coord.y = textureHeight > 0 ? onTexelEdge(v.v, textureHeight) : v.v;
        m_vertices.push_back(out);
    }
    // Whether the quad is an upright rectangle running the texture's way (snapping and trimming
    // below keep both).
    const bool quad = texture && vertexCount == 4 && indexCount == 6;
    const bool upright = quad && uprightRectangle(m_vertices.data());
    const bool aligned = upright && textureAlignedWithOutput(m_vertices.data(), 4);
    if (aligned) {
        snapToWholeTexels(texture);
    }
    if (m_trimEdges && aligned && !trimQuad(texture)) {
        return;
    }
    if (m_software && quad && !aligned) {
        // SDL's software renderer draws any other triangles pixel by pixel through its slowest
        // blend; a turned or mirrored picture goes out as one rotated copy instead.
        TurnedCopy copy;
        if (turnedCopy(m_vertices.data(), textureWidth, textureHeight, copy)) {
            for (int i = 0; i < indexCount; ++i) {
                m_indices.push_back(indices[i]);
            }
            submit(texture, true);
            return;
        }
    }
    if (m_software && upright && !aligned) {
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
        submit(texture);
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        m_indices.push_back(base + indices[i]);
    }
    submit(texture);
}

void SdlRenderer::snapToWholeTexels(Texture* texture)
{
    // An upright picture drawn texel for texel but cut at a part of a texel (a life bar at 97 %)
    // spans whole pixels but not whole texels. It is given exactly as many whole texels as it
    // covers pixels, from the edge where it is cut whole: nearest sampling shows those texels, and
    // SDL's software renderer, which copies whole texels, copies them without stretching.
    SDL_Vertex* corners = m_vertices.data();
    const float sizes[2] = {static_cast<float>(texture->pixelWidth()),
                            static_cast<float>(texture->pixelHeight())};
    for (int axis = 0; axis < 2; ++axis) {
        auto position = [&](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
        auto coordinate = [&](SDL_Vertex& v) -> float& { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; };
        const float size = sizes[axis];
        float minP = position(corners[0]);
        float maxP = minP;
        float minT = coordinate(corners[0]);
        float maxT = minT;
        for (int i = 1; i < 4; ++i) {
            minP = std::min(minP, position(corners[i]));
            maxP = std::max(maxP, position(corners[i]));
            minT = std::min(minT, coordinate(corners[i]));
            maxT = std::max(maxT, coordinate(corners[i]));
        }
        const float pixels = maxP - minP;
        const float texels = (maxT - minT) * size;
        if (pixels <= 0 || pixels > size || std::fabs(texels - pixels) >= 1) {
            continue;
        }
        const float first = minT * size;
        const float last = maxT * size;
        const bool wholeLast = std::fabs(last - std::round(last)) < 1e-3f;
        const bool wholeFirst = std::fabs(first - std::round(first)) < 1e-3f;
        int from = static_cast<int>(std::lround(first));
        if (!wholeFirst && wholeLast) {
            from = static_cast<int>(std::lround(last)) - static_cast<int>(pixels);
        }
        from = std::clamp(from, 0, static_cast<int>(size - pixels));
        const float low = texelEdge(from, size);
        const float high = texelEdge(from + static_cast<int>(pixels), size);
        for (int i = 0; i < 4; ++i) {
            coordinate(corners[i]) = position(corners[i]) == minP ? low : high;
        }
    }
}

bool SdlRenderer::trimQuad(Texture* texture)
{
    // Only where a texel lands on exactly one pixel with nearest sampling: the design size, an
    // upright quad running the texture's way, one colour, whole texels the size of the quad.
    if (m_viewport.width != static_cast<int>(m_designSize.width) ||
        m_viewport.height != static_cast<int>(m_designSize.height)) {
        return true;
    }
    SDL_Vertex* corners = m_vertices.data();
    for (int i = 1; i < 4; ++i) {
        if (std::memcmp(&corners[i].color, &corners[0].color, sizeof(SDL_Color)) != 0) {
            return true;
        }
    }
    auto* sdlTexture = dynamic_cast<SdlTexture*>(texture);
    if (!sdlTexture) {
        return true;
    }
    float minX = corners[0].position.x;
    float minY = corners[0].position.y;
    float minU = corners[0].tex_coord.x;
    float minV = corners[0].tex_coord.y;
    float maxU = minU;
    float maxV = minV;
    float maxX = minX;
    float maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxX = std::max(maxX, corners[i].position.x);
        maxY = std::max(maxY, corners[i].position.y);
        minU = std::min(minU, corners[i].tex_coord.x);
        minV = std::min(minV, corners[i].tex_coord.y);
        maxU = std::max(maxU, corners[i].tex_coord.x);
        maxV = std::max(maxV, corners[i].tex_coord.y);
    }
    const float textureWidth = static_cast<float>(texture->pixelWidth());
    const float textureHeight = static_cast<float>(texture->pixelHeight());
    SdlTexture::TexelRect rect;
    rect.x = static_cast<int>(std::lround(minU * textureWidth));
    rect.y = static_cast<int>(std::lround(minV * textureHeight));
    rect.width = static_cast<int>(std::lround(maxU * textureWidth)) - rect.x;
    rect.height = static_cast<int>(std::lround(maxV * textureHeight)) - rect.y;
    auto wholeTexel = [](float texel, int whole) {
        return std::fabs(texel - static_cast<float>(whole)) < 1e-3f;
    };
    if (!wholeTexel(minU * textureWidth, rect.x) || !wholeTexel(minV * textureHeight, rect.y) ||
        !wholeTexel(maxU * textureWidth, rect.x + rect.width) ||
        !wholeTexel(maxV * textureHeight, rect.y + rect.height) ||
        static_cast<float>(rect.width) != maxX - minX || static_cast<float>(rect.height) != maxY - minY) {
        return true;
    }
    SdlTexture::TexelRect visible;
    if (!sdlTexture->visibleBounds(rect, visible)) {
        return true;
    }
    if (visible.width == 0) {
        return false;
    }
    if (visible.width == rect.width && visible.height == rect.height) {
        return true;
    }
    const float left = texelEdge(rect.x + visible.x, textureWidth);
    const float right = texelEdge(rect.x + visible.x + visible.width, textureWidth);
    const float top = texelEdge(rect.y + visible.y, textureHeight);
    const float bottom = texelEdge(rect.y + visible.y + visible.height, textureHeight);
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex& corner = corners[i];
        const bool isLeft = corner.position.x == minX;
        const bool isTop = corner.position.y == minY;
        corner.position.x = minX + static_cast<float>(visible.x + (isLeft ? 0 : visible.width));
        corner.position.y = minY + static_cast<float>(visible.y + (isTop ? 0 : visible.height));
        corner.tex_coord.x = isLeft ? left : right;
        corner.tex_coord.y = isTop ? top : bottom;
    }
    return true;
}

void SdlRenderer::submit(Texture* texture, bool turned)
{
    // Batched at the end of the frame (once it is known how much of it the layer cache holds).
    Submission submission;
    submission.texture = texture;
    submission.turned = turned;
    submission.firstVertex = m_log.vertices.size();
    submission.vertexCount = m_vertices.size();
    submission.firstIndex = m_log.indices.size();
    submission.indexCount = m_indices.size();
    m_log.submissions.push_back(submission);
    m_log.vertices.insert(m_log.vertices.end(), m_vertices.begin(), m_vertices.end());
    m_log.indices.insert(m_log.indices.end(), m_indices.begin(), m_indices.end());
}

void SdlRenderer::addToBatch(std::size_t submission)
{
    const Submission& logged = m_log.submissions[submission];
    Texture* texture = logged.texture;
    const bool turned = logged.turned;
    const SDL_Vertex* vertices = m_log.vertices.data() + logged.firstVertex;
    const std::size_t vertexCount = logged.vertexCount;
    // The output pixels these triangles can touch, a pixel wider on every side.
    float minX = vertices[0].position.x;
    float maxX = minX;
    float minY = vertices[0].position.y;
    float maxY = minY;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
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
        if (batch.texture == texture && !batch.turned && !turned) {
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
        target->turned = turned;
        target->firstPiece = SIZE_MAX;
        target->lastPiece = SIZE_MAX;
        target->indexCount = 0;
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
    Piece piece;
    piece.submission = submission;
    m_pieces.push_back(piece);
    const std::size_t added = m_pieces.size() - 1;
    if (target->lastPiece == SIZE_MAX) {
        target->firstPiece = added;
    } else {
        m_pieces[target->lastPiece].next = added;
    }
    target->lastPiece = added;
    target->indexCount += logged.indexCount;
}

void SdlRenderer::batchLogged(std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        addToBatch(i);
    }
}

std::size_t SdlRenderer::sameLeadingSubmissions() const
{
    const std::size_t count = std::min(m_log.submissions.size(), m_previousLog.submissions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Submission& now = m_log.submissions[i];
        const Submission& before = m_previousLog.submissions[i];
        if (now.texture != before.texture || now.turned != before.turned ||
            now.vertexCount != before.vertexCount || now.indexCount != before.indexCount ||
            std::memcmp(m_log.vertices.data() + now.firstVertex,
                        m_previousLog.vertices.data() + before.firstVertex,
                        now.vertexCount * sizeof(SDL_Vertex)) != 0 ||
            std::memcmp(m_log.indices.data() + now.firstIndex,
                        m_previousLog.indices.data() + before.firstIndex,
                        now.indexCount * sizeof(int)) != 0) {
            return i;
        }
    }
    return count;
}

float SdlRenderer::loggedArea(std::size_t count) const
{
    float area = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Submission& submission = m_log.submissions[i];
        const SDL_Vertex* vertices = m_log.vertices.data() + submission.firstVertex;
        const int* indices = m_log.indices.data() + submission.firstIndex;
        for (std::size_t t = 0; t + 2 < submission.indexCount; t += 3) {
            const SDL_FPoint& a = vertices[indices[t]].position;
            const SDL_FPoint& b = vertices[indices[t + 1]].position;
            const SDL_FPoint& c = vertices[indices[t + 2]].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

bool SdlRenderer::drawIntoCache(std::size_t count)
{
    if (m_cache && (m_cacheWidth != m_outputWidth || m_cacheHeight != m_outputHeight)) {
        dropCache();
    }
    if (!m_cache) {
        m_cache = SDL_CreateTexture(m_renderer, m_cacheFormat, SDL_TEXTUREACCESS_TARGET, m_outputWidth,
                                    m_outputHeight);
        if (!m_cache) {
            ENGINE_LOG_WARNING("no picture for the unchanging layers (%s); drawing them every frame",
                               SDL_GetError());
            m_cacheEnabled = false;
            return false;
        }
        m_cacheWidth = m_outputWidth;
        m_cacheHeight = m_outputHeight;
        // Copied over the whole output, pixel for pixel.
        SDL_SetTextureBlendMode(m_cache, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_cache, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(m_renderer, m_cache) != 0) {
        ENGINE_LOG_WARNING("cannot draw into the picture of the unchanging layers (%s)", SDL_GetError());
        dropCache();
        m_cacheEnabled = false;
        return false;
    }
    // The cache starts as the frame does: opaque black, with the same clip.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (m_keepAspect) {
        const SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
        SDL_RenderSetClipRect(m_renderer, &clip);
    }
    // SDL draws into the cache itself: its pixels cannot be reached from here.
    m_drawingIntoCache = true;
    batchLogged(0, count);
    flush();
    m_drawingIntoCache = false;
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_cachedCount = count;
    m_cacheKeepAspect = m_keepAspect;
    m_cachedTextures.clear();
    for (std::size_t i = 0; i < count; ++i) {
        m_cachedTextures.emplace_back(m_log.submissions[i].texture);
    }
    return true;
}

void SdlRenderer::finishLoggedFrame()
{
    const std::size_t same = sameLeadingSubmissions();
    if (m_cachedCount > 0 && (same < m_cachedCount || m_cacheWidth != m_outputWidth ||
                              m_cacheHeight != m_outputHeight || m_cacheKeepAspect != m_keepAspect)) {
        if (same < m_cachedCount) {
            m_brokenAt = same;
        }
        dropCache();
    }
    // A lead that stayed the same over the last two frames, larger than the cache and worth at
    // least a screenful of pixels (else one opaque copy would cost more than it saves), is drawn
    // into the cache now. One that keeps changing length is left alone. Past the point where the
    // cache last broke, a lead must hold for a while before the cache grows over it: something
    // just past the ground that changes every few frames (a blinking flag) would otherwise have
    // the cache drawn again every few frames; meanwhile the part before that point is cached.
    m_longFrames = same > m_brokenAt ? m_longFrames + 1 : 0;
    const bool capped = same > m_brokenAt && m_longFrames < kFramesBeforeGrowing;
    const std::size_t lead = capped ? m_brokenAt : same;
    const bool held = capped ? m_candidateCount >= m_brokenAt : same == m_candidateCount;
    m_candidateCount = same;
    if (lead > m_cachedCount && held &&
        loggedArea(lead) >= static_cast<float>(m_outputWidth) * static_cast<float>(m_outputHeight)) {
        drawIntoCache(lead);
    }
    std::size_t from = 0;
    const bool fromCache = m_cachedCount > 0 && m_cache;
    if (!fromCache || m_keepAspect) {
        // (The copy is clipped to the design area: the bars beside it are cleared.)
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    if (fromCache) {
        SDL_RenderCopy(m_renderer, m_cache, nullptr, nullptr);
        from = m_cachedCount;
    }
    m_lastCachedSubmissions = static_cast<int>(from);
    batchLogged(from, m_log.submissions.size());
    flush();
    std::swap(m_log, m_previousLog);
}

void SdlRenderer::flush()
{
    // Batches that end up on one texture one after another (pictures of one page) go out as one call.
    m_merged.vertices.clear();
    m_merged.indices.clear();
    bool merging = false;
    for (std::size_t i = 0; i < m_openBatches; ++i) {
        if (m_presents) {
            decodeAhead(i);
        }
        Batch& batch = m_batches[i];
        SDL_Texture* texture = nullptr;
        SdlTexture::Placement placement;
        if (batch.indexCount == 0 || !resolve(batch, texture, placement)) {
            continue;
        }
        const bool inPage = placement.x != 0 || placement.y != 0 ||
                            (batch.texture && placement.textureWidth != batch.texture->pixelWidth());
        if (batch.turned && texture && !inPage) {
            if (merging) {
                drawMerged();
                merging = false;
            }
            drawTurned(batch, texture);
            ++m_batchCount;
            continue;
        }
        if (merging && texture != m_mergedTexture) {
            drawMerged();
        }
        merging = true;
        m_mergedTexture = texture;
        appendToMerged(batch, placement);
    }
    if (merging) {
        drawMerged();
    }
    m_openBatches = 0;
    m_pieces.clear();
}

bool SdlRenderer::waitsForDecoding(const Texture* texture) const
{
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
    return sdlTexture && !sdlTexture->hasPixels() && !sdlTexture->isUploadedTo(m_renderer);
}

void SdlRenderer::decodeAhead(std::size_t batch)
{
    // The pictures a frame shows for the first time are decoded side by side, just before the
    // first of them is drawn, as many together as fit in a budget of pixel memory: all of a new
    // screen's at once keep every decoding thread busy until the last (in groups, each group
    // waited for its slowest picture), the budget keeps a screen of huge pictures from holding
    // all their pixels at once.
    if (!waitsForDecoding(m_batches[batch].texture)) {
        return;
    }
    m_firstUploads.clear();
    std::size_t bytes = 0;
    for (std::size_t i = batch; i < m_openBatches; ++i) {
        Texture* texture = m_batches[i].texture;
        if (waitsForDecoding(texture)) {
            auto* sdlTexture = static_cast<SdlTexture*>(texture);
            if (std::find(m_firstUploads.begin(), m_firstUploads.end(), sdlTexture) == m_firstUploads.end()) {
                const std::size_t size = static_cast<std::size_t>(texture->pixelWidth()) *
                                         static_cast<std::size_t>(texture->pixelHeight()) * 4;
                if (!m_firstUploads.empty() && bytes + size > kDecodeBudgetBytes) {
                    break;
                }
                bytes += size;
                m_firstUploads.push_back(sdlTexture);
            }
        }
    }
    // Each is uploaded as soon as it is decoded, while the threads are still at the others. The
    // ones going into pages are given their places first, tallest first (the pages' shelves are as
    // tall as their first picture), while the threads decode: the same places in every run,
    // whatever order the threads end in, and a new page is made meanwhile.
    TextureAtlas* atlas = m_useAtlas ? m_atlas.get() : nullptr;
    auto reservePlaces = [this, atlas] {
        if (!atlas) {
            return;
        }
        std::vector<SdlTexture*> tallestFirst = m_firstUploads;
        std::stable_sort(
            tallestFirst.begin(), tallestFirst.end(),
            [](const SdlTexture* a, const SdlTexture* b) { return a->pixelHeight() > b->pixelHeight(); });
        for (SdlTexture* texture : tallestFirst) {
            texture->reservePlace(m_renderer, atlas);
        }
    };
    SdlTexture::decodeTogether(
        m_firstUploads,
        [this, atlas](SdlTexture* texture) {
            SdlTexture::Placement placement;
            texture->placementFor(m_renderer, m_presents, atlas, m_textureFormat, placement);
        },
        reservePlaces);
}

bool SdlRenderer::resolve(const Batch& batch, SDL_Texture*& texture, SdlTexture::Placement& placement)
{
    texture = nullptr;
    if (!batch.texture) {
        return true;
    }
    auto* sdlTexture = dynamic_cast<SdlTexture*>(batch.texture);
    if (!sdlTexture || !sdlTexture->placementFor(m_renderer, m_presents, m_useAtlas ? m_atlas.get() : nullptr,
                                                 m_textureFormat, placement)) {
        return false;
    }
    texture = placement.texture;
    // At the design size every texel lands on a pixel: nearest sampling keeps the window
    // and the software screenshots identical. A resized window smooths instead.
    const bool designSize = m_viewport.width == static_cast<int>(m_designSize.width) &&
                            m_viewport.height == static_cast<int>(m_designSize.height);
    SDL_SetTextureScaleMode(texture, designSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return true;
}

void SdlRenderer::appendToMerged(const Batch& batch, const SdlTexture::Placement& placement)
{
    const bool inPage = batch.texture && (placement.x != 0 || placement.y != 0 ||
                                          placement.textureWidth != batch.texture->pixelWidth() ||
                                          placement.textureHeight != batch.texture->pixelHeight());
    const int width = batch.texture ? batch.texture->pixelWidth() : 0;
    const int height = batch.texture ? batch.texture->pixelHeight() : 0;
    for (std::size_t p = batch.firstPiece; p != SIZE_MAX; p = m_pieces[p].next) {
        const Submission& submission = m_log.submissions[m_pieces[p].submission];
        const SDL_Vertex* vertices = m_log.vertices.data() + submission.firstVertex;
        const int* indices = m_log.indices.data() + submission.firstIndex;
        const int base = static_cast<int>(m_merged.vertices.size());
        if (!inPage) {
            m_merged.vertices.insert(m_merged.vertices.end(), vertices, vertices + submission.vertexCount);
        } else {
            for (std::size_t i = 0; i < submission.vertexCount; ++i) {
                SDL_Vertex vertex = vertices[i];
                vertex.tex_coord.x = TextureAtlas::pageCoordinate(vertex.tex_coord.x, width, placement.x,
                                                                  placement.textureWidth);
                vertex.tex_coord.y = TextureAtlas::pageCoordinate(vertex.tex_coord.y, height, placement.y,
                                                                  placement.textureHeight);
                m_merged.vertices.push_back(vertex);
            }
        }
        for (std::size_t i = 0; i < submission.indexCount; ++i) {
            m_merged.indices.push_back(base + indices[i]);
        }
    }
}

void SdlRenderer::drawMerged()
{
    if (!m_merged.indices.empty()) {
        if (!m_blendTarget || m_drawingIntoCache || !m_mergedTexture || !drawMergedBlending()) {
            SDL_RenderGeometry(m_renderer, m_mergedTexture, m_merged.vertices.data(),
                               static_cast<int>(m_merged.vertices.size()), m_merged.indices.data(),
                               static_cast<int>(m_merged.indices.size()));
        }
        ++m_batchCount;
    }
    m_merged.vertices.clear();
    m_merged.indices.clear();
}

void SdlRenderer::checkBlendFormat(std::uint32_t format)
{
    if (format == m_blendFormat && m_blendTarget->format->format == m_blendTargetFormat) {
        return;
    }
    SDL_PixelFormat* texels = SDL_AllocFormat(format);
    m_blendFormatWorks = texels && PixelBlender::blends(*texels, *m_blendTarget->format);
    m_tintFormatWorks = m_blendFormatWorks && PixelBlender::blendsTinted(*texels, *m_blendTarget->format);
    SDL_FreeFormat(texels);
    m_blendFormat = format;
    m_blendTargetFormat = m_blendTarget->format->format;
}

bool SdlRenderer::drawMergedBlending()
{
    SDL_Texture* texture = m_mergedTexture;
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &blendMode) != 0 ||
        blendMode != SDL_BLENDMODE_BLEND) {
        return false;
    }
    checkBlendFormat(format);
    if (!m_blendFormatWorks) {
        return false;
    }
    // SDL refuses a call with a texture coordinate outside the texture, all of it.
    for (const SDL_Vertex& vertex : m_merged.vertices) {
        if (vertex.tex_coord.x < 0 || vertex.tex_coord.y < 0 || vertex.tex_coord.x > 1 ||
            vertex.tex_coord.y > 1) {
            return false;
        }
    }
    // SDL stretches with nearest texels only at the design size.
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    const bool nearest =
        SDL_GetTextureScaleMode(texture, &scaleMode) == 0 && scaleMode == SDL_ScaleModeNearest;
    PixelBlender::Image source;
    if (SDL_LockTexture(texture, nullptr, &source.pixels, &source.pitch) != 0) {
        return false;
    }
    source.width = width;
    source.height = height;
    const PixelBlender::Image output{m_blendTarget->pixels, m_blendTarget->w, m_blendTarget->h,
                                     m_blendTarget->pitch};
    const PixelBlender::Rect clip{m_blendClip.x, m_blendClip.y, m_blendClip.w, m_blendClip.h};
    auto drawLeftToSdl = [&]() {
        if (!m_sdlIndices.empty()) {
            SDL_RenderGeometry(m_renderer, texture, m_merged.vertices.data(),
                               static_cast<int>(m_merged.vertices.size()), m_sdlIndices.data(),
                               static_cast<int>(m_sdlIndices.size()));
            m_sdlIndices.clear();
        }
    };
    // The triangles go through SDL's own pairing of triangles into rectangles: every rectangle it
    // would blit unscaled and unmodulated is blended here, in its place; the triangles between go
    // to SDL in calls of their own, which pair them as the one call would have (each run of them
    // starts where SDL's pairing starts afresh, after a rectangle).
    m_sdlIndices.clear();
    const int* indices = m_merged.indices.data();
    const std::size_t count = m_merged.indices.size();
    const int* previous = nullptr;
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const int* current = indices + i;
        if (!previous) {
            previous = current;
            m_sdlIndices.insert(m_sdlIndices.end(), current, current + 3);
            continue;
        }
        SDL_Rect from;
        SDL_FRect to;
        SDL_Color color;
        if (!sdlRectangleCopy(m_merged.vertices.data(), previous, current, width, height, from, to, color)) {
            previous = current;
            m_sdlIndices.insert(m_sdlIndices.end(), current, current + 3);
            continue;
        }
        previous = nullptr;
        // SDL's copy from here on: the texels' rectangle cut to the texture, the target's corner
        // and size truncated to whole pixels, a blit when both are the same size.
        const SDL_Rect target{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                              static_cast<int>(to.h)};
        const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        const bool plain = from.w > 0 && from.h > 0 && from.x >= 0 && from.y >= 0 &&
                           from.x + from.w <= width && from.y + from.h <= height && target.w == from.w &&
                           target.h == from.h && (white || m_tintFormatWorks);
        // A stretched copy SDL blits with nearest texels when it stays within the clip.
        const bool stretched =
            !plain && nearest && m_tintFormatWorks && from.w > 0 && from.h > 0 && from.x >= 0 &&
            from.y >= 0 && from.x + from.w <= width && from.y + from.h <= height && target.w > 0 &&
            target.h > 0 && target.x >= clip.x && target.y >= clip.y &&
            target.x + target.w <= clip.x + clip.width && target.y + target.h <= clip.y + clip.height &&
            target.x >= 0 && target.y >= 0 && target.x + target.w <= output.width &&
            target.y + target.h <= output.height;
        if (!plain && !stretched) {
            m_sdlIndices.insert(m_sdlIndices.end(), current, current + 3);
            continue;
        }
        m_sdlIndices.resize(m_sdlIndices.size() - 3);
        drawLeftToSdl();
        // Whatever SDL holds queued is drawn first, so the order of the frame stays the same.
        SDL_RenderFlush(m_renderer);
        const PixelBlender::Rect texels{from.x, from.y, from.w, from.h};
        if (stretched) {
            PixelBlender::blendStretched(source, texels, output,
                                         PixelBlender::Rect{target.x, target.y, target.w, target.h},
                                         PixelBlender::Tint{color.r, color.g, color.b, color.a},
                                         m_blendTarget->format->Amask != 0, m_stretchedRow);
        } else if (white) {
            PixelBlender::blend(source, texels, output, target.x, target.y, clip);
        } else {
            PixelBlender::blendTinted(source, texels, output, target.x, target.y, clip,
                                      PixelBlender::Tint{color.r, color.g, color.b, color.a},
                                      m_blendTarget->format->Amask != 0);
        }
        ++m_blendedCopies;
    }
    drawLeftToSdl();
    SDL_UnlockTexture(texture);
    return true;
}

void SdlRenderer::setPicturesSideBySide(bool on)
{
    if (on && !m_atlas) {
        m_atlas = std::make_unique<TextureAtlas>(m_renderer);
    }
    m_useAtlas = on;
}

void SdlRenderer::drawTurned(const Batch& batch, SDL_Texture* texture)
{
    TurnedCopy copy;
    const Submission* submission =
        batch.firstPiece != SIZE_MAX ? &m_log.submissions[m_pieces[batch.firstPiece].submission] : nullptr;
    const SDL_Vertex* vertices = submission ? m_log.vertices.data() + submission->firstVertex : nullptr;
    if (!submission || submission->vertexCount != 4 ||
        !turnedCopy(vertices, static_cast<float>(batch.texture->pixelWidth()),
                    static_cast<float>(batch.texture->pixelHeight()), copy)) {
        return;
    }
    const SDL_Color& color = vertices[0].color;
    if (m_blendTarget && !m_drawingIntoCache &&
        blendTurned(texture, copy.source, copy.target, copy.degrees, copy.flip, color)) {
        ++m_blendedCopies;
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(m_renderer, texture, &copy.source, &copy.target, copy.degrees, nullptr, copy.flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

bool SdlRenderer::blendTurned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                              double degrees, SDL_RendererFlip flip, const SDL_Color& color)
{
    // SDL turns the texels one by one into a picture of its own (nearest texels at the design
    // size), in ARGB8888, then blits that onto the output: the same texels turned here blend as
    // that blit would, when the texture is in that order too.
    const bool designSize = m_viewport.width == static_cast<int>(m_designSize.width) &&
                            m_viewport.height == static_cast<int>(m_designSize.height);
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    if (!designSize || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &blendMode) != 0 || blendMode != SDL_BLENDMODE_BLEND) {
        return false;
    }
    checkBlendFormat(format);
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    // SDL's copy: the target's corner and size truncated to whole pixels, turned about the middle
    // of its rectangle; only texels copied at their own size.
    const SDL_Rect corner{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    if (!(white ? m_blendFormatWorks : m_tintFormatWorks) || source.x < 0 || source.y < 0 || source.w <= 0 ||
        source.h <= 0 || source.x + source.w > width || source.y + source.h > height ||
        corner.w != source.w || corner.h != source.h) {
        return false;
    }
    PixelBlender::Image texels;
    if (SDL_LockTexture(texture, nullptr, &texels.pixels, &texels.pitch) != 0) {
        return false;
    }
    texels.width = width;
    texels.height = height;
    const PixelBlender::Image output{m_blendTarget->pixels, m_blendTarget->w, m_blendTarget->h,
                                     m_blendTarget->pitch};
    const PixelBlender::Rect clip{m_blendClip.x, m_blendClip.y, m_blendClip.w, m_blendClip.h};
    const PixelBlender::Rect from{source.x, source.y, source.w, source.h};
    PixelBlender::Image picture = texels;
    PixelBlender::Rect part = from;
    int x = corner.x;
    int y = corner.y;
    // SDL copies a picture neither mirrored nor turned by a whole number of turns as it is.
    if (flip != SDL_FLIP_NONE || static_cast<int>(degrees / 360) != degrees / 360) {
        PixelBlender::Turn turn;
        turn.degrees = degrees;
        turn.centreX = target.w / 2.0f;
        turn.centreY = target.h / 2.0f;
        turn.mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0;
        turn.mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
        PixelBlender::Rect placed;
        PixelBlender::turn(texels, from, turn, m_turnedTexels, placed, m_croppedTexels);
        picture = PixelBlender::Image{m_turnedTexels.data(), placed.width, placed.height, placed.width * 4};
        part = PixelBlender::Rect{0, 0, placed.width, placed.height};
        x += placed.x;
        y += placed.y;
    }
    SDL_RenderFlush(m_renderer);
    if (white) {
        PixelBlender::blend(picture, part, output, x, y, clip);
    } else {
        PixelBlender::blendTinted(picture, part, output, x, y, clip,
                                  PixelBlender::Tint{color.r, color.g, color.b, color.a},
                                  m_blendTarget->format->Amask != 0);
    }
    SDL_UnlockTexture(texture);
    return true;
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
    if (m_cacheEnabled) {
        finishLoggedFrame();
    } else {
        m_lastCachedSubmissions = 0;
        batchLogged(0, m_log.submissions.size());
        flush();
    }
    m_lastBatchCount = m_batchCount;
    m_lastBlendedCopies = m_blendedCopies;
    if (m_captureRequested) {
        capture();
    }
    if (m_presents) {
        SDL_RenderPresent(m_renderer);
    }
}

} // namespace engine
