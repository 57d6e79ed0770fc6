#pragma once

#include <initializer_list>
#include <string>

/// Picture names of a tower type. Every pattern's "%s" is the type's name prefix from the string
/// table; each "%d" takes the next number in order ("%s_%d_%d.png" with {2, 0} for level 2,
/// frame 0).
class TowerPictures
{
public:
    /// The type's name prefix; "" for an id the table does not know.
    static std::string prefix(int towerId);
    /// `pattern` with "%s" replaced by the prefix of `towerId` and each "%d" by the next number
    /// (a "%d" without a number left stays as written).
    static std::string name(const std::string& pattern, int towerId, std::initializer_list<int> numbers = {});
    /// The same with a given prefix.
    static std::string format(const std::string& pattern, const std::string& prefix,
                              std::initializer_list<int> numbers = {});
};
