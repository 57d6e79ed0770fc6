#pragma once

#include <map>
#include <string>

namespace engine {

/// One object of a TMX object group. Coordinates are map pixels with y measured from the bottom
/// of the map to the bottom edge of the object (the file measures from the top to its top edge).
struct TmxObject
{
    std::string name;
    std::string type;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::map<std::string, std::string> properties;

    /// A custom property, or one of "name", "type", "x", "y", "width", "height" (the geometry
    /// wins over a custom property of the same name). Empty when absent.
    std::string property(const std::string& key) const;
    /// The property read as an integer (decimal, truncated towards zero); 0 when absent or not a
    /// number.
    int intProperty(const std::string& key) const;
};

} // namespace engine
