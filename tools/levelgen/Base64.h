#pragma once

#include <string>

namespace levelgen {

/// Standard-alphabet Base64 without line breaks; "=" padding only at the very end.
class Base64
{
public:
    static std::string encode(const std::string& bytes);
    /// Decodes up to the first character outside the alphabet, as the game's reader does.
    static std::string decode(const std::string& text);
};

} // namespace levelgen
