#pragma once

#include <string>
#include <vector>

namespace engine {

/// Every asset name (picture, sheet, map, file) that was found but could not be read since start:
/// a picture that does not decode, a property list that does not parse. Each name is logged once,
/// as an error with the reason, the first time it is reported, so a file asked for every frame
/// does not flood the log; it is then not also listed as missing.
class BrokenAssets
{
public:
    static void report(const std::string& name, const std::string& reason);
    static bool contains(const std::string& name);
    static const std::vector<std::string>& names();
    static void clear();
};

} // namespace engine
