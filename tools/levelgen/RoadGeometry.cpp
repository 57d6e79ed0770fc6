/*
 * Converts a path's grid points to screen points and measures how much of that line a circle
 * covers; lengthInReach takes the points roadLine returns.
 */
#include "tools/levelgen/RoadGeometry.h"

#include "tools/levelgen/MapGrid.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

constexpr double kCellWidth = 66;
constexpr double kCellHeight = 60;

} // namespace

std::vector<RoadPoint> roadLine(const PathDesign& path)
{
    std::vector<RoadPoint> out;
    for (int p : path.points) {
        if (MapGrid::inGrid(p)) {
            // Screen y grows upwards while rows count downwards: cell 13 gives x 99 and y 60 * 7 -
            // 45 = 375, 15 below its centre.
            out.push_back({(p % kGridColumns) * kCellWidth + kCellWidth / 2,
                           kCellHeight * (8 - p / kGridColumns) - kCellHeight * 0.75});
        }
    }
    return out;
}

double lengthInReach(const std::vector<RoadPoint>& road, RoadPoint centre, double reach)
{
    // Sampled every two points or so: fine enough for reach circles of a hundred points and more.
    double length = 0;
    for (std::size_t i = 1; i < road.size(); ++i) {
        const double dx = road[i].x - road[i - 1].x, dy = road[i].y - road[i - 1].y;
        const double d = std::hypot(dx, dy);
        // At least one step, or sections shorter than 2 points would add nothing. A 66-point
        // section gets 33 samples, each standing for 2 points.
        const int steps = std::max(1, static_cast<int>(d / 2));
        for (int k = 0; k < steps; ++k) {
            const double t = (k + 0.5) / steps;
            const double x = road[i - 1].x + dx * t - centre.x, y = road[i - 1].y + dy * t - centre.y;
            if (x * x + y * y <= reach * reach) {
                length += d / steps;
            }
        }
    }
    return length;
}

} // namespace levelgen
