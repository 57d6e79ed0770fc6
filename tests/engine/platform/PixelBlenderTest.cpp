/*
 * Holds the blender to SDL byte for byte: each comparison fills a source and a target with seeded
 * random pixels, copies the target, lets SDL draw on one copy and PixelBlender on the other, and
 * compares the results. Plain, tinted, stretched and turned copies go through this in turn, over
 * clipped placements, odd widths and every alpha value. The copy of the target has to be taken
 * before either side draws, because both blend in place. The comparisons are built for x86 only,
 * while the check of which pixel formats can be blended runs on every machine.
 */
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
    // The table has 24 entries and every fifth texel takes a random alpha instead. As 24 and 5
    // share no factor, the replaced entry moves on with each pass through the table, so over 120
    // texels each entry is used four times and replaced once.
    static const std::uint8_t kAlphas[] = {0,   0,   0, 0,   255, 255, 255, 255, 0,  255, 128, 1,
                                           254, 127, 0, 255, 255, 255, 255, 0,   64, 200, 0,   0};
    // Counts on across rows rather than restarting, so the pattern meets the start of a row at
    // different places when the width is not a multiple of 24.
    std::size_t next = 0;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, which is in bytes and may exceed the width times four, so
        // the step is made on a byte pointer before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint8_t alpha =
                next % 5 == 4 ? static_cast<std::uint8_t>(random() & 0xff) : kAlphas[next % sizeof(kAlphas)];
            ++next;
            // Clear texels get a random colour too, so a blend that let the colour of an alpha 0
            // texel through would show up in the comparison.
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
            // All 32 bits are random, including the top byte that RGB888 leaves unused. The
            // comparisons look at that byte as well, so both blends have to leave the same value
            // in it.
            row[x] = static_cast<std::uint32_t>(random());
        }
    }
}

PixelBlender::Image imageOf(SDL_Surface* surface)
{
    // The image only borrows the surface's pixels, so it must not be used after the surface is
    // freed.
    return PixelBlender::Image{surface->pixels, surface->w, surface->h, surface->pitch};
}

std::vector<std::uint8_t> bytesOf(SDL_Surface* surface)
{
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    // Copies whole rows by pitch, padding included. Two surfaces can be compared this way because
    // the tests give them the same size and format and start them from the same bytes.
    return std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(surface->pitch) * surface->h);
}

