#pragma once

#include <optional>
#include <string>

namespace levelgen {

/// The symbolic names a stage file may hold in place of numbers, and the reader's token rule.
class StageNames
{
public:
    /// The value of a symbolic name (exact, case-sensitive), or nothing.
    static std::optional<int> symbolValue(const std::string& token);
    /// The whole token as a decimal integer (optional sign), or nothing when it is not one.
    static std::optional<int> decimalValue(const std::string& token);
    /// A symbol or a decimal number; nothing for anything else.
    static std::optional<int> value(const std::string& token);
    /// The value the game's reader gives any token: a symbol, else the leading decimal digits, else 0.
    static int readerValue(const std::string& token);
};

} // namespace levelgen
