#include "game/data/Base64.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase
{
    const char* text;
    std::string bytes;
};

} // namespace

TEST(Base64, EncodesWithPaddingToFourCharacters)
{
    EXPECT_EQ(base64_encode(""), "");
    EXPECT_EQ(base64_encode("3"), "Mw==");
    EXPECT_EQ(base64_encode("30"), "MzA=");
    EXPECT_EQ(base64_encode("-12"), "LTEy");
    const unsigned char high[] = {0xFB, 0xFF, 0x00};
    EXPECT_EQ(base64_encode(high, 3), "+/8A");
}

TEST(Base64, DecoderStopsAtPaddingOrTheFirstForeignCharacter)
{
    const DecodeCase cases[] = {
        {"MzA=", "30"},
        {"MzA", "30"},         // a final group of three characters gives two bytes
        {"Mw", "3"},           // two characters give one byte
        {"0", ""},             // a single leftover character gives nothing
        {"00", "\xD3"},        // how an absent loadout decodes
        {"MzA=LTEy", "30"},    // nothing after the first "="
        {"LTEy\nMzA=", "-12"}, // a line break ends the text
        {"LT*Ey", "-"},        // so does any character outside the alphabet
        {"+/8A", std::string("\xFB\xFF\x00", 3)},
        {"", ""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(base64_decode(c.text), c.bytes) << "text " << c.text;
    }
}

TEST(Base64, RoundTripsEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    for (std::size_t length = 0; length < 5; ++length) {
        const std::string part = all.substr(0, all.size() - length);
        EXPECT_EQ(base64_decode(base64_encode(part)), part);
    }
}
