#pragma once

#include <optional>

namespace levelplay {

/// A point of the 800 x 480 battle screen in design points, origin bottom left, y up.
struct TapPoint
{
    double x = 0;
    double y = 0;
};

/// Where the battle's build and tower menus put their buttons around a cell, and points to tap
/// that do only what is meant whatever the cell holds: a build tap never lands on the upgrade or
/// sell button of a tower standing there, an upgrade tap never on a build icon of a free cell, and
/// no tap ever lands on the heads-up display's buttons (speed, pause, menu).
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
    /// A point on the affordable icon of loadout slot `slot` (0 or 1) of a free cell's menu.
    static std::optional<TapPoint> buildTap(int cell, int slot);
    /// A point on the upgrade button of a tower's menu.
    static std::optional<TapPoint> upgradeTap(int cell);
    /// A point below the screen: it closes an open menu and does nothing else.
    static TapPoint closeTap() { return {400, -100}; }
};

} // namespace levelplay
