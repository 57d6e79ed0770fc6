#include "engine/platform/SdlRenderer.h"

#include "engine/platform/SdlTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>

namespace engine {
namespace {

RefPtr<SdlTexture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return SdlTexture::fromPixels(8, 8, rgba.data());
}

struct Quad
{
    int texture; // index into the textures
    float x;
    float y;
    float size;
};

// Draws the quads in order (design space = output space, 64 × 64) and returns the pixels and
// the number of SDL_RenderGeometry calls.
std::vector<std::uint8_t> draw(const std::vector<Quad>& quads,
                               const std::vector<RefPtr<SdlTexture>>& textures, int& batches)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint8_t> pixels;
    {
        SdlRenderer renderer(software, Size(64, 64), false);
        renderer.beginFrame();
        for (const Quad& q : quads) {
            const Vertex corners[4] = {{q.x, q.y, 0, 1},
                                       {q.x + q.size, q.y, 1, 1},
                                       {q.x, q.y + q.size, 0, 0},
                                       {q.x + q.size, q.y + q.size, 1, 0}};
            const int indices[6] = {0, 1, 2, 2, 1, 3};
            renderer.drawTriangles(textures[static_cast<std::size_t>(q.texture)].get(), corners, 4, indices,
                                   6);
        }
        renderer.captureNextFrame();
        renderer.endFrame();
        pixels = renderer.capturedPixels();
        batches = renderer.lastFrameBatchCount();
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(SdlRendererTest, PicturesOfOneTextureShareACallUnlessSomethingBetweenOverlapsThem)
{
    // Half-transparent colours, so any change of order where pictures overlap changes pixels.
    const std::vector<RefPtr<SdlTexture>> textures = {plain(255, 0, 0, 128), plain(0, 0, 255, 128),
                                                      plain(0, 255, 0, 128)};
    struct Case
    {
        const char* what;
        std::vector<Quad> quads;
        int batches;
    } cases[] = {
        {"one texture", {{0, 0, 0, 8}, {0, 20, 0, 8}}, 1},
        {"apart, so the third joins the first", {{0, 0, 0, 8}, {1, 20, 0, 8}, {0, 40, 0, 8}}, 2},
        {"the third overlaps the second", {{0, 0, 0, 8}, {1, 20, 0, 8}, {0, 24, 4, 8}}, 3},
        {"the third overlaps the first only", {{0, 0, 0, 8}, {1, 20, 0, 8}, {0, 4, 4, 8}}, 2},
        {"touching edges count as overlapping", {{0, 0, 0, 8}, {1, 8, 0, 8}, {0, 16, 0, 8}}, 3},
        {"a texture two batches back", {{0, 0, 0, 8}, {1, 20, 0, 8}, {2, 40, 0, 8}, {0, 0, 40, 8}}, 3},
        {"a wall in between stops it", {{0, 0, 0, 8}, {1, 0, 20, 64}, {0, 40, 10, 8}}, 3},
    };
    for (const Case& c : cases) {
        int batches = 0;
        const std::vector<std::uint8_t> batched = draw(c.quads, textures, batches);
        EXPECT_EQ(batches, c.batches) << c.what;
        // The same pictures, each with a texture of its own so that none can share a call,
        // drawn in the given order, give the same frame.
        const std::uint8_t colours[3][4] = {{255, 0, 0, 128}, {0, 0, 255, 128}, {0, 255, 0, 128}};
        std::vector<Quad> separated;
        std::vector<RefPtr<SdlTexture>> distinct;
        for (std::size_t i = 0; i < c.quads.size(); ++i) {
            const Quad& q = c.quads[i];
            const std::uint8_t* colour = colours[q.texture];
            distinct.push_back(plain(colour[0], colour[1], colour[2], colour[3]));
            separated.push_back({static_cast<int>(i), q.x, q.y, q.size});
        }
        int unbatched = 0;
        const std::vector<std::uint8_t> reference = draw(separated, distinct, unbatched);
        EXPECT_EQ(unbatched, static_cast<int>(c.quads.size())) << c.what;
        EXPECT_EQ(batched, reference) << c.what;
    }
}

// Draws frames of quads on one output, with or without the layer cache, and returns each frame's
// pixels and how many of its submissions came from the cache.
struct Frames
{
    std::vector<std::vector<std::uint8_t>> pixels;
    std::vector<int> cached;
};

Frames drawFrames(const std::vector<std::vector<Quad>>& frames,
                  const std::vector<RefPtr<SdlTexture>>& textures, bool cache)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    Frames out;
    {
        SdlRenderer renderer(software, Size(64, 64), false);
        renderer.setLayerCache(cache, SDL_PIXELFORMAT_RGBA32);
        for (const std::vector<Quad>& quads : frames) {
            renderer.beginFrame();
            for (const Quad& q : quads) {
                const Vertex corners[4] = {{q.x, q.y, 0, 1},
                                           {q.x + q.size, q.y, 1, 1},
                                           {q.x, q.y + q.size, 0, 0},
                                           {q.x + q.size, q.y + q.size, 1, 0}};
                const int indices[6] = {0, 1, 2, 2, 1, 3};
                renderer.drawTriangles(textures[static_cast<std::size_t>(q.texture)].get(), corners, 4,
                                       indices, 6);
            }
            renderer.captureNextFrame();
            renderer.endFrame();
            out.pixels.push_back(renderer.capturedPixels());
            out.cached.push_back(renderer.lastFrameCachedSubmissions());
        }
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    return out;
}

TEST(SdlRendererTest, TheLayerCacheKeepsTheUnchangingLeadAndTheFrameStaysTheSame)
{
    // Half-transparent pictures over a ground that covers the output: every layer shows through.
    const std::vector<RefPtr<SdlTexture>> textures = {plain(40, 160, 40, 255), plain(255, 0, 0, 128),
                                                      plain(0, 0, 255, 128)};
    const std::vector<Quad> ground = {{0, 0, 0, 64}, {1, 8, 8, 16}};
    auto frame = [&](std::vector<Quad> lead, std::vector<Quad> rest) {
        lead.insert(lead.end(), rest.begin(), rest.end());
        return lead;
    };
    struct Case
    {
        const char* what;
        std::vector<std::vector<Quad>> frames;
        std::vector<int> cached;
    } cases[] = {
        {"a lead kept over two frames is cached from the third on",
         {frame(ground, {{2, 20, 20, 8}}), frame(ground, {{2, 22, 20, 8}}), frame(ground, {{2, 24, 20, 8}}),
          frame(ground, {{2, 26, 22, 8}})},
         {0, 0, 2, 2}},
        {"a change in the lead drops the cache",
         {frame(ground, {{2, 20, 20, 8}}), frame(ground, {{2, 20, 20, 8}}), frame(ground, {{2, 20, 20, 8}}),
          frame({{0, 0, 0, 64}, {1, 9, 8, 16}}, {{2, 20, 20, 8}}),
          frame({{0, 0, 0, 64}, {1, 9, 8, 16}}, {{2, 20, 20, 8}})},
         // Then the part before the change, which held, is cached.
         {0, 0, 3, 0, 1}},
        {"past the picture that broke the cache, the lead waits before the cache grows over it",
         {frame(ground, {{2, 20, 20, 8}, {1, 40, 40, 8}}), frame(ground, {{2, 20, 20, 8}, {1, 41, 40, 8}}),
          frame(ground, {{2, 20, 20, 8}, {1, 42, 40, 8}}), frame(ground, {{2, 21, 20, 8}, {1, 43, 40, 8}}),
          frame(ground, {{2, 21, 20, 8}, {1, 44, 40, 8}}), frame(ground, {{2, 21, 20, 8}, {1, 45, 40, 8}}),
          frame(ground, {{2, 21, 20, 8}, {1, 46, 40, 8}})},
         {0, 0, 3, 0, 2, 2, 2}},
        {"a lead smaller than a screenful is not worth a copy",
         {{{1, 8, 8, 16}, {2, 20, 20, 8}}, {{1, 8, 8, 16}, {2, 21, 20, 8}}, {{1, 8, 8, 16}, {2, 22, 20, 8}}},
         {0, 0, 0}},
        {"a later picture of a cached texture is drawn over what came between",
         {frame(ground, {{2, 12, 12, 8}, {1, 14, 14, 8}}), frame(ground, {{2, 12, 13, 8}, {1, 14, 14, 8}}),
          frame(ground, {{2, 12, 14, 8}, {1, 14, 14, 8}})},
         {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const Frames cached = drawFrames(c.frames, textures, true);
        const Frames plainFrames = drawFrames(c.frames, textures, false);
        EXPECT_EQ(cached.cached, c.cached) << c.what;
        ASSERT_EQ(cached.pixels.size(), plainFrames.pixels.size()) << c.what;
        for (std::size_t i = 0; i < cached.pixels.size(); ++i) {
            EXPECT_FALSE(cached.pixels[i].empty()) << c.what;
            EXPECT_EQ(cached.pixels[i], plainFrames.pixels[i]) << c.what << ", frame " << i;
        }
        EXPECT_EQ(plainFrames.cached, std::vector<int>(c.frames.size(), 0)) << c.what;
    }
}

TEST(SdlRendererTest, TrimmedTransparentEdgesLeaveTheFrameAsItWas)
{
    // A 16 × 16 picture, transparent but for a half-transparent 5 × 3 patch at (6, 4), and one
    // that is transparent all over.
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
    for (int y = 4; y < 7; ++y) {
        for (int x = 6; x < 11; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 * x);
            p[1] = static_cast<std::uint8_t>(60 * y);
            p[2] = 200;
            p[3] = 150;
        }
    }
    const RefPtr<SdlTexture> patch = SdlTexture::fromPixels(16, 16, rgba.data());
    // The same patch against the picture's right and bottom edges: its texture coordinates reach 1.
    std::vector<std::uint8_t> cornerRgba(16 * 16 * 4, 0);
    for (int y = 13; y < 16; ++y) {
        for (int x = 11; x < 16; ++x) {
            std::uint8_t* p = &cornerRgba[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 * x);
            p[1] = 90;
            p[2] = static_cast<std::uint8_t>(60 * y);
            p[3] = 200;
        }
    }
    const RefPtr<SdlTexture> corner = SdlTexture::fromPixels(16, 16, cornerRgba.data());
    const RefPtr<SdlTexture> clear =
        SdlTexture::fromPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0).data());
    const RefPtr<SdlTexture> ground = plain(90, 30, 10, 255);
    struct Case
    {
        const char* what;
        Vertex corners[4];
        std::uint8_t alpha;
        int leftOut; // pictures with nothing visible where they are drawn, left out
    } cases[] = {
        {"upright, texel for texel",
         {{10, 10, 0, 1}, {26, 10, 1, 1}, {10, 26, 0, 0}, {26, 26, 1, 0}},
         255,
         1},
        {"half faded", {{10, 10, 0, 1}, {26, 10, 1, 1}, {10, 26, 0, 0}, {26, 26, 1, 0}}, 120, 1},
        {"a part of the picture",
         {{10, 10, 0.25f, 0.75f}, {22, 10, 1, 0.75f}, {10, 22, 0.25f, 0}, {22, 22, 1, 0}},
         255,
         2},
        {"mirrored", {{10, 10, 1, 1}, {26, 10, 0, 1}, {10, 26, 1, 0}, {26, 26, 0, 0}}, 255, 0},
        {"stretched", {{10, 10, 0, 1}, {42, 10, 1, 1}, {10, 34, 0, 0}, {42, 34, 1, 0}}, 255, 0},
        {"turned", {{18, 6, 0, 1}, {30, 18, 1, 1}, {6, 18, 0, 0}, {18, 30, 1, 0}}, 255, 0},
    };
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> frames[2];
        int batches[2] = {0, 0};
        for (int trim = 0; trim < 2; ++trim) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
            {
                SdlRenderer renderer(software, Size(64, 64), false);
                renderer.setTrimTransparentEdges(trim == 1);
                renderer.beginFrame();
                const Vertex under[4] = {{0, 0, 0, 1}, {64, 0, 1, 1}, {0, 64, 0, 0}, {64, 64, 1, 0}};
                renderer.drawTriangles(ground.get(), under, 4, indices, 6);
                Vertex corners[4];
                for (int i = 0; i < 4; ++i) {
                    corners[i] = c.corners[i];
                    corners[i].a = c.alpha;
                }
                renderer.drawTriangles(patch.get(), corners, 4, indices, 6);
                renderer.drawTriangles(corner.get(), corners, 4, indices, 6);
                renderer.drawTriangles(clear.get(), corners, 4, indices, 6);
                renderer.captureNextFrame();
                renderer.endFrame();
                frames[trim] = renderer.capturedPixels();
                batches[trim] = renderer.lastFrameBatchCount();
            }
            SDL_DestroyRenderer(software);
            SDL_FreeSurface(surface);
        }
        ASSERT_FALSE(frames[0].empty()) << c.what;
        EXPECT_EQ(frames[1], frames[0]) << c.what;
        EXPECT_EQ(batches[1], batches[0] - c.leftOut) << c.what;
    }
}

