/*
 * Builds JSON values, writes them as text and reads text back, checking the exact output, lookups
 * by path and the refusal of malformed or too deeply nested input.
 */
#include "engine/platform/JsonValue.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonValueTest, DumpsStableTextAndParsesItBack)
{
    JsonValue value = JsonValue::object();
    value.set("scene", "Battle\"Scene\"\n");
    value.set("cash", 450.5f);
    // Stored as a float but expected back as 33.4, not as the longer decimal that the nearest
    // float widens to.
    value.set("x", 33.4f);
    value.set("time", 1.0 / 3.0);
    value.set("frame", std::uint64_t{120});
    value.set("negativeZero", -0.0f);
    value.set("none", nullptr);
    value.set("cells", JsonValue::array({0, 1, 2}));
    value.set("empty", JsonValue::object());
    value.set("cash", 451.0f); // an existing key keeps its place
    EXPECT_EQ(value.dump(),
              "{\"scene\": \"Battle\\\"Scene\\\"\\n\", \"cash\": 451, \"x\": 33.4, "
              "\"time\": 0.333333333333333, \"frame\": 120, \"negativeZero\": 0, \"none\": null, "
              "\"cells\": [0, 1, 2], \"empty\": {}}");
    // Parsing the pretty text and dumping it compactly ties both layouts to the same content and
    // key order.
    const std::optional<JsonValue> parsed = JsonValue::parse(value.dumpPretty());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), value.dump());
    EXPECT_EQ(parsed->at("/scene")->asString(), "Battle\"Scene\"\n");
    EXPECT_EQ(parsed->at("/cells/2")->asNumber(), 2);
    EXPECT_EQ(parsed->at("/cells/3"), nullptr);
    EXPECT_EQ(parsed->at("/cells/x"), nullptr);
    // The empty path names the root itself, hence the comparison of addresses.
    EXPECT_EQ(parsed->at(""), &*parsed);
}

TEST(JsonValueTest, RejectsBrokenText)
{
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"open", "[1] 2", "{\"a\":}"}) {
        EXPECT_FALSE(JsonValue::parse(text)) << text;
    }
    const std::optional<JsonValue> unicode = JsonValue::parse("\"\\u00e9\\u4e2d\"");
    ASSERT_TRUE(unicode);
    // The escapes come back as UTF-8: U+00E9 takes two bytes, c3 a9, and U+4E2D three, e4 b8 ad.
    EXPECT_EQ(unicode->asString(), "\xc3\xa9\xe4\xb8\xad");
}

TEST(JsonValueTest, NestingPastTheDepthLimitIsRejectedNotAStackOverflow)
{
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonValue::parse(nested(200)));
    // The unclosed run of braces below checks that objects count towards the limit as arrays do.
    EXPECT_FALSE(JsonValue::parse(nested(202)));
    EXPECT_FALSE(JsonValue::parse(nested(200000)));
    EXPECT_FALSE(JsonValue::parse(std::string(200000, '{')));
}

} // namespace
} // namespace engine
