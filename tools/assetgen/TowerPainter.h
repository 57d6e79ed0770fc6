#pragma once

#include "tools/assetgen/Canvas.h"

#include <string>

/// How one tower type looks: its drawing and two colours (from assets-src/towers.txt).
struct TowerLook
{
    std::string shape;
    Color body;
    Color accent;
};

/// Draws tower art in the house style. Turret shapes (bottle, rocket, mortar) point to the right
/// at rotation 0, as the turning rule expects; the others face the player.
namespace towerpaint {

/// Body of a tower at a level (0..3). fire 0 is the idle frame; 1..fireCount-1 animate a shot.
/// face is the dice's rolled face (1..6) and ignored by the other shapes.
void body(Canvas& c, const TowerLook& look, int level, int fire, int fireCount, int face = 1);
/// Side of the square canvas the body of a level is drawn on.
int bodySize(int level);
/// The plinth under the body (same centre as the body).
void base(Canvas& c, const TowerLook& look);
/// One frame of the type's bullet or beam at a level.
void bullet(Canvas& c, const TowerLook& look, int level, int frame, int frameCount);
/// An explosion at time t (0..1): rings and shards that grow and fade, filling the canvas at t = 1.
void blast(Canvas& c, double t, const Color& inner, const Color& outer, int rays = 10);

} // namespace towerpaint
