/*
 * Checks that parsing an argument list fills CommandLineOptions from both "--name value" and
 * "--name=value", and that a bad list is refused with a message.
 */
#include "engine/platform/CommandLineOptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CommandLineOptionsTest, ReadsEveryOptionInBothForms)
{
    CommandLineOptions options;
    std::string error;
    ASSERT_TRUE(
        CommandLineOptions::parse({"--headless", "--script", "run.txt", "--assets=overlay:build/assets",
                                   "--data-dir", "/tmp/data", "--lang=zh", "--seed", "4294967295"},
                                  options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "run.txt");
    // The value is split at the colon and the directories keep their order.
    EXPECT_EQ(options.assetDirectories, (std::vector<std::string>{"overlay", "build/assets"}));
    EXPECT_EQ(options.dataDirectory, "/tmp/data");
    EXPECT_EQ(options.language, Language::chinese);
    // The largest unsigned 32-bit number is accepted; one more is refused in the test below.
    EXPECT_EQ(options.seed, 4294967295u);

    ASSERT_TRUE(CommandLineOptions::parse({"--script=-", "--lang", "en"}, options, error));
    // The same object is parsed into again, so options absent from the second list must return to
    // their defaults instead of keeping the first list's values.
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.language, Language::english);
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.assetDirectories.empty());
}

TEST(CommandLineOptionsTest, RejectsBadInputWithAReason)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--speed"},       {"--script"},       {"--lang", "de"},
        {"--seed", "-1"},  {"--seed", "12x"},  {"--seed", "4294967296"},
        {"--assets", ":"}, {"--headless=yes"}, {"--data-dir="},
        {"stray"},
    };
    for (const auto& arguments : cases) {
        CommandLineOptions options;
        std::string error;
        EXPECT_FALSE(CommandLineOptions::parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

} // namespace
} // namespace engine