// Draws one quad on black (design space = output space, 64 × 64) and returns the pixels.
std::vector<std::uint8_t> drawQuad(SdlTexture* texture, const Vertex (&corners)[4])
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint8_t> pixels;
    {
        SdlRenderer renderer(software, Size(64, 64), false);
        renderer.beginFrame();
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(texture, corners, 4, indices, 6);
        renderer.captureNextFrame();
        renderer.endFrame();
        pixels = renderer.capturedPixels();
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(SdlRendererTest, PicturesShowEveryTexelOnceWhereverTheyStartInTheirSheet)
{
    // A sheet of 100 × 7 texels, each of its own colour. At texel 53 or 59 of 100 the nearest
    // float to the texture coordinate, times the width, lands just below the texel's edge.
    constexpr int kWidth = 100;
    constexpr int kHeight = 7;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(2 * x + 1),
                                     static_cast<std::uint8_t>(30 * y + 10), 200, 255});
        }
    }
    const RefPtr<SdlTexture> sheet = SdlTexture::fromPixels(kWidth, kHeight, rgba.data());
    auto u = [&](float texel) { return texel / kWidth; };
    auto v = [&](float texel) { return texel / kHeight; };
    struct Case
    {
        const char* what;
        float cut;     // the picture's right edge, past its 10th texel (a life bar cut short)
        int turn;      // quarter turns clockwise: 0 or 2, or 1 (then 5 columns by 10 rows)
        bool mirrored; // left and right swapped
        int columns;   // the pixels it covers, from (5, 39) down to the right
        int rows;
    } cases[] = {
        {"upright", 0, 0, false, 10, 5},
        {"a bar cut 0.7 texels past its tenth texel", 0.7f, 0, false, 11, 5},
        {"mirrored", 0, 0, true, 10, 5},
        {"a half turn", 0, 2, false, 10, 5},
        {"a quarter turn", 0, 1, false, 5, 10},
        {"a quarter turn back", 0, 3, false, 5, 10},
    };
    for (const Case& c : cases) {
        for (int first : {0, 27, 53, 59, 77, 89}) {
            // The picture: texels first .. first + 9 (and the cut), rows 1 .. 5.
            const float left = u(static_cast<float>(first));
            const float right = u(static_cast<float>(first + 10) + c.cut);
            const float top = v(1);
            const float bottom = v(6);
            // Corners in design points (y up): the output rectangle is columns 5 ..,
            // rows 39 .. (y 25 down to 20) upright, rows 24 .. 33 turned a quarter.
            Vertex corners[4];
            if (c.turn == 1) {
                // The picture's top runs down the right side: u downwards, v to the left.
                corners[0] = {10, 40, left, top};
                corners[1] = {10, 30, right, top};
                corners[2] = {5, 40, left, bottom};
                corners[3] = {5, 30, right, bottom};
            } else if (c.turn == 3) {
                // The picture's top runs up the left side: u upwards, v to the right.
                corners[0] = {5, 30, left, top};
                corners[1] = {5, 40, right, top};
                corners[2] = {10, 30, left, bottom};
                corners[3] = {10, 40, right, bottom};
            } else {
                const float x1 = 15 + c.cut;
                corners[0] = {5, 20, left, bottom};
                corners[1] = {x1, 20, right, bottom};
                corners[2] = {5, 25, left, top};
                corners[3] = {x1, 25, right, top};
                if (c.mirrored) {
                    std::swap(corners[0].u, corners[1].u);
                    std::swap(corners[2].u, corners[3].u);
                }
                if (c.turn == 2) {
                    std::swap(corners[0].x, corners[3].x);
                    std::swap(corners[0].y, corners[3].y);
                    std::swap(corners[1].x, corners[2].x);
                    std::swap(corners[1].y, corners[2].y);
                }
            }
            const std::vector<std::uint8_t> pixels = drawQuad(sheet.get(), corners);
            ASSERT_EQ(pixels.size(), 64u * 64u * 4u) << c.what;
            const int top0 = c.turn % 2 == 1 ? 24 : 39;
            int wrong = 0;
            for (int row = top0 - 1; row <= top0 + c.rows; ++row) {
                for (int column = 4; column <= 5 + c.columns; ++column) {
                    const int i = column - 5;
                    const int j = row - top0;
                    const bool inside = i >= 0 && i < c.columns && j >= 0 && j < c.rows;
                    int texelX = first + i;
                    int texelY = 1 + j;
                    if (c.mirrored) {
                        texelX = first + c.columns - 1 - i;
                    }
                    if (c.turn == 2) {
                        texelX = first + c.columns - 1 - i;
                        texelY = 1 + c.rows - 1 - j;
                    }
                    if (c.turn == 1) {
                        texelX = first + j;
                        texelY = 1 + (c.columns - 1 - i);
                    }
                    if (c.turn == 3) {
                        texelX = first + (c.rows - 1 - j);
                        texelY = 1 + i;
                    }
                    const std::uint8_t* p = &pixels[static_cast<std::size_t>(row * 64 + column) * 4];
                    const std::uint8_t expected[3] = {
                        inside ? static_cast<std::uint8_t>(2 * texelX + 1) : std::uint8_t{0},
                        inside ? static_cast<std::uint8_t>(30 * texelY + 10) : std::uint8_t{0},
                        inside ? std::uint8_t{200} : std::uint8_t{0}};
                    if (p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2]) {
                        ++wrong;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << c.what << ", from texel " << first;
        }
    }
}

// A picture whose texels run through every kind of alpha: clear, opaque and in between, in runs of
// different lengths, each texel of its own colour.
RefPtr<SdlTexture> mottled(int width, int height, unsigned seed)
{
    static const std::uint8_t kAlphas[] = {0,   0,   0, 0,   0, 255, 255, 255, 255,
                                           255, 128, 1, 254, 0, 77,  255, 0,   200};
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        const unsigned n = static_cast<unsigned>(i) * 2654435761u + seed;
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                                 static_cast<std::uint8_t>(n >> 24),
                                 kAlphas[(static_cast<unsigned>(i) + seed) % sizeof(kAlphas)]});
    }
    return SdlTexture::fromPixels(width, height, rgba.data());
}

