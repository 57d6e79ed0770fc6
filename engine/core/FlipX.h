#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Mirrors a sprite left to right (or back); other nodes are left alone.
class FlipX : public ActionInstant
{
public:
    /// Autoreleased.
    static FlipX* create(bool flip);

protected:
    void execute() override;

private:
    explicit FlipX(bool flip) : m_flip(flip) {}

    bool m_flip;
};

} // namespace engine
