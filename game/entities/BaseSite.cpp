/*
 * Makes autoreleased map rectangles and tests points against them, half-open on both axes, so a
 * point on an edge shared by two sites belongs to one.
 */
#include "game/entities/BaseSite.h"

BaseSite::BaseSite(float x, float y, float width, float height)
    : m_siteX(x), m_siteY(y), m_siteWidth(width), m_siteHeight(height)
{
}

BaseSite* BaseSite::create(float x, float y, float width, float height)
{
    BaseSite* site = new BaseSite(x, y, width, height);
    site->autorelease();
    return site;
}

bool BaseSite::checkIsInSite(float x, float y) const
{
    return m_siteX <= x && x < m_siteX + m_siteWidth && m_siteY < y && y <= m_siteY + m_siteHeight;
}