// One plain copy: the rectangle `from` of a source sheet is placed with its top left corner at x,
// y of the target, and only pixels inside `clip`, given in target coordinates, may change. Both
// rectangles may reach outside their surface.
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
    // The last case shows how the cuts add up. Its rectangle starts 3 texels left of a 31 × 17
    // sheet, so the copy begins at texel 0 and pixel 4 + 3 = 7. Of its 12 rows, 17 - 10 = 7 exist.
    // The 31 columns from pixel 7 would end at 38, and the target's width of 37 leaves 30, so 30 ×
    // 7 pixels change.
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
    // A fixed seed gives the same pixels on every run, so a failure can be repeated. The generator
    // is shared by the cases, which makes adding or reordering cases change the pixels of those
    // after it.
    std::mt19937 random(17);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* texels =
            SDL_CreateRGBSurfaceWithFormat(0, c.sourceWidth, c.sourceHeight, 32, c.texelFormat);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        ASSERT_TRUE(texels && ours && sdls);
        // blend() is handed bare pixels with no format, so whether the pair of formats suits it
        // has to be asked beforehand.
        ASSERT_TRUE(PixelBlender::blends(*texels->format, *ours->format));
        fillTexels(texels, random);
        fillPixels(ours, random);
        std::memcpy(sdls->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * ours->h);

        SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
        // SDL takes the clip from the target surface, while blend() takes it as an argument. SDL
        // also cuts it to the surface: {-4, 3, 60, 50} becomes {0, 3, 37, 20}.
        SDL_SetClipRect(sdls, &c.clip);
        SDL_Rect from = c.from;
        // SDL_BlitSurface reads only the position here and writes the rectangle it really drew
        // back into it, so it needs a variable of its own. A copy wholly outside still returns 0.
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
        // Writing i * 5 / 4 skips every fifth number: 0, 1, 2, 3, 5, 6, 7, 8, 10. Since 256 is one
        // more than a multiple of 5, an alpha falls on a different place in its group of four each
        // time round. Alpha 4, for example, is skipped at first and then comes at texels 208, 413,
        // 618 and 823, which are places 0, 1, 2 and 3 of their groups.
        texel[i] = (static_cast<std::uint32_t>(random()) & 0xffffffu) |
                   static_cast<std::uint32_t>((i * 5 / 4) % 256) << 24;
    }
    fillPixels(pixels, random);
    const std::vector<std::uint8_t> before = bytesOf(pixels);
    std::vector<std::uint32_t> grouped(kWidth);
    std::vector<std::uint32_t> oneByOne(kWidth);
    // Both copies are taken before SDL's blit, which overwrites the surface they come from.
    std::memcpy(grouped.data(), pixels->pixels, grouped.size() * 4);
    std::memcpy(oneByOne.data(), pixels->pixels, oneByOne.size() * 4);

    SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(texels, nullptr, pixels, nullptr), 0);
    PixelBlender::blendRow(texel, grouped.data(), kWidth);
    PixelBlender::blendRowOneByOne(texel, oneByOne.data(), kWidth);
    // Guards against an empty comparison: had SDL's blit changed nothing, the loop below would
    // prove only that three untouched rows are equal.
    ASSERT_NE(bytesOf(pixels), before);
    const auto* sdls = static_cast<const std::uint32_t*>(pixels->pixels);
    for (int i = 0; i < kWidth; ++i) {
        // Stops at the first texel that differs and names its alpha, which a comparison of whole
        // rows would not tell.
        ASSERT_EQ(grouped[static_cast<std::size_t>(i)], sdls[i])
            << "texel " << i << ", alpha " << (texel[i] >> 24);
        ASSERT_EQ(oneByOne[static_cast<std::size_t>(i)], sdls[i])
            << "texel " << i << ", alpha " << (texel[i] >> 24);
    }
    SDL_FreeSurface(texels);
    SDL_FreeSurface(pixels);
}

