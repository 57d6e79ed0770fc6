#include "engine/platform/PixelBlender.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

// SDL's blend is held to here where this build's SDL blends (its x86 blit); other machines' SDL
// blends through code of their own (ARM's NEON), whose last bits may differ.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)

// Texels whose alphas run through every kind of group of four: all clear, all opaque, mixed, and
// the alphas next to the edges (1, 254) and in the middle.
void fillTexels(SDL_Surface* surface, std::mt19937& random)
{
    static const std::uint8_t kAlphas[] = {0,   0,   0, 0,   255, 255, 255, 255, 0,  255, 128, 1,
                                           254, 127, 0, 255, 255, 255, 255, 0,   64, 200, 0,   0};
    std::size_t next = 0;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint8_t alpha =
                next % 5 == 4 ? static_cast<std::uint8_t>(random() & 0xff) : kAlphas[next % sizeof(kAlphas)];
            ++next;
            const std::uint32_t colour = static_cast<std::uint32_t>(random());
            row[x] = SDL_MapRGBA(surface->format, static_cast<std::uint8_t>(colour),
                                 static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour >> 16), alpha);
        }
    }
}

void fillPixels(SDL_Surface* surface, std::mt19937& random)
{
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            row[x] = static_cast<std::uint32_t>(random());
        }
    }
}

PixelBlender::Image imageOf(SDL_Surface* surface)
{
    return PixelBlender::Image{surface->pixels, surface->w, surface->h, surface->pitch};
}

std::vector<std::uint8_t> bytesOf(SDL_Surface* surface)
{
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    return std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(surface->pitch) * surface->h);
}

struct BlendCase
{
    const char* name;
    std::uint32_t texelFormat;
    std::uint32_t pixelFormat;
    int sourceWidth;
    int sourceHeight;
    SDL_Rect from;
    int x;
    int y;
    SDL_Rect clip;
};

