/*
 * Moves a bar inside a wider one: build measures the free travel, and follow turns a scroll offset
 * into a share of it.
 */
#include "game/menus/ScrollIndicator.h"

#include "engine/core/Sprite.h"

#include <algorithm>

void ScrollIndicator::build(engine::Node* parent, const engine::Sprite* outer,
                            const std::string& innerPicture, int zOrder)
{
    m_inner = engine::Sprite::create(innerPicture);
    m_inner->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_startX = outer->getPositionX() - outer->getContentSize().width / 2;
    m_travel = outer->getContentSize().width - m_inner->getContentSize().width;
    m_inner->setPosition(m_startX, outer->getPositionY());
    parent->addChild(m_inner, zOrder);
}

void ScrollIndicator::follow(float contentOffsetX, float range)
{
    if (!m_inner || range <= 0) {
        return;
    }
    // Scrolling makes the offset negative: with range 400, an offset of -100 moves the bar a
    // quarter of its travel.
    const float offset = std::clamp(-contentOffsetX, 0.0f, range);
    m_inner->setPositionX(m_startX + m_travel * offset / range);
}
