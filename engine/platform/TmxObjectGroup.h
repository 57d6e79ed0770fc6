#pragma once

#include "engine/platform/TmxObject.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// A named object group of a TMX map with its own properties and its objects in file order.
struct TmxObjectGroup
{
    std::string name;
    std::map<std::string, std::string> properties;
    std::vector<TmxObject> objects;

    /// The first object with this name, or null.
    const TmxObject* objectNamed(const std::string& objectName) const;
    /// A group property; empty when absent.
    std::string property(const std::string& key) const;
    /// A group property as an integer; 0 when absent or not a number.
    int intProperty(const std::string& key) const;
};

} // namespace engine
