/*
 * Checks how pictures made from raw pixels or from encoded PNG bytes are decoded, uploaded to
 * SDL's software renderer and given places in an atlas page. The PNG data is made at run time by
 * saving a texture to a temporary file and reading it back. A picture made from such bytes knows
 * its size at once but gets its pixels later, through surface(), textureFor() or decodeTogether().
 * The fixture clears the shared list of broken assets and collects warnings, so a test can tell
 * when a failure is reported. Tests that upload through textureFor() call forgetRenderer() before
 * SDL destroys the renderer.
 */
#include "engine/platform/SdlTexture.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/TextureAtlas.h"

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

// The bytes of a PNG file of `width` × `height` pixels, all of `rgba`.
std::vector<std::uint8_t> pngBytes(int width, int height, std::uint32_t rgba)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // The highest byte goes first: 0x336699ff is stored as 33 66 99 ff, the red, green, blue,
        // alpha order that pixelAt puts back together.
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                       static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)});
    }
    RefPtr<SdlTexture> texture = SdlTexture::fromPixels(width, height, pixels.data());
    // The process id keeps test processes running side by side from overwriting each other's file.
    // Calls within one process share the path, which works because each removes its file before
    // returning.
    const fs::path path =
        fs::temp_directory_path() / ("sdl_texture_test_" + std::to_string(getpid()) + ".png");
    std::vector<std::uint8_t> bytes;
    // A failed save leaves `bytes` empty, so a caller sees the failure as an empty result. The
    // stream is closed at the end of this block, before the file is removed.
    if (texture && IMG_SavePNG(texture->surface(), path.c_str()) == 0) {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fs::remove(path);
    return bytes;
}

// Packs one texel with red in the highest byte and alpha in the lowest, so it compares directly
// with the constants given to pngBytes. It reads four bytes in memory order, so the surface must
// hold 4-byte RGBA texels and (x, y) must lie inside it. Rows are stepped by `pitch`, since SDL
// may pad a row beyond width * 4 bytes.
std::uint32_t pixelAt(SDL_Surface* surface, int x, int y)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Gives each test an empty list of broken assets and a log sink that keeps the messages of
// warnings and worse. Both are process-wide state, so TearDown puts the old sink back and clears
// the list again for whichever test runs next.
class SdlTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrokenAssets::clear();
        // The sink captures `this`, so it must be replaced before the fixture object is destroyed.
        // Messages below warning level are dropped, which lets a test read an empty m_problems as
        // "nothing went wrong".
        m_previousSink = Log::setSink([this](LogLevel level, const char*, int, const std::string& message) {
            if (level >= LogLevel::warning) {
                m_problems.push_back(message);
            }
        });
    }
    void TearDown() override
    {
        Log::setSink(m_previousSink);
        BrokenAssets::clear();
    }

    Log::Sink m_previousSink;
    // Messages in the order they were logged, so the first entry is the first problem a test
    // caused.
    std::vector<std::string> m_problems;
};

