/*
 * Parses hex colour text two digits at a time, dividing each pair by 255, so "80" gives 128/255,
 * about 0.502.
 */
#include "tools/assetgen/Color.h"

#include <cstdlib>

Color Color::hex(const std::string& text)
{
    if (text.size() != 7 && text.size() != 9) {
        return {};
    }
    if (text[0] != '#') {
        return {};
    }
    auto channel = [&](int at) { return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0; };
    Color c{channel(1), channel(3), channel(5), 1.0};
    if (text.size() == 9) {
        c.a = channel(7);
    }
    return c;
}
