/*
 * Keeps one program-wide list of names in the order they were first reported. The report method
 * looks a name up before adding it, so a repeat is neither stored nor logged, and its new reason
 * is dropped; after a clear, the name is logged again.
 */
#include "engine/core/BrokenAssets.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& brokenNames()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace

void BrokenAssets::report(const std::string& name, const std::string& reason)
{
    if (contains(name)) {
        return;
    }
    brokenNames().push_back(name);
    ENGINE_LOG_ERROR("broken asset: %s (%s)", name.c_str(), reason.c_str());
}

bool BrokenAssets::contains(const std::string& name)
{
    const auto& names = brokenNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& BrokenAssets::names()
{
    return brokenNames();
}

void BrokenAssets::clear()
{
    brokenNames().clear();
}

} // namespace engine