TEST(PixelBlenderTest, TintedAndFadedCopiesBlendExactlyAsSdlsBlitDoes)
{
    // The tint's four numbers are red, green, blue and alpha, each a factor out of 255. A colour
    // of 255s leaves the texel's colour as it is, and an alpha of 255 does not fade it.
    struct TintCase
    {
        const char* name;
        std::uint32_t pixelFormat;
        PixelBlender::Tint tint;
        int x;
        int y;
    };
    const TintCase cases[] = {
        {"tinted", SDL_PIXELFORMAT_RGB888, {255, 120, 40, 255}, 3, 2},
        {"faded", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 128}, -4, 9},
        {"tinted and faded", SDL_PIXELFORMAT_RGB888, {10, 200, 255, 1}, 20, -3},
        {"faded to nothing", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 0}, 0, 0},
        {"onto alpha of the target's own", SDL_PIXELFORMAT_ARGB8888, {90, 255, 180, 254}, 11, 6},
    };
    const SDL_Rect whole{0, 0, 37, 23};
    std::mt19937 random(99);
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 29, 19, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, c.pixelFormat);
        ASSERT_TRUE(texels && ours && sdls);
        ASSERT_TRUE(PixelBlender::blendsTinted(*texels->format, *ours->format));
        fillTexels(texels, random);
        fillPixels(ours, random);
        std::memcpy(sdls->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * ours->h);
        SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
        // SDL keeps the tint and the fade as state of the source surface, whereas blendTinted()
        // gets them as one argument. Both are set before the blit, which reads them.
        SDL_SetSurfaceColorMod(texels, c.tint.red, c.tint.green, c.tint.blue);
        SDL_SetSurfaceAlphaMod(texels, c.tint.alpha);
        // The rectangle is 25 wide, six groups of four and one texel over, and lies wholly within
        // the 29 × 19 sheet, so only the target's edges cut it. Placed at 20, -3 it keeps 17
        // columns and 14 rows.
        SDL_Rect from{2, 1, 25, 17};
        SDL_Rect to{c.x, c.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(texels, &from, sdls, &to), 0);
        // The last argument says whether the target has an alpha of its own: the mask is 0 for
        // RGB888 and nonzero for ARGB8888.
        PixelBlender::blendTinted(imageOf(texels), PixelBlender::Rect{2, 1, 25, 17}, imageOf(ours), c.x, c.y,
                                  PixelBlender::Rect{0, 0, whole.w, whole.h}, c.tint,
                                  ours->format->Amask != 0);
        EXPECT_EQ(bytesOf(ours), bytesOf(sdls));
        SDL_FreeSurface(texels);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);

        // And a row with every alpha value, four times over, in groups of four and one by one.
        constexpr int kWidth = 256 * 4 + 3;
        SDL_Surface* row = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* ourRow = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 1, 32, c.pixelFormat);
        SDL_Surface* sdlRow = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 1, 32, c.pixelFormat);
        ASSERT_TRUE(row && ourRow && sdlRow);
        auto* texel = static_cast<std::uint32_t*>(row->pixels);
        for (int i = 0; i < kWidth; ++i) {
            texel[i] = (static_cast<std::uint32_t>(random()) & 0xffffffu) |
                       static_cast<std::uint32_t>((i * 5 / 4) % 256) << 24;
        }
        fillPixels(ourRow, random);
        std::memcpy(sdlRow->pixels, ourRow->pixels, static_cast<std::size_t>(kWidth) * 4);
        SDL_SetSurfaceBlendMode(row, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(row, c.tint.red, c.tint.green, c.tint.blue);
        SDL_SetSurfaceAlphaMod(row, c.tint.alpha);
        ASSERT_EQ(SDL_BlitSurface(row, nullptr, sdlRow, nullptr), 0);
        // From texel 0 in groups of four, then the last three one by one.
        for (const int first : {0, kWidth - 3}) {
            // The first call covers 1024 texels, which is 256 whole groups, and the second covers
            // texels 1024 to 1026. Together they touch each pixel exactly once; an overlap would
            // blend some pixels twice and no longer match SDL's single blit.
            const int count = first == 0 ? kWidth - 3 : 3;
            PixelBlender::blendTinted(imageOf(row), PixelBlender::Rect{first, 0, count, 1}, imageOf(ourRow),
                                      first, 0, PixelBlender::Rect{0, 0, kWidth, 1}, c.tint,
                                      ourRow->format->Amask != 0);
        }
        EXPECT_EQ(bytesOf(ourRow), bytesOf(sdlRow));
        SDL_FreeSurface(row);
        SDL_FreeSurface(ourRow);
        SDL_FreeSurface(sdlRow);
    }
}

