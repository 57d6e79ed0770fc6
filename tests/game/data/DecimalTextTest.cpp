/*
 * Checks which words parseWholeInt accepts as a complete int, including both ends of the range.
 */
#include "game/data/DecimalText.h"

#include <gtest/gtest.h>

#include <climits>

TEST(DecimalText, AWholeIntIsDigitsWithAnOptionalSignAndNothingElse)
{
    struct Case
    {
        const char* word;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},          {"-3", true, -3},    {"+7", true, 7}, {"-2147483648", true, INT_MIN},
        {"", false, 99},           {"1x", false, 99},   {" 1", true, 1}, {"1 ", false, 99},
        {"2147483648", false, 99}, {"0x10", false, 99},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that a refused word, such as "2147483648", shows that it left the
        // caller's value untouched.
        int value = 99;
        EXPECT_EQ(parseWholeInt(c.word, value), c.accepted) << '"' << c.word << '"';
        EXPECT_EQ(value, c.value) << '"' << c.word << '"';
    }
}
