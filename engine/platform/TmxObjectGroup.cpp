/*
 * Finds a group's objects by name, by linear search, and its custom properties as text or integer.
 */
#include "engine/platform/TmxObjectGroup.h"

#include <cmath>
#include <cstdlib>

namespace engine {

const TmxObject* TmxObjectGroup::objectNamed(const std::string& objectName) const
{
    for (const TmxObject& object : objects) {
        if (object.name == objectName) {
            return &object;
        }
    }
    return nullptr;
}

std::string TmxObjectGroup::property(const std::string& key) const
{
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

int TmxObjectGroup::intProperty(const std::string& key) const
{
    const std::string text = property(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Refuses text with no leading number, and values the cast to int could not hold; an absent
    // property is empty text and ends here too.
    if (end == text.c_str() || !std::isfinite(value) || std::fabs(value) > 2e9) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace engine
