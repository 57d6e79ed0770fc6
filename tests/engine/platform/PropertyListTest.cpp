/*
 * Checks that property list text becomes a tree of typed values, and that broken text becomes a
 * none value with an error message. Lookups are tested on good trees, where a missing entry has to
 * give none again so that chains of lookups need no checks in between. The later tests guard the
 * limits: how deep containers may nest, and what asInteger does with numbers that don't fit 64
 * bits.
 */
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PropertyListTest, ReadsEveryValueKind)
{
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>caf&#233; &amp; co</string>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real>0.75</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string></string>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>Root</key><dict><key>tower_name_12</key><string>ufo</string></dict>
</dict>
</plist>)";
    std::string error;
    const PropertyList plist = PropertyList::parse(text, &error);
    ASSERT_TRUE(plist.isDictionary()) << error;
    // The character reference 233 is U+00E9, which takes two bytes in UTF-8, c3 a9; `&amp;`
    // becomes a plain ampersand.
    EXPECT_EQ(plist["name"].asString(), "caf\xc3\xa9 & co");
    EXPECT_EQ(plist["count"].kind(), PropertyList::Kind::integer);
    EXPECT_EQ(plist["count"].asInteger(), -42);
    EXPECT_DOUBLE_EQ(plist["ratio"].asReal(), 0.75);
    EXPECT_TRUE(plist["on"].asBoolean());
    EXPECT_EQ(plist["off"].kind(), PropertyList::Kind::boolean);
    // The fallback is true on purpose: only a stored false can give false here.
    EXPECT_FALSE(plist["off"].asBoolean(true));
    // An empty string is still a value of its own kind, not none.
    EXPECT_EQ(plist["empty"].kind(), PropertyList::Kind::string);
    EXPECT_EQ(plist["list"].size(), 3u);
    EXPECT_EQ(plist["list"][0].asInteger(), 1);
    EXPECT_EQ(plist["list"][1].asString(), "two");
    EXPECT_TRUE(plist["list"][2].isDictionary());
    EXPECT_EQ(plist["Root"]["tower_name_12"].asString(), "ufo");
}

TEST(PropertyListTest, MissingEntriesAreNoneAndConvertToFallbacks)
{
    const PropertyList plist =
        PropertyList::parse("<plist><dict><key>a</key><string>12.5x</string></dict></plist>");
    ASSERT_TRUE(plist.isDictionary());
    EXPECT_TRUE(plist["missing"].isNone());
    EXPECT_TRUE(plist["missing"]["deeper"].isNone());
    // Indexing a string as if it were an array gives none too, not an error.
    EXPECT_TRUE(plist["a"][3].isNone());
    EXPECT_EQ(plist["missing"].asString("fallback"), "fallback");
    EXPECT_EQ(plist["missing"].asInteger(7), 7);
    // The number at the front of "12.5x" is used: the fraction is dropped and the x ignored.
    EXPECT_EQ(plist["a"].asInteger(), 12);
    EXPECT_FALSE(plist.has("missing"));
}

TEST(PropertyListTest, BrokenTextGivesNoneWithAReason)
{
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><integer>abc</integer></plist>",
        "<plist><dict><key>a</key><unknown/></dict></plist>",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
    };
    // One bad part spoils the whole parse: the outer dictionary isn't returned with the entries
    // read so far.
    for (const char* text : cases) {
        std::string error;
        EXPECT_TRUE(PropertyList::parse(text, &error).isNone()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Repeats `open` and `close` `depth` times around `inner`: "<array>" and "</array>" at depth 2
// give two arrays, one in the other, inside a single plist element.
std::string nested(const char* open, const char* close, int depth, const char* inner = "")
{
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text + "</plist>";
}

TEST(PropertyListTest, NestingPastTheDepthLimitIsBrokenNotAStackOverflow)
{
    // The key is part of the opening text because a dictionary's value, here the next dictionary,
    // has to follow a key.
    const std::string dictOpen = "<dict><key>k</key>";
    struct Case
    {
        std::string text;
        bool parses;
    } cases[] = {
        {nested("<array>", "</array>", 64, "<integer>1</integer>"), true},
        {nested(dictOpen.c_str(), "</dict>", 64, "<true/>"), true},
        {nested("<array>", "</array>", 65, "<integer>1</integer>"), false},
        {nested(dictOpen.c_str(), "</dict>", 65, "<true/>"), false},
        // The file that once crashed the game.
        {nested("<array>", "</array>", 200000), false},
    };
    // The limit counts containers, not the value inside: 64 arrays around an integer still parse,
    // 65 don't.
    for (const Case& c : cases) {
        std::string error;
        const PropertyList value = PropertyList::parse(c.text, &error);
        // Prints the length, not the text: at 15 characters a level, the deepest case is 3,000,015
        // characters long.
        EXPECT_EQ(!value.isNone(), c.parses) << c.text.size();
        if (!c.parses) {
            EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
        }
    }
}

TEST(PropertyListTest, AsIntegerClampsRealsAndStringsOutsideTheRange)
{
    // kMax has no exact double: 9223372036854775807.0 rounds up to 2^63, one past the range, where
    // a plain cast would be undefined. So that case has to be clamped as 1e300 is.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case
    {
        PropertyList value;
        std::int64_t expected;
    } cases[] = {
        {PropertyList::makeReal(1e300), kMax},
        {PropertyList::makeReal(-1e300), kMin},
        {PropertyList::makeReal(9223372036854775807.0), kMax},
        {PropertyList::makeReal(-2.9), -2},
        {PropertyList::makeReal(std::numeric_limits<double>::infinity()), kMax},
        {PropertyList::makeReal(std::nan("")), 7},
        {PropertyList::makeString("1e999"), kMax},
        {PropertyList::makeString("-99999999999999999999999"), kMin},
        {PropertyList::makeString("nan"), 7},
        {PropertyList::makeString("42.9 apples"), 42},
    };
    for (const Case& c : cases) {
        // The fallback 7 is expected just for the two NaN cases, as a real and as text; infinities
        // and huge numbers clamp instead, and -2.9 is cut towards zero to -2.
        EXPECT_EQ(c.value.asInteger(7), c.expected) << c.value.asString();
    }
}

} // namespace
} // namespace engine
