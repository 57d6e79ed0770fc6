#pragma once

#include "engine/core/Ref.h"

/// A buildable rectangle of the level map, in screen points (left, bottom, width, height).
class BaseSite : public engine::Ref
{
public:
    BaseSite(float x, float y, float width, float height);
    /// An autoreleased site.
    static BaseSite* create(float x, float y, float width, float height);

    /// Left and top edges are inside, right and bottom edges outside.
    bool checkIsInSite(float x, float y) const;

    float m_siteX = 0;
    float m_siteY = 0;
    float m_siteWidth = 0;
    float m_siteHeight = 0;
};
