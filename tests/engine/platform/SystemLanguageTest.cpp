/*
 * Checks how a language is chosen from locale variables and from an option string. Detection is
 * given a lookup function backed by a map, so the environment the tests run in has no influence on
 * the result.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(SystemLanguageTest, TheFirstSetLocaleVariableDecides)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        Language expected;
    } cases[] = {
        {{}, Language::english},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::chinese},
        {{{"LANG", "zh_TW.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::english},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.UTF-8"}}, Language::chinese},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, Language::chinese},
        {{{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, Language::other},
        {{{"LANG", "C.UTF-8"}}, Language::english},
        {{{"LANG", "POSIX"}}, Language::english},
        {{{"LANGUAGE", "fr:zh"}}, Language::other},
    };
    for (const Case& c : cases) {
        // An unset name yields null, as getenv does, while LANGUAGE set to "" yields an empty
        // string. That row still expects LANG to decide, so an empty value counts as unset.
        const Language language = SystemLanguage::detect([&](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(language, c.expected) << (c.environment.empty() ? "empty" : c.environment.begin()->second);
    }
}

TEST(SystemLanguageTest, TheLangOptionTakesZhOrEn)
{
    // Starts as a value neither accepted option gives, so both successes must write it. The
    // refused "de" must leave english untouched.
    Language language = Language::other;
    EXPECT_TRUE(SystemLanguage::fromOption("zh", language));
    EXPECT_EQ(language, Language::chinese);
    EXPECT_TRUE(SystemLanguage::fromOption("en", language));
    EXPECT_EQ(language, Language::english);
    EXPECT_FALSE(SystemLanguage::fromOption("de", language));
    EXPECT_EQ(language, Language::english);
}

} // namespace
} // namespace engine
