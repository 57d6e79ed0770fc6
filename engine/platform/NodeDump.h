#pragma once

#include "engine/platform/JsonValue.h"

#include <string>

namespace engine {

class Node;

/// The node tree as JSON for the automation harness (the fields are listed in the automation
/// document): one object per node with its children in drawing order.
class NodeDump
{
public:
    static JsonValue tree(const Node& root);
    /// The node's class name as written in the code, without namespaces ("Sprite", "Layer").
    static std::string className(const Node& node);
    /// The class name of the running scene's first layer (the screen's own class), else of the
    /// scene itself; empty without a running scene.
    static std::string sceneName();
};

} // namespace engine
