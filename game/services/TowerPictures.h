#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// Picture names of a tower type. Every pattern's "%s" is the type's name prefix from the string
/// table; each "%d" takes the next number in order ("%s_%d_%d.png" with {2, 0} for level 2,
/// frame 0).
class TowerPictures
{
public:
    /// The type's name prefix; "" for an id the table does not know.
    static std::string prefix(int towerId);
    /// The same without a copy.
    static const char* prefixOf(int towerId);
    /// `pattern` with "%s" replaced by the prefix of `towerId` and each "%d" by the next number
    /// (a "%d" without a number left stays as written).
    static std::string name(std::string_view pattern, int towerId, std::initializer_list<int> numbers = {});
    /// The same with a given prefix.
    static std::string format(std::string_view pattern, std::string_view prefix,
                              std::initializer_list<int> numbers = {});
};
