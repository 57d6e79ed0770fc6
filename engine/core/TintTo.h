#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Changes the node's colour to the given one.
class TintTo : public ActionInterval
{
public:
    /// Autoreleased.
    static TintTo* create(float durationSec, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(double durationSec, const Color3B& color);

    Color3B m_start;
    Color3B m_end;
};

} // namespace engine
