#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <vector>

namespace levelgen {

/// A point on the 800 x 480 screen.
struct RoadPoint
{
    double x = 0;
    double y = 0;
};

/// The road as enemies walk it: through the cell centres' columns, a quarter cell below the
/// centres. Flip markers and points off the grid are left out.
std::vector<RoadPoint> roadLine(const PathDesign& path);

/// How much of the road (in points) lies within `reach` of `centre`.
double lengthInReach(const std::vector<RoadPoint>& road, RoadPoint centre, double reach);

} // namespace levelgen
