#pragma once

#include "engine/core/ActionInstant.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Puts the node at a position (parent space).
class Place : public ActionInstant
{
public:
    /// Autoreleased.
    static Place* create(const Vec2& position);

protected:
    void execute() override;

private:
    explicit Place(const Vec2& position) : m_position(position) {}

    Vec2 m_position;
};

} // namespace engine
