#pragma once

#include <optional>

namespace bot {

/// A point of the 800 x 480 battle screen in design points, origin bottom left, y up.
struct TapPoint
{
    double x = 0;
    double y = 0;
};

/// The battle screen as a player taps it: where each cell of the grid is, which cell a tap opens,
/// and points that open a cell's menu without ever landing on the heads-up display's buttons
/// (speed, pause, menu). What the open menu shows is read from the state dump, not worked out here.
class MenuGeometry
{
public:
    static constexpr double kCellWidth = 66;
    static constexpr double kCellHeight = 60;

    static TapPoint cellCentre(int cell);
    /// The cell a tap at a point opens, as the battle works it out; -1 off the grid.
    static int cellAt(TapPoint p);

    /// A point inside the cell (for opening its menu), as far as the cell allows from the
    /// road cells around it so that a walking enemy's picture is not hit instead.
    static std::optional<TapPoint> cellTap(int cell, const bool pathCells[96]);
    /// A point below the screen: it closes an open menu and does nothing else.
    static TapPoint closeTap() { return {400, -100}; }
};

} // namespace bot
