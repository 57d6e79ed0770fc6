#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(plist["name"].asString(), "caf\xc3\xa9 & co");
    EXPECT_EQ(plist["count"].kind(), PropertyList::Kind::integer);
    EXPECT_EQ(plist["count"].asInteger(), -42);
    EXPECT_DOUBLE_EQ(plist["ratio"].asReal(), 0.75);
    EXPECT_TRUE(plist["on"].asBoolean());
    EXPECT_EQ(plist["off"].kind(), PropertyList::Kind::boolean);
    EXPECT_FALSE(plist["off"].asBoolean(true));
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
    EXPECT_TRUE(plist["a"][3].isNone());
    EXPECT_EQ(plist["missing"].asString("fallback"), "fallback");
    EXPECT_EQ(plist["missing"].asInteger(7), 7);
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
    for (const char* text : cases) {
        std::string error;
        EXPECT_TRUE(PropertyList::parse(text, &error).isNone()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
} // namespace engine