TEST(SdlRendererTest, UprightCopiesBlendedHereComeOutAsSdlDrawsThem)
{
    // Pictures of one sheet and another, upright texel for texel (inside the frame, past each of its
    // edges, a part of the sheet, odd sizes) and drawn otherwise between them (tinted, faded,
    // stretched, mirrored, turned), all in one frame, so that SDL draws some of a call and the
    // renderer blends the rest in between. Drawn on a surface the renderer is told of, the frames
    // must come out as SDL draws them all.
    const RefPtr<SdlTexture> sheet = mottled(40, 24, 3);
    const RefPtr<SdlTexture> other = mottled(9, 7, 11);
    const RefPtr<SdlTexture> ground = plain(30, 90, 140, 255);
    struct Sprite
    {
        SdlTexture* texture;
        float x;
        float y;
        float width;
        float height;
        float u0;
        float v0;
        float u1;
        float v1;
        std::uint8_t r;
        std::uint8_t a;
    };
    const std::vector<Sprite> sprites = {
        {ground.get(), 0, 0, 80, 64, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 5, 7, 40, 24, 0, 1, 1, 0, 255, 255},
        {sheet.get(), -13, 30, 40, 24, 0, 1, 1, 0, 255, 255},
        {other.get(), 20, 20, 9, 7, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 60, -6, 40, 24, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 30, 50, 13, 9, 0.25f, 0.5f, 0.575f, 0.125f, 255, 255},
        {sheet.get(), 10, 40, 40, 24, 0, 1, 1, 0, 200, 255},
        {sheet.get(), 33, 12, 40, 24, 0, 1, 1, 0, 255, 130},
        {sheet.get(), 2, 2, 80, 48, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 41, 33, 40, 24, 1, 1, 0, 0, 255, 255},
        {other.get(), 70, 57, 9, 7, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 50, 3, 40, 24, 0, 1, 1, 0, 255, 255},
        {sheet.get(), 47, 44, 3, 24, 0.5f, 1, 0.575f, 0, 255, 255},
    };
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    // Pictures turned about (cx, cy) by `degrees` counterclockwise, texel for texel (their corners
    // land on whole pixels), some tinted or faded.
    struct Turned
    {
        SdlTexture* texture;
        float cx;
        float cy;
        float degrees;
        std::uint8_t g;
        std::uint8_t a;
    };
    const std::vector<Turned> turned = {
        {other.get(), 40, 30, 90, 255, 255}, {other.get(), 12, 50, 180, 255, 255},
        {sheet.get(), 60, 40, 30, 255, 255}, {other.get(), 76, 10, -60, 255, 255},
        {sheet.get(), 30, 20, 200, 90, 255}, {other.get(), 50, 55, 45, 255, 100},
        {other.get(), 3, 3, 270, 255, 255},
    };
    auto drawFrames = [&](std::uint32_t format, bool blending, bool keepAspect, bool cache, int& blended) {
        std::vector<std::vector<std::uint8_t>> frames;
        // Wider than the design: kept to its aspect, the design is clipped between bars.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, keepAspect ? 96 : 80, 64, 32, format);
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
        {
            SdlRenderer renderer(software, Size(80, 64), false, surface);
            renderer.setBlendingCopies(blending);
            renderer.setKeepAspect(keepAspect);
            renderer.setLayerCache(cache, format);
            blended = 0;
            for (int frame = 0; frame < 4; ++frame) {
                renderer.beginFrame();
                for (std::size_t i = 0; i < sprites.size(); ++i) {
                    const Sprite& s = sprites[i];
                    // The last pictures move from frame to frame; the ones before stay (the cache's lead).
                    const float dx = i + 4 >= sprites.size() ? static_cast<float>(frame) : 0;
                    Vertex corners[4] = {{s.x + dx, s.y, s.u0, s.v0},
                                         {s.x + dx + s.width, s.y, s.u1, s.v0},
                                         {s.x + dx, s.y + s.height, s.u0, s.v1},
                                         {s.x + dx + s.width, s.y + s.height, s.u1, s.v1}};
                    for (Vertex& corner : corners) {
                        corner.r = s.r;
                        corner.a = s.a;
                    }
                    renderer.drawTriangles(s.texture, corners, 4, indices, 6);
                }
                for (const Turned& t : turned) {
                    const float w = static_cast<float>(t.texture->pixelWidth()) / 2;
                    const float h = static_cast<float>(t.texture->pixelHeight()) / 2;
                    const float c = std::cos(t.degrees * 3.14159265f / 180);
                    const float n = std::sin(t.degrees * 3.14159265f / 180);
                    Vertex corners[4] = {{-w, -h, 0, 1}, {w, -h, 1, 1}, {-w, h, 0, 0}, {w, h, 1, 0}};
                    for (Vertex& corner : corners) {
                        const float x = corner.x;
                        corner.x = t.cx + static_cast<float>(frame) + x * c - corner.y * n;
                        corner.y = t.cy + x * n + corner.y * c;
                        corner.g = t.g;
                        corner.a = t.a;
                    }
                    renderer.drawTriangles(t.texture, corners, 4, indices, 6);
                }
                renderer.captureNextFrame();
                renderer.endFrame();
                frames.push_back(renderer.capturedPixels());
                blended += renderer.lastFrameBlendedCopies();
            }
        }
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(surface);
        return frames;
    };
    // The screenshots' pixels (RGBA), and the window's (RGB888: the textures go up in its order,
    // and tinted and turned copies are blended here as well).
    for (const std::uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        for (const bool keepAspect : {false, true}) {
            for (const bool cache : {false, true}) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) +
                             (keepAspect ? ", between bars" : ", stretched") +
                             (cache ? ", layer cache" : ""));
                int sdlBlended = 0;
                int blended = 0;
                const std::vector<std::vector<std::uint8_t>> bySdl =
                    drawFrames(format, false, keepAspect, cache, sdlBlended);
                const std::vector<std::vector<std::uint8_t>> here =
                    drawFrames(format, true, keepAspect, cache, blended);
                EXPECT_EQ(sdlBlended, 0);
                // Upright copies in every format, turned and tinted ones in the window's too.
                EXPECT_GT(blended, format == SDL_PIXELFORMAT_RGB888 ? 4 * 12 : 4 * 4);
                ASSERT_EQ(here.size(), bySdl.size());
                for (std::size_t frame = 0; frame < here.size(); ++frame) {
                    ASSERT_FALSE(here[frame].empty());
                    ASSERT_EQ(here[frame].size(), bySdl[frame].size());
                    // How many pixels differ, and the first of them.
                    int differ = 0;
                    std::size_t first = 0;
                    for (std::size_t i = 0; i < here[frame].size(); i += 4) {
                        if (std::memcmp(&here[frame][i], &bySdl[frame][i], 4) != 0 && differ++ == 0) {
                            first = i / 4;
                        }
                    }
                    const std::size_t width = keepAspect ? 96 : 80;
                    EXPECT_EQ(differ, 0) << "frame " << frame << ", first at (" << first % width << ", "
                                         << first / width << ")";
                }
            }
        }
    }
}

} // namespace
} // namespace engine