TEST(PixelBlenderTest, BlendsExactlyAsSdlsBlitDoes)
{
    // Targets of 37 × 23 pixels.
    const SDL_Rect whole{0, 0, 37, 23};
    const BlendCase cases[] = {
        {"the window's order, inside",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         24,
         12,
         {0, 0, 24, 12},
         5,
         3,
         whole},
        {"the screenshots' order, inside",
         SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ABGR8888,
         24,
         12,
         {0, 0, 24, 12},
         5,
         3,
         whole},
        {"onto alpha of the target's own",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_ARGB8888,
         24,
         12,
         {0, 0, 24, 12},
         5,
         3,
         whole},
        {"odd widths, from within the sheet",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {3, 2, 13, 9},
         1,
         1,
         whole},
        {"one texel wide",
         SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ABGR8888,
         31,
         17,
         {7, 0, 1, 17},
         36,
         0,
         whole},
        {"three texels wide",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {4, 4, 3, 5},
         0,
         18,
         whole},
        {"past the left and top edges",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {0, 0, 31, 17},
         -9,
         -5,
         whole},
        {"past the right and bottom edges",
         SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ABGR8888,
         31,
         17,
         {0, 0, 31, 17},
         20,
         11,
         whole},
        {"wholly outside",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {0, 0, 31, 17},
         37,
         2,
         whole},
        {"cut by a clip inside the target",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {0, 0, 31, 17},
         2,
         1,
         SDL_Rect{6, 4, 19, 9}},
        {"a clip reaching past the target",
         SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ABGR8888,
         31,
         17,
         {0, 0, 31, 17},
         15,
         9,
         SDL_Rect{-4, 3, 60, 50}},
        {"a rectangle reaching past the sheet",
         SDL_PIXELFORMAT_ARGB8888,
         SDL_PIXELFORMAT_RGB888,
         31,
         17,
         {-3, 10, 40, 12},
         4,
         2,
         whole},
    };
    std::mt19937 random(17);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* texels =
            SDL_CreateRGBSurfaceWithFormat(0, c.sourceWidth, c.sourceHeight, 32, c.texelFormat);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        ASSERT_TRUE(texels && ours && sdls);
        ASSERT_TRUE(PixelBlender::blends(*texels->format, *ours->format));
        fillTexels(texels, random);
        fillPixels(ours, random);
        std::memcpy(sdls->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * ours->h);

        SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
        SDL_SetClipRect(sdls, &c.clip);
        SDL_Rect from = c.from;
        SDL_Rect to{c.x, c.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(texels, &from, sdls, &to), 0);
        PixelBlender::blend(imageOf(texels), PixelBlender::Rect{c.from.x, c.from.y, c.from.w, c.from.h},
                            imageOf(ours), c.x, c.y,
                            PixelBlender::Rect{c.clip.x, c.clip.y, c.clip.w, c.clip.h});
        EXPECT_EQ(bytesOf(ours), bytesOf(sdls));

        SDL_FreeSurface(texels);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

TEST(PixelBlenderTest, EveryAlphaOverEveryKindOfPixelBlendsAsSdlsOnBothPaths)
{
    // Every alpha value four times over, in runs that start at every offset of a group of four.
    constexpr int kWidth = 256 * 4 + 3;
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(texels && pixels);
    std::mt19937 random(255);
    auto* texel = static_cast<std::uint32_t*>(texels->pixels);
    for (int i = 0; i < kWidth; ++i) {
        texel[i] = (static_cast<std::uint32_t>(random()) & 0xffffffu) |
                   static_cast<std::uint32_t>((i * 5 / 4) % 256) << 24;
    }
    fillPixels(pixels, random);
    const std::vector<std::uint8_t> before = bytesOf(pixels);
    std::vector<std::uint32_t> grouped(kWidth);
    std::vector<std::uint32_t> oneByOne(kWidth);
    std::memcpy(grouped.data(), pixels->pixels, grouped.size() * 4);
    std::memcpy(oneByOne.data(), pixels->pixels, oneByOne.size() * 4);

    SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(texels, nullptr, pixels, nullptr), 0);
    PixelBlender::blendRow(texel, grouped.data(), kWidth);
    PixelBlender::blendRowOneByOne(texel, oneByOne.data(), kWidth);
    ASSERT_NE(bytesOf(pixels), before);
    const auto* sdls = static_cast<const std::uint32_t*>(pixels->pixels);
    for (int i = 0; i < kWidth; ++i) {
        ASSERT_EQ(grouped[static_cast<std::size_t>(i)], sdls[i])
            << "texel " << i << ", alpha " << (texel[i] >> 24);
        ASSERT_EQ(oneByOne[static_cast<std::size_t>(i)], sdls[i])
            << "texel " << i << ", alpha " << (texel[i] >> 24);
    }
    SDL_FreeSurface(texels);
    SDL_FreeSurface(pixels);
}

#endif

TEST(PixelBlenderTest, BlendsOnlyFormatsWithTheSameColourOrderAndAlphaOnTop)
{
    struct FormatCase
    {
        std::uint32_t texels;
        std::uint32_t pixels;
        bool blends;
    };
    const FormatCase cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, true},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, false}, // red and blue trade places
        {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBA8888, false}, // alpha in the low byte
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, false},     // no alpha to blend by
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, false},
    };
    for (const FormatCase& c : cases) {
        SDL_PixelFormat* texels = SDL_AllocFormat(c.texels);
        SDL_PixelFormat* pixels = SDL_AllocFormat(c.pixels);
        ASSERT_TRUE(texels && pixels);
        EXPECT_EQ(PixelBlender::blends(*texels, *pixels), c.blends)
            << SDL_GetPixelFormatName(c.texels) << " onto " << SDL_GetPixelFormatName(c.pixels);
        SDL_FreeFormat(texels);
        SDL_FreeFormat(pixels);
    }
}

} // namespace
} // namespace engine
