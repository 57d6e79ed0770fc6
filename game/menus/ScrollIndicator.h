#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// The bar under a scrolling strip of the menus: its inner picture runs along
/// the outer one as the strip scrolls.
class ScrollIndicator
{
public:
    /// Adds the inner picture at the left end of `outer` (already placed on
    /// `parent`), at `zOrder`.
    void build(engine::Node* parent, const engine::Sprite* outer, const std::string& innerPicture,
               int zOrder);
    /// Places the inner picture for a strip scrolled to `contentOffsetX` within
    /// `range` points; nothing before build or for an empty range.
    void follow(float contentOffsetX, float range);

private:
    engine::Sprite* m_inner = nullptr;
    float m_startX = 0;
    float m_travel = 0;
};
