/*
 * Collects the names of assets that were not found in one shared list, in order of first report.
 */
#include "engine/core/MissingAssets.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& missingNames()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace

void MissingAssets::report(const std::string& name)
{
    auto& names = missingNames();
    // A known name is not logged again until clear() empties the list.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        return;
    }
    names.push_back(name);
    ENGINE_LOG_WARNING("missing asset: %s", name.c_str());
}

const std::vector<std::string>& MissingAssets::names()
{
    return missingNames();
}

void MissingAssets::clear()
{
    missingNames().clear();
}

} // namespace engine
