/*
 * Turns the tokens of a stage file into numbers in two ways. value is strict and returns nothing
 * for text that is neither a symbol nor a whole decimal number, while readerValue always gives a
 * number. Both try the symbol table first.
 */
#include "tools/levelgen/StageNames.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace levelgen {

namespace {

// Several names share a number, such as etVeryFast and etWave, so a name cannot be recovered from
// its value. Matching is by exact spelling, so changing a name here means files that use it no
// longer match.
const std::pair<const char*, int> kSymbols[] = {
    {"emVerySlow", 70}, {"emSlow", 90},     {"emNormal", 120},   {"emFast", 160},   {"emSuper", 190},
    {"DC_EN", 16},      {"DC_ES", 25},      {"DC_SN", 50},       {"DC_SS", 100},    {"DC_BD", 80},
    {"DC_BC", 120},     {"DC_BB", 160},     {"DC_BA", 200},      {"DC_BS", 250},    {"etVerySlow", 32},
    {"etSlow", 16},     {"etNormal", 8},    {"etFast", 4},       {"etVeryFast", 2}, {"etWave", 2},
    {"etBWave", 1},     {"etBWaveBoss", 2}, {"etWaveSpecal", 3},
};

} // namespace

std::optional<int> StageNames::symbolValue(const std::string& token)
{
    for (const auto& [name, value] : kSymbols) {
        if (token == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> StageNames::decimalValue(const std::string& token)
{
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
        ++i;
    }
    // A sign alone is refused. At most nine digits are allowed, so the largest result, 999999999,
    // fits an int and atoi cannot overflow.
    if (i == token.size() || token.size() - i > 9) {
        return std::nullopt;
    }
    for (std::size_t j = i; j < token.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(token[j]))) {
            return std::nullopt;
        }
    }
    return std::atoi(token.c_str());
}

std::optional<int> StageNames::value(const std::string& token)
{
    if (auto v = symbolValue(token)) {
        return v;
    }
    return decimalValue(token);
}

int StageNames::readerValue(const std::string& token)
{
    if (auto v = symbolValue(token)) {
        return *v;
    }
    // Skips leading white space, takes one sign and stops at the first non-digit: " -12ab" gives
    // -12, where decimalValue returns nothing.
    std::size_t i = 0;
    while (i < token.size() && std::isspace(static_cast<unsigned char>(token[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
        negative = token[i] == '-';
        ++i;
    }
    long long v = 0;
    bool any = false;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) {
        any = true;
        if (v < 1000000000LL) {
            v = v * 10 + (token[i] - '0');
        }
        ++i;
    }
    if (!any) {
        return 0;
    }
    return static_cast<int>(negative ? -v : v);
}

} // namespace levelgen
