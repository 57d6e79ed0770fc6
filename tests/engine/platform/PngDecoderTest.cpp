/*
 * Checks PNG decoding by building small files in memory and comparing the result with known pixels
 * or an expected failure. One real picture is written by SDL_image and read back from disk;
 * damaged files are made from it by cutting it, flipping a byte or inserting a chunk, and
 * oversized ones are put together from a bare header. The same bytes go through PngDecoder and
 * SdlTexture, so both have to accept or refuse them alike. Decoding into rows the caller owns is
 * tested apart, with a pitch wider than the picture.
 */
#include "engine/platform/PngDecoder.h"

#include "engine/platform/SdlTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 5 × 3 RGBA picture with a different colour in every pixel, as SDL_image writes it.
Bytes smallPng(std::vector<std::uint8_t>* pixels = nullptr)
{
    // Alpha runs from 128 to 142, never fully opaque, so colours premultiplied on the way would
    // come back as other bytes. Red peaks at 14 * 16 = 224 and fits a byte without wrapping.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 15; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(128 + i)});
    }
    if (pixels) {
        *pixels = rgba;
    }
    RefPtr<SdlTexture> texture = SdlTexture::fromPixels(5, 3, rgba.data());
    // Tests run side by side in processes of their own: each writes its own file.
    const std::string path =
        ::testing::TempDir() + "png_decoder_small_" + std::to_string(::getpid()) + ".png";
    EXPECT_EQ(IMG_SavePNG(texture->surface(), path.c_str()), 0);
    FILE* file = std::fopen(path.c_str(), "rb");
    Bytes bytes;
    // An int rather than a char: fgetc returns EOF outside 0 to 255, so a 0xff byte in the file
    // doesn't end the loop early.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    std::fclose(file);
    std::remove(path.c_str());
    return bytes;
}

void putU32(Bytes& out, std::uint32_t value)
{
    // Highest byte first, the order PNG uses for lengths, sizes and checksums: 5 becomes 0, 0, 0,
    // 5.
    out.insert(out.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                           static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

Bytes chunk(const char* type, const Bytes& data)
{
    Bytes out;
    // The length counts the data alone, while the checksum covers type and data together, hence
    // the separate `typed` buffer. `type` must hold at least four characters.
    putU32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    return out;
}

// The signature and IHDR (33 bytes) of `png`, then `middle`, then the rest of it.
Bytes withChunkAfterHeader(const Bytes& png, const Bytes& middle)
{
    // 33 is 8 bytes of signature, then IHDR's 4 of length, 4 of type, 13 of data and 4 of
    // checksum. A shorter `png` would put these iterators out of range.
    Bytes out(png.begin(), png.begin() + 33);
    out.insert(out.end(), middle.begin(), middle.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

Bytes headerOnly(std::uint32_t width, std::uint32_t height)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putU32(header, width);
    putU32(header, height);
    // 8 bits a channel, colour type 6 (RGBA), then compression, filter and no interlacing. With
    // the two sizes these make up IHDR's 13 bytes.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    const Bytes ihdr = chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    return out;
}

TEST(PngDecoderTest, DecodesAPictureToStraightRgbaRows)
{
    std::vector<std::uint8_t> pixels;
    const Bytes png = smallPng(&pixels);
    PngDecoder::Image image;
    std::string error;
    ASSERT_TRUE(PngDecoder::decode(png.data(), png.size(), image, &error)) << error;
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.rgba, pixels);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PngDecoder::readSize(png.data(), png.size(), width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    RefPtr<SdlTexture> texture = SdlTexture::decode(png.data(), png.size(), &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->pixelWidth(), 5);
}

TEST(PngDecoderTest, DamagedAndOversizedFilesFailOnceAndQuickly)
{
    const Bytes png = smallPng();
    const Bytes text = chunk("tEXt", Bytes(200, 'a'));
    const Bytes withText = withChunkAfterHeader(png, text);
    Bytes badCrc = withText;
    // Past the 33 bytes of header and the 8 of the chunk's length and type, this is byte 100 of
    // the 200 letters.
    badCrc[33 + 8 + 100] ^= 0xff; // inside the text, so its checksum no longer matches
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* reason; // part of the error
    } cases[] = {
        // The file that once hung the game: cut in the middle of a text chunk.
        {"cut inside a tEXt chunk", Bytes(withText.begin(), withText.begin() + 33 + 8 + 90), "ends early"},
        {"cut inside the pixels", Bytes(png.begin(), png.end() - 20), ""},
        {"damaged text chunk", badCrc, "CRC"},
        {"wider than the bound", headerOnly(PngDecoder::kMaxSide + 1, 4), "IHDR"},
        {"taller than the bound", headerOnly(4, 100000), "IHDR"},
        {"header without pixels", headerOnly(64, 64), ""},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "not a PNG"},
        {"empty", Bytes{}, "not a PNG"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        PngDecoder::Image image;
        std::string error;
        EXPECT_FALSE(PngDecoder::decode(c.bytes.data(), c.bytes.size(), image, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A failure must leave no half-decoded rows behind, even when the file breaks off among
        // its pixels.
        EXPECT_TRUE(image.rgba.empty()) << c.what;
        EXPECT_FALSE(SdlTexture::decode(c.bytes.data(), c.bytes.size())) << c.what;
        // The two decodes share this limit, so a loop that waits for more data at the end of a
        // file shows up as a failure if it ever returns.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
    }
    // A whole text chunk is fine.
    PngDecoder::Image image;
    EXPECT_TRUE(PngDecoder::decode(withText.data(), withText.size(), image));
}

TEST(PngDecoderTest, DecodesIntoRowsOfTheCallersOwnOnlyAtTheExpectedSize)
{
    std::vector<std::uint8_t> expected;
    const Bytes png = smallPng(&expected);
    // Rows of 24 bytes with 4 to spare: the spare bytes stay untouched.
    std::vector<std::uint8_t> rows(3 * 24, 0xee);
    ASSERT_TRUE(PngDecoder::decodeInto(png.data(), png.size(), 5, 3, rows.data(), 24));
    for (int row = 0; row < 3; ++row) {
        // Expected rows are packed at 5 * 4 = 20 bytes and the output rows lie 24 apart, so row 2
        // compares bytes from 40 with bytes from 48.
        EXPECT_TRUE(std::equal(expected.begin() + row * 20, expected.begin() + row * 20 + 20,
                               rows.begin() + row * 24));
        EXPECT_EQ(rows[static_cast<std::size_t>(row) * 24 + 20], 0xee);
    }
    struct Case
    {
        int width;
        int height;
        std::size_t pitch;
    } refused[] = {{4, 3, 24}, {5, 4, 24}, {5, 3, 16}};
    // The picture is 5 × 3: the first two cases ask for a wrong width and a wrong height, the
    // third has the right size but a pitch of 16, less than the 20 bytes of a row.
    for (const Case& c : refused) {
        std::string error;
        EXPECT_FALSE(
            PngDecoder::decodeInto(png.data(), png.size(), c.width, c.height, rows.data(), c.pitch, &error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace engine
