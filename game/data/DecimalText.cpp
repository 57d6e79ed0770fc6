/*
 * Two ways to read an int: parseDecimalInt accepts anything and clamps, parseWholeInt rejects
 * whatever is not entirely a number in range. "12abc" is 12 for the first and false for the
 * second.
 */
#include "game/data/DecimalText.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>

namespace {

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int parseDecimalInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in long long and stop growing at the clamp, so a corrupt value never overflows.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Another digit can reach only about ten times the limit before it is cut back, far inside
        // long long.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

bool parseWholeInt(const std::string& word, int& value)
{
    if (word.empty()) {
        return false;
    }
    // strtol sets errno on overflow but never clears it, so an old error would reject a good word.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // A lone sign fails here too, since end then stays at the start of the word.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}
