#pragma once

#include <string>
#include <vector>

namespace engine {

/// Every asset name (picture, sheet, sound, file) that was asked for and not found since start.
/// Each name is logged once, as a warning, the first time it is reported; tests install a log
/// sink that turns such warnings into failures.
class MissingAssets
{
public:
    static void report(const std::string& name);
    static const std::vector<std::string>& names();
    static void clear();
};

} // namespace engine
