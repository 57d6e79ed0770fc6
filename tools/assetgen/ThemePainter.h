#pragma once

#include "tools/assetgen/Canvas.h"

#include <string>

/// A theme's colours (from assets-src/themes.txt).
struct ThemePalette
{
    int theme = 0;
    Color ground, ground2, path, pathEdge, prop, prop2, sky, sky2;
};

/// Draws the eight themes' ground, scenery, paths, map objects and backgrounds.
namespace themepaint {

/// Ground tile variant 0..7 (opaque, tiles seamlessly).
void ground(Canvas& c, const ThemePalette& p, int variant);
/// Scenery prop 0..7 on a transparent tile.
void prop(Canvas& c, const ThemePalette& p, int index);
/// Path tile for a connection mask (north 1, east 2, south 4, west 8) on a transparent tile.
void path(Canvas& c, const ThemePalette& p, int mask);
/// Destructible map object 1..12 filling the canvas.
void object(Canvas& c, const ThemePalette& p, int id);
/// The theme's 800 x 480 background under the map.
void background(Canvas& c, const ThemePalette& p);
/// A picture of the theme for the menus: sky, ground, a path and a few props.
void vignette(Canvas& c, const ThemePalette& p);

} // namespace themepaint
