#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Mirrors a sprite top to bottom (or back); other nodes are left alone.
class FlipY : public ActionInstant
{
public:
    /// Autoreleased.
    static FlipY* create(bool flip);

protected:
    void execute() override;

private:
    explicit FlipY(bool flip) : m_flip(flip) {}

    bool m_flip;
};

} // namespace engine
