/*
 * Looks up an object's fields and custom properties by key as text, with intProperty converting
 * that same text, so geometry and custom values are read alike.
 */
#include "engine/platform/TmxObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::string numberText(float value)
{
    char buffer[32];
    // Whole values print without exponent or fraction, 24 as "24"; the bound keeps the cast within
    // int.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    }
    return buffer;
}

} // namespace

std::string TmxObject::property(const std::string& key) const
{
    if (key == "x") {
        return numberText(x);
    }
    if (key == "y") {
        return numberText(y);
    }
    if (key == "width") {
        return numberText(width);
    }
    if (key == "height") {
        return numberText(height);
    }
    if (key == "name") {
        return name;
    }
    if (key == "type") {
        return type;
    }
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

int TmxObject::intProperty(const std::string& key) const
{
    const std::string text = property(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The limit lies just inside int's range, so the cast is defined. "-3.7" gives -3, and text
    // after a number is ignored.
    if (end == text.c_str() || !std::isfinite(value) || std::fabs(value) > 2e9) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace engine