TEST(PixelBlenderTest, StretchedCopiesBlendExactlyAsSdlsScaledBlitDoes)
{
    // One scaled copy: the texels of `from` are stretched or shrunk to fill `to`, each way by its
    // own factor.
    struct StretchCase
    {
        const char* name;
        std::uint32_t pixelFormat;
        SDL_Rect from;
        SDL_Rect to;
        PixelBlender::Tint tint;
    };
    const PixelBlender::Tint white;
    // The factors are mostly not whole numbers, such as 27 texels onto 35 pixels or 25 onto 13, so
    // the choice of texel for each pixel has to agree with SDL's rounding as well as the blend
    // itself.
    const StretchCase cases[] = {
        {"a bar stretched wider", SDL_PIXELFORMAT_RGB888, {0, 0, 27, 5}, {1, 2, 35, 5}, white},
        {"shrunk", SDL_PIXELFORMAT_RGB888, {2, 1, 25, 17}, {4, 3, 13, 9}, white},
        {"grown both ways, tinted",
         SDL_PIXELFORMAT_RGB888,
         {3, 3, 7, 5},
         {0, 0, 37, 23},
         {200, 255, 90, 255}},
        {"odd factors, faded, onto alpha",
         SDL_PIXELFORMAT_ARGB8888,
         {1, 2, 11, 13},
         {5, 1, 29, 17},
         {255, 255, 255, 120}},
    };
    std::mt19937 random(123);
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 29, 19, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, c.pixelFormat);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, c.pixelFormat);
        ASSERT_TRUE(texels && ours && sdls);
        fillTexels(texels, random);
        fillPixels(ours, random);
        std::memcpy(sdls->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * ours->h);
        SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(texels, c.tint.red, c.tint.green, c.tint.blue);
        SDL_SetSurfaceAlphaMod(texels, c.tint.alpha);
        SDL_Rect from = c.from;
        SDL_Rect to = c.to;
        // Unlike the plain blit, this one uses the width and height of `to`, and the ratio to
        // `from` sets the scale.
        ASSERT_EQ(SDL_BlitScaled(texels, &from, sdls, &to), 0);
        std::vector<std::uint32_t> sampled;
        // No clip is passed, and each case's target rectangle lies inside the 37 × 23 pixels. The
        // widest, 35 from pixel 1, ends at 36.
        PixelBlender::blendStretched(
            imageOf(texels), PixelBlender::Rect{c.from.x, c.from.y, c.from.w, c.from.h}, imageOf(ours),
            PixelBlender::Rect{c.to.x, c.to.y, c.to.w, c.to.h}, c.tint, ours->format->Amask != 0, sampled);
        EXPECT_EQ(bytesOf(ours), bytesOf(sdls));
        SDL_FreeSurface(texels);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

