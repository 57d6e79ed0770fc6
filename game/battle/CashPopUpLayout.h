#pragma once

#include "engine/core/Geometry.h"

#include <vector>

/// Where a cash pop-up starts. It belongs at the kill point, but it is moved left or right until
/// its whole picture and amount lie on screen, and up past the pop-ups still rising there, so
/// rewards of a bunch of enemies read as a column of numbers instead of one heap. Every pop-up
/// rises at the same speed, so one placed clear of the others stays clear.
class CashPopUpLayout
{
public:
    /// wanted: the kill point; box: the pop-up's extent around its position; live: the screen
    /// rectangles of the pop-ups still on the map; screenWidth: the window width.
    static engine::Vec2 place(const engine::Vec2& wanted, const engine::Rect& box,
                              const std::vector<engine::Rect>& live, float screenWidth);
};
