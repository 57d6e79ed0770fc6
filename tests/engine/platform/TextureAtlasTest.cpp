#include "engine/platform/TextureAtlas.h"

#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A software renderer on a surface of its own, for the length of a test.
struct Output
{
    Output()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Output()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

SDL_Surface* filled(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    return surface;
}

bool overlap(const TextureAtlas::Slot& a, const TextureAtlas::Slot& b)
{
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(TextureAtlasTest, PicturesGetRoomsOfTheirOwnAndFreedRoomIsUsedAgain)
{
    Output output;
    ASSERT_NE(output.renderer, nullptr);
    TextureAtlas atlas(output.renderer);
    // Sheet-like sizes, two to a shelf: the first four fill most of a page, so the next ones
    // open a second page (but for the tiny one, which fits beside them).
    static_assert(TextureAtlas::kPageWidth == 2048 && TextureAtlas::kPageHeight == 2048);
    const int sizes[][2] = {{1012, 980}, {1020, 946}, {994, 900}, {1016, 888},
                            {1016, 300}, {300, 200},  {1, 1},     {1022, 468}};
    std::vector<TextureAtlas::Slot> slots;
    for (const auto& size : sizes) {
        SDL_Surface* pixels = filled(size[0], size[1]);
        TextureAtlas::Slot slot;
        ASSERT_TRUE(atlas.place(pixels, slot)) << size[0] << "x" << size[1];
        SDL_FreeSurface(pixels);
        EXPECT_GE(slot.width, size[0] + TextureAtlas::kPadding);
        EXPECT_GE(slot.height, size[1] + TextureAtlas::kPadding);
        EXPECT_LE(slot.x + slot.width, TextureAtlas::kPageWidth);
        EXPECT_LE(slot.y + slot.height, TextureAtlas::kPageHeight);
        for (const TextureAtlas::Slot& other : slots) {
            EXPECT_FALSE(overlap(slot, other)) << size[0] << "x" << size[1];
        }
        slots.push_back(slot);
    }
    EXPECT_EQ(atlas.pageCount(), 2u);

    // Too big for a page, or not RGBA: refused, so the picture gets a texture of its own.
    for (const auto& size : {std::pair{2047, 10}, std::pair{10, 2047}, std::pair{966, 2320}}) {
        EXPECT_FALSE(TextureAtlas::fits(size.first, size.second));
        SDL_Surface* pixels = filled(size.first, size.second);
        TextureAtlas::Slot slot;
        EXPECT_FALSE(atlas.place(pixels, slot));
        SDL_FreeSurface(pixels);
    }
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    TextureAtlas::Slot refused;
    EXPECT_FALSE(atlas.place(rgb, refused));
    SDL_FreeSurface(rgb);

    // A released room takes the next picture that fits in it.
    const TextureAtlas::Slot freed = slots[5];
    atlas.release(freed);
    SDL_Surface* smaller = filled(280, 180);
    TextureAtlas::Slot reused;
    ASSERT_TRUE(atlas.place(smaller, reused));
    SDL_FreeSurface(smaller);
    EXPECT_EQ(reused.page, freed.page);
    EXPECT_EQ(reused.x, freed.x);
    EXPECT_EQ(reused.y, freed.y);

    // A page whose pictures are all gone is given back.
    std::size_t onSecondPage = 0;
    for (const TextureAtlas::Slot& slot : slots) {
        if (slot.page != slots[0].page) {
            atlas.release(slot);
            ++onSecondPage;
        }
    }
    EXPECT_GT(onSecondPage, 0u);
    EXPECT_EQ(atlas.pageCount(), 1u);
}

TEST(TextureAtlasTest, CoordinatesOnTexelEdgesStayOnTheEdgesInThePage)
{
    struct Case
    {
        float coordinate;
        int size;
        int offset;
    } cases[] = {{0.0f, 994, 0}, {1.0f, 994, 0},    {1.0f / 3.0f, 994, 1016}, {37.0f / 422.0f, 422, 370},
                 {0.5f, 7, 3},   {1.0f, 1012, 1030}};
    for (const Case& c : cases) {
        const float texel = c.coordinate * static_cast<float>(c.size);
        const float inPage =
            TextureAtlas::pageCoordinate(c.coordinate, c.size, c.offset, TextureAtlas::kPageWidth);
        const float back = inPage * static_cast<float>(TextureAtlas::kPageWidth);
        if (std::fabs(texel - std::round(texel)) < 1e-3f) {
            // Truncated, as SDL's software renderer does, it is that very texel.
            EXPECT_EQ(static_cast<int>(back), c.offset + static_cast<int>(std::lround(texel)))
                << c.coordinate << " of " << c.size;
        } else {
            EXPECT_NEAR(back, static_cast<float>(c.offset) + texel, 1e-3f)
                << c.coordinate << " of " << c.size;
        }
    }
}

// The bytes of a PNG file of 8 × 8 pixels of one colour.
std::vector<std::uint8_t> pngBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    RefPtr<SdlTexture> texture = SdlTexture::fromPixels(8, 8, rgba.data());
    const fs::path path =
        fs::temp_directory_path() / ("texture_atlas_test_" + std::to_string(getpid()) + ".png");
    std::vector<std::uint8_t> bytes;
    if (texture && IMG_SavePNG(texture->surface(), path.c_str()) == 0) {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fs::remove(path);
    return bytes;
}

TEST(TextureAtlasTest, SheetsInOnePageGoOutInOneCallAndTheFrameStaysTheSame)
{
    // Half-transparent pictures of two sheets, each overlapping the one before, so that without
    // pages every one of them is a call of its own.
    struct Quad
    {
        int texture;
        float x;
        float y;
    };
    const Quad quads[] = {{0, 0, 0}, {1, 4, 4}, {0, 8, 8}, {1, 12, 12}, {2, 30, 30}};
    auto draw = [&](bool sideBySide, int& calls, std::size_t& pages) {
        const std::vector<RefPtr<SdlTexture>> textures = {
            SdlTexture::fromEncoded(pngBytes(255, 0, 0, 128), "red.png"),
            SdlTexture::fromEncoded(pngBytes(0, 0, 255, 128), "blue.png"),
            // Pictures not read from a file (a text's) keep a texture of their own.
            SdlTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200).data())};
        Output output;
        std::vector<std::uint8_t> pixels;
        {
            SdlRenderer renderer(output.renderer, Size(64, 64), false);
            renderer.setPicturesSideBySide(sideBySide);
            renderer.beginFrame();
            for (const Quad& q : quads) {
                const Vertex corners[4] = {
                    {q.x, q.y, 0, 1}, {q.x + 8, q.y, 1, 1}, {q.x, q.y + 8, 0, 0}, {q.x + 8, q.y + 8, 1, 0}};
                const int indices[6] = {0, 1, 2, 2, 1, 3};
                renderer.drawTriangles(textures[static_cast<std::size_t>(q.texture)].get(), corners, 4,
                                       indices, 6);
            }
            renderer.captureNextFrame();
            renderer.endFrame();
            pixels = renderer.capturedPixels();
            calls = renderer.lastFrameBatchCount();
            pages = renderer.atlasPageCount();
        }
        return pixels;
    };
    int apartCalls = 0;
    int togetherCalls = 0;
    std::size_t apartPages = 0;
    std::size_t togetherPages = 0;
    const std::vector<std::uint8_t> apart = draw(false, apartCalls, apartPages);
    const std::vector<std::uint8_t> together = draw(true, togetherCalls, togetherPages);
    ASSERT_FALSE(apart.empty());
    EXPECT_EQ(apartCalls, 5);
    EXPECT_EQ(togetherCalls, 2);
    EXPECT_EQ(apartPages, 0u);
    EXPECT_EQ(togetherPages, 1u);
    EXPECT_EQ(together, apart);
}

} // namespace
} // namespace engine