// The work is split in two: turn() makes a new picture of the turned texels and reports where it
// lies relative to the unturned copy's corner, then an ordinary blend puts that picture on the
// target. A mismatch can therefore come from either half, and the plain and tinted tests above
// help to tell which.
TEST(PixelBlenderTest, TurnedAndMirroredCopiesTakeTheTexelsSdlsSoftwareRendererTurns)
{
    // SDL_RenderCopyEx through SDL's own software renderer onto pixels in the window's order,
    // against the texels turned here and blended onto a copy of the same pixels.
    struct TurnCase
    {
        const char* name;
        double degrees;
        SDL_RendererFlip flip;
        SDL_Rect from;
        int x;
        int y;
        PixelBlender::Tint tint;
    };
    const PixelBlender::Tint white;
    // Odd and even sizes matter for the quarter turns. A 13 × 8 picture turned about its centre
    // (6.5, 4) covers 2.5 to 10.5 across, so its edges fall between pixels and the rounding must
    // match SDL's.
    const TurnCase cases[] = {
        {"mirrored", 0, SDL_FLIP_HORIZONTAL, {0, 0, 13, 9}, 5, 4, white},
        {"upside down", 0, SDL_FLIP_VERTICAL, {3, 2, 13, 9}, 5, 4, white},
        {"both mirrors",
         0,
         static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL),
         {3, 2, 13, 9},
         5,
         4,
         white},
        {"a quarter turn", 90, SDL_FLIP_NONE, {1, 1, 13, 8}, 9, 3, white},
        {"a quarter turn back", -90, SDL_FLIP_NONE, {1, 1, 12, 9}, 9, 3, white},
        {"three quarters, mirrored", 270, SDL_FLIP_HORIZONTAL, {0, 0, 11, 7}, 9, 3, white},
        {"a half turn", 180, SDL_FLIP_NONE, {0, 0, 11, 7}, 9, 3, white},
        {"a twelfth of a turn", 30, SDL_FLIP_NONE, {2, 3, 15, 11}, 10, 6, white},
        {"back an eighth, mirrored", -45, SDL_FLIP_HORIZONTAL, {2, 3, 15, 11}, 10, 6, white},
        {"an odd angle, past the top left", 123.4, SDL_FLIP_NONE, {0, 0, 20, 14}, -7, -5, white},
        {"a small angle, past the bottom right", 7, SDL_FLIP_VERTICAL, {0, 0, 20, 14}, 25, 15, white},
        {"turned and faded", 200, SDL_FLIP_NONE, {2, 3, 15, 11}, 10, 6, {255, 255, 255, 90}},
        {"turned and tinted", 62, SDL_FLIP_NONE, {2, 3, 15, 11}, 10, 6, {200, 30, 255, 255}},
    };
    std::mt19937 random(5);
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(sdls && ours && texels);
        fillTexels(texels, random);
        fillPixels(sdls, random);
        std::memcpy(ours->pixels, sdls->pixels, static_cast<std::size_t>(sdls->pitch) * sdls->h);
        // The renderer draws straight into the pixels of `sdls`, so the copy for `ours` has to be
        // made before it is used.
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_TRUE(software);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(software, texels);
        ASSERT_TRUE(texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Nearest sampling takes whole texels. A smoothing mode would mix neighbours and give
        // colours that no single texel has.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, c.tint.red, c.tint.green, c.tint.blue);
        SDL_SetTextureAlphaMod(texture, c.tint.alpha);
        // The target has the same size as the source rectangle, so the turn is tested without any
        // scaling.
        const SDL_FRect to{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.from.w),
                           static_cast<float>(c.from.h)};
        ASSERT_EQ(SDL_RenderCopyExF(software, texture, &c.from, &to, c.degrees, nullptr, c.flip), 0);
        // SDL queues render commands, so without the flush `sdls` could still hold its old pixels
        // when it is compared.
        SDL_RenderFlush(software);

        PixelBlender::Turn turn;
        turn.degrees = c.degrees;
        // Half the size is the centre SDL uses when it is given a null one, as in the call above.
        turn.centreX = to.w / 2.0f;
        turn.centreY = to.h / 2.0f;
        turn.mirrorX = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
        turn.mirrorY = (c.flip & SDL_FLIP_VERTICAL) != 0;
        std::vector<std::uint32_t> turned;
        std::vector<std::uint32_t> cropped;
        PixelBlender::Rect placed;
        PixelBlender::turn(imageOf(texels), PixelBlender::Rect{c.from.x, c.from.y, c.from.w, c.from.h}, turn,
                           turned, placed, cropped);
        // The turned texels are packed without padding, so a row takes the width times four bytes.
        const PixelBlender::Image picture{turned.data(), placed.width, placed.height, placed.width * 4};
        const PixelBlender::Rect all{0, 0, placed.width, placed.height};
        const PixelBlender::Rect clip{0, 0, ours->w, ours->h};
        // Hides the tint of the same name declared above the cases. Copies with no tint or fade
        // take the plain blend and the others the tinted one, so both are tried on turned
        // pictures.
        const bool white =
            c.tint.red == 255 && c.tint.green == 255 && c.tint.blue == 255 && c.tint.alpha == 255;
        if (white) {
            // `placed` is an offset from the unturned position, so it is added to the case's x and
            // y. The quarter turn of 13 × 8 starts further right and higher up than the unturned
            // copy.
            PixelBlender::blend(picture, all, imageOf(ours), c.x + placed.x, c.y + placed.y, clip);
        } else {
            PixelBlender::blendTinted(picture, all, imageOf(ours), c.x + placed.x, c.y + placed.y, clip,
                                      c.tint, false);
        }
        EXPECT_EQ(bytesOf(ours), bytesOf(sdls));

        // The texture belongs to the renderer and the renderer draws into `sdls`, so they are
        // released in that order, with the surface last.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(texels);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

#endif

// Needs only format descriptions and no surfaces, and compares nothing with SDL's blit, so it
// stands outside the x86 condition.
TEST(PixelBlenderTest, BlendsOnlyFormatsWithTheSameColourOrderAndAlphaOnTop)
{
    struct FormatCase
    {
        std::uint32_t texels;
        std::uint32_t pixels;
        bool blends;
    };
    // ARGB8888 onto RGB888 works because red, green and blue sit in the same bits of both and the
    // target merely ignores the top byte. RGBA8888 is refused although both sides agree, so a
    // matching order alone is not enough.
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