TEST_F(SdlTextureTest, APngKeepsItsHeaderSizeAndDecodesWhenFirstDrawn)
{
    // Width and height differ, so a mix-up of the two would show in the size checks below.
    std::vector<std::uint8_t> bytes = pngBytes(24, 10, 0x336699ff);
    ASSERT_FALSE(bytes.empty());
    RefPtr<SdlTexture> texture = SdlTexture::fromEncoded(bytes, "sheet.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelWidth(), 24);
    EXPECT_EQ(texture->pixelHeight(), 10);
    // The size above came from the encoded data alone: no pixels have been decoded yet.
    EXPECT_FALSE(texture->hasPixels());

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // Both renderers draw to the same surface. What matters is that they are two separate
    // renderers, since an SDL texture belongs to the renderer that made it and the second one
    // needs its own upload.
    SDL_Renderer* first = SDL_CreateSoftwareRenderer(target);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(first && second);
    // The window drops its copy once uploaded; another renderer decodes the kept bytes again.
    EXPECT_NE(texture->textureFor(first, true), nullptr);
    EXPECT_FALSE(texture->hasPixels());
    // Without the second argument the decoded pixels stay in memory after the upload, so the
    // surface can be read below.
    EXPECT_NE(texture->textureFor(second), nullptr);
    ASSERT_TRUE(texture->hasPixels());
    // (23, 9) is the last texel of a 24 × 10 picture, so a wrong row length or a decode that
    // stopped early would show here.
    EXPECT_EQ(pixelAt(texture->surface(), 23, 9), 0x336699ffu);
    // The texture object outlives both renderers, so what it holds for each is let go while that
    // renderer still exists. SDL destroys a renderer's textures along with it.
    SdlTexture::forgetRenderer(first);
    SdlTexture::forgetRenderer(second);
    SDL_DestroyRenderer(first);
    SDL_DestroyRenderer(second);
    SDL_FreeSurface(target);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(SdlTextureTest, BrokenPicturesAreRefusedOrShowTransparentOnce)
{
    // Data broken past a sound header: the size holds, the pixels are blank, the name is reported
    // as broken once.
    std::vector<std::uint8_t> bytes = pngBytes(6, 4, 0xff0000ff);
    const std::string text(bytes.begin(), bytes.end());
    // The search runs over a string copy because the bytes may contain zeros; a string built from
    // a pair of iterators keeps them.
    const std::size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // `idat` points at the four letters of the chunk type, and the zlib stream after them opens
    // with a two-byte header, so + 6 is the first byte of the compressed data itself. The image
    // header comes earlier in the file and stays whole.
    bytes[idat + 6] ^= 0xff; // inside the compressed pixels
    RefPtr<SdlTexture> broken = SdlTexture::fromEncoded(bytes, "broken.png");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->pixelWidth(), 6);
    // The first call to surface() attempts the decode. It still returns a surface of the size in
    // the header, so drawing code needs no special case for a broken picture.
    SDL_Surface* pixels = broken->surface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 6);
    EXPECT_EQ(pixels->h, 4);
    EXPECT_EQ(pixelAt(pixels, 5, 3), 0u);
    EXPECT_EQ(BrokenAssets::names(), std::vector<std::string>{"broken.png"});
    ASSERT_FALSE(m_problems.empty());
    EXPECT_NE(m_problems[0].find("broken.png (picture does not decode"), std::string::npos) << m_problems[0];
    const std::size_t logged = m_problems.size();
    // A second call returns the same surface and logs nothing more, so a broken picture drawn each
    // frame does not fill the log.
    EXPECT_EQ(broken->surface(), pixels);
    EXPECT_EQ(m_problems.size(), logged);

    // Not a picture at all, or a header cut short: refused at once, with the decoder's reason.
    const std::vector<std::uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type and 4
    // of width. Twenty bytes therefore end just before the height, and no size can be read.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
    for (const std::vector<std::uint8_t>& refused : {hello, cut}) {
        std::string error;
        EXPECT_FALSE(SdlTexture::fromEncoded(refused, "refused.png", &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SdlTextureTest, PicturesDecodedTogetherMatchOneByOneAndBrokenOnesAreLeftToReport)
{
    std::vector<std::uint8_t> broken = pngBytes(6, 4, 0xff0000ff);
    const std::size_t idat = std::string(broken.begin(), broken.end()).find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The same damage as in the test above: the header still reads, but the compressed data does
    // not.
    broken[idat + 6] ^= 0xff;
    RefPtr<SdlTexture> red = SdlTexture::fromEncoded(pngBytes(24, 10, 0xff000080), "red.png");
    RefPtr<SdlTexture> blue = SdlTexture::fromEncoded(pngBytes(7, 30, 0x0000ffff), "blue.png");
    RefPtr<SdlTexture> bad = SdlTexture::fromEncoded(broken, "broken.png");
    // Sixteen bytes make 2 × 2 texels of four bytes. This picture has its pixels from the start,
    // so there is nothing to decode for it.
    RefPtr<SdlTexture> plain = SdlTexture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 9).data());
    ASSERT_TRUE(red && blue && bad && plain);

    // The list mixes in awkward entries on purpose: one picture that already has pixels, one named
    // twice and a null pointer. The call has to cope with them and still decode red and blue.
    SdlTexture::decodeTogether({red.get(), blue.get(), bad.get(), plain.get(), red.get(), nullptr});
    EXPECT_TRUE(red->hasPixels());
    EXPECT_TRUE(blue->hasPixels());
    EXPECT_EQ(pixelAt(red->surface(), 23, 9), 0xff000080u);
    EXPECT_EQ(pixelAt(blue->surface(), 6, 29), 0x0000ffffu);
    // Nothing is reported from the threads; the broken one is reported when it is first drawn.
    EXPECT_FALSE(bad->hasPixels());
    EXPECT_TRUE(BrokenAssets::names().empty());
    // Asking for the surface is what triggers the report; until then the list of broken names was
    // empty.
    ASSERT_NE(bad->surface(), nullptr);
    EXPECT_EQ(BrokenAssets::names(), std::vector<std::string>{"broken.png"});
}

// Pictures given places in a page before they are decoded keep those places whatever order they
// are then decoded and uploaded in: the same places as one after another in the order of
// reserving. Each picture decoded together is handed on once, and `meanwhile` runs once.
TEST_F(SdlTextureTest, ReservedPlacesInAPageDoNotDependOnTheOrderOfDecoding)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // The colours and sizes are matched by index. The three sizes differ so that packing them in
    // another order could give other places.
    const std::uint32_t colours[] = {0xff000080, 0x00ff00ff, 0x0000ffff};
    const int sizes[][2] = {{30, 20}, {12, 40}, {9, 9}};
    // Makes fresh, undecoded textures on each call, so the second round starts without any place
    // from the first.
    auto textures = [&] {
        std::vector<RefPtr<SdlTexture>> made;
        for (int i = 0; i < 3; ++i) {
            made.push_back(SdlTexture::fromEncoded(pngBytes(sizes[i][0], sizes[i][1], colours[i]),
                                                   "p" + std::to_string(i)));
        }
        return made;
    };
    std::vector<std::pair<int, int>> expected;
    {
        TextureAtlas atlas(renderer);
        // The reference round: each picture is decoded and placed in turn, 0, 1, 2, and its corner
        // is recorded.
        for (const RefPtr<SdlTexture>& texture : textures()) {
            SdlTexture::Placement placement;
            ASSERT_TRUE(texture->placementFor(renderer, true, &atlas, 0, placement));
            expected.emplace_back(placement.x, placement.y);
        }
        SdlTexture::forgetRenderer(renderer);
    }
    {
        TextureAtlas atlas(renderer);
        std::vector<RefPtr<SdlTexture>> reserved = textures();
        std::vector<SdlTexture*> handed;
        int meanwhile = 0;
        // The pictures are passed as 2, 0, 1, but the `meanwhile` callback reserves them as 0, 1,
        // 2. If places followed the order of decoding, they would differ from the expected ones.
        SdlTexture::decodeTogether(
            {reserved[2].get(), reserved[0].get(), reserved[1].get()},
            [&](SdlTexture* texture) { handed.push_back(texture); },
            [&] {
                ++meanwhile;
                for (const RefPtr<SdlTexture>& texture : reserved) {
                    texture->reservePlace(renderer, &atlas);
                }
            });
        EXPECT_EQ(meanwhile, 1);
        ASSERT_EQ(handed.size(), 3u);
        // Uploading in reverse gives a third order, which must not move the reserved places
        // either.
        for (int i = 2; i >= 0; --i) {
            SdlTexture::Placement placement;
            ASSERT_TRUE(
                reserved[static_cast<std::size_t>(i)]->placementFor(renderer, false, &atlas, 0, placement));
            EXPECT_EQ(std::make_pair(placement.x, placement.y), expected[static_cast<std::size_t>(i)]) << i;
            // The width reported is that of the whole page, not of the picture, which shows that
            // the placement lies in an atlas page.
            EXPECT_EQ(placement.textureWidth, TextureAtlas::kPageWidth);
        }
        EXPECT_EQ(atlas.pageCount(), 1u);
        // A place kept for a picture that goes away is given back with it.
        RefPtr<SdlTexture> unused = SdlTexture::fromEncoded(pngBytes(4, 4, 0xffffffff), "unused");
        unused->reservePlace(renderer, &atlas);
        // Dropping the three drawn pictures leaves the page alive, because `unused` still holds
        // its place there. When that goes too, the page count falls to zero.
        reserved.clear();
        EXPECT_EQ(atlas.pageCount(), 1u);
        unused = nullptr;
        EXPECT_EQ(atlas.pageCount(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(SdlTextureTest, VisibleBoundsFindTheTexelsThatAreNotFullyTransparent)
{
    // 8 × 6 texels, transparent but for a faint one at (2, 1) and an opaque one at (5, 3).
    std::vector<std::uint8_t> rgba(8 * 6 * 4, 0);
    // Only the alpha byte is set: (1 * 8 + 2) * 4 + 3 = 43 is the alpha of texel (2, 1). An alpha
    // of 1 out of 255 must already count as visible.
    rgba[(1 * 8 + 2) * 4 + 3] = 1;
    rgba[(3 * 8 + 5) * 4 + 3] = 255;
    const std::vector<std::uint8_t> bytes = [&] {
        RefPtr<SdlTexture> source = SdlTexture::fromPixels(8, 6, rgba.data());
        const fs::path path =
            fs::temp_directory_path() / ("sdl_texture_bounds_" + std::to_string(getpid()) + ".png");
        std::vector<std::uint8_t> out;
        if (IMG_SavePNG(source->surface(), path.c_str()) == 0) {
            std::ifstream file(path, std::ios::binary);
            out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        fs::remove(path);
        return out;
    }();
    RefPtr<SdlTexture> inMemory = SdlTexture::fromPixels(8, 6, rgba.data());
    RefPtr<SdlTexture> uploaded = SdlTexture::fromEncoded(bytes, "bounds.png");
    ASSERT_TRUE(inMemory && uploaded);
    SdlTexture::TexelRect bounds;
    // Before its pixels were ever decoded, nothing is known.
    EXPECT_FALSE(uploaded->visibleBounds({0, 0, 8, 6}, bounds));
    // The window drops the pixels once uploaded and keeps only which texels are visible.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* window = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(uploaded->textureFor(window, true), nullptr);
    EXPECT_FALSE(uploaded->hasPixels());

    struct Case
    {
        SdlTexture::TexelRect rect;
        bool known;
        SdlTexture::TexelRect bounds;
    } cases[] = {
        {{0, 0, 8, 6}, true, {2, 1, 4, 3}}, {{3, 0, 5, 6}, true, {2, 3, 1, 1}},
        {{2, 1, 1, 1}, true, {0, 0, 1, 1}}, {{0, 4, 8, 2}, true, {0, 0, 0, 0}},
        {{6, 0, 4, 6}, false, {}},          {{-1, 0, 2, 2}, false, {}},
    };
    // The picture with pixels in memory and the one that dropped them must give the same answers.
    for (SdlTexture* texture : {inMemory.get(), uploaded.get()}) {
        for (const Case& c : cases) {
            SdlTexture::TexelRect found;
            EXPECT_EQ(texture->visibleBounds(c.rect, found), c.known) << c.rect.x << "," << c.rect.y;
            if (c.known) {
                EXPECT_EQ(found.x, c.bounds.x);
                EXPECT_EQ(found.y, c.bounds.y);
                EXPECT_EQ(found.width, c.bounds.width);
                EXPECT_EQ(found.height, c.bounds.height);
            }
        }
    }
    SdlTexture::forgetRenderer(window);
    SDL_DestroyRenderer(window);
    SDL_FreeSurface(target);
}

TEST_F(SdlTextureTest, APictureUploadedInTheOutputsColourOrderShowsItsOwnColours)
{
    // Red, green, blue and half-transparent white texels, drawn on an output of the X window's
    // order (blue in the lowest byte) from a texture in that order; once kept in memory, once
    // decoded from a file and dropped after the upload.
    const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<std::uint8_t> png;
    {
        const RefPtr<SdlTexture> source = SdlTexture::fromPixels(2, 2, rgba);
        ASSERT_TRUE(source);
        const fs::path path =
            fs::temp_directory_path() / ("sdl_texture_order_" + std::to_string(getpid()) + ".png");
        ASSERT_EQ(IMG_SavePNG(source->surface(), path.c_str()), 0);
        std::ifstream file(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        fs::remove(path);
    }
    const RefPtr<SdlTexture> pictures[2] = {SdlTexture::fromPixels(2, 2, rgba),
                                            SdlTexture::fromEncoded(png, "order.png")};
    for (int i = 0; i < 2; ++i) {
        const RefPtr<SdlTexture>& picture = pictures[i];
        ASSERT_TRUE(picture) << i;
        // This format has 32 bits per pixel with an unused top byte, so one pixel can be read as
        // one 32-bit integer.
        SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(software, nullptr);
        // Opaque black under the picture makes the blended value of the half-transparent texel
        // easy to predict.
        SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
        SDL_RenderClear(software);
        SDL_Texture* texture = picture->textureFor(software, true, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(texture, nullptr) << i;
        SDL_RenderCopy(software, texture, nullptr, nullptr);
        SDL_RenderPresent(software);
        // The mask removes the unused top byte, leaving 0xRRGGBB to compare.
        auto at = [&](int x, int y) {
            return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(output->pixels) +
                                                           y * output->pitch + x * 4) &
                   0xffffffu;
        };
        EXPECT_EQ(at(0, 0), 0xff0000u) << i;
        EXPECT_EQ(at(1, 0), 0x00ff00u) << i;
        EXPECT_EQ(at(0, 1), 0x0000ffu) << i;
        // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel; the tolerance
        // allows for rounding in the blend.
        EXPECT_NEAR(static_cast<double>(at(1, 1) & 0xffu), 128, 2) << i;
        // Pixels that stay in memory keep their own order.
        if (i == 0) {
            ASSERT_TRUE(picture->hasPixels());
            EXPECT_EQ(pixelAt(picture->surface(), 0, 0), 0xff0000ffu);
            EXPECT_EQ(pixelAt(picture->surface(), 0, 1), 0x0000ffffu);
        } else {
            EXPECT_FALSE(picture->hasPixels());
        }
        SdlTexture::forgetRenderer(software);
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(output);
    }
}

} // namespace
} // namespace engine
