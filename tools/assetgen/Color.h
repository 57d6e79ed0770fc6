#pragma once

#include <string>

/// A colour with channels from 0 to 1.
struct Color
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    /// "#rrggbb" or "#rrggbbaa"; black for anything else.
    static Color hex(const std::string& text);
    static Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

    /// Mixes towards black (f 0..1).
    Color darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    /// Mixes towards white (f 0..1).
    Color lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    /// Linear mix: t = 0 gives this colour, t = 1 the other.
    Color mix(const Color& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};
