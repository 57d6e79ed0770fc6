#include "game/battle/CashPopUpLayout.h"

namespace {

constexpr float kEdgeMargin = 2.0f;

bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    // Strict: pop-ups that only touch along an edge still read apart.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

} // namespace

engine::Vec2 CashPopUpLayout::place(const engine::Vec2& wanted, const engine::Rect& box,
                                    const std::vector<engine::Rect>& live, float screenWidth)
{
    engine::Vec2 at = wanted;
    const float right = at.x + box.getMaxX();
    if (right > screenWidth - kEdgeMargin) {
        at.x -= right - (screenWidth - kEdgeMargin);
    }
    const float left = at.x + box.getMinX();
    if (left < kEdgeMargin) {
        at.x += kEdgeMargin - left;
    }
    // Each pass lifts the pop-up above one it covers; a pop-up never moves down, so at most one
    // pass per live pop-up is needed.
    for (std::size_t pass = 0; pass <= live.size(); ++pass) {
        const engine::Rect here(at.x + box.getMinX(), at.y + box.getMinY(), box.size.width, box.size.height);
        const engine::Rect* hit = nullptr;
        for (const auto& other : live) {
            if (overlaps(here, other)) {
                hit = &other;
                break;
            }
        }
        if (!hit) {
            break;
        }
        at.y = hit->getMaxY() - box.getMinY();
    }
    return at;
}
