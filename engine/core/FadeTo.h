#pragma once

#include "engine/core/ActionInterval.h"

#include <cstdint>

namespace engine {

/// Changes the node's opacity to a value (0–255).
class FadeTo : public ActionInterval
{
public:
    /// Autoreleased.
    static FadeTo* create(float durationSec, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(double durationSec, std::uint8_t opacity);

private:
    float m_start = 255;
    float m_end;
};

} // namespace engine
