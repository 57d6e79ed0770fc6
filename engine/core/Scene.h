#pragma once

#include "engine/core/Node.h"

namespace engine {

/// The root of what is on screen. Its anchor is ignored (position = bottom-left corner) and its
/// content size is the design size.
class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

} // namespace engine
