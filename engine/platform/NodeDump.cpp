/*
 * Walks a node tree and turns it into nested JSON objects, reading the nodes without changing
 * them. A recursive helper fills one object per node and places the children's objects inside it.
 * Class names come from run-time type information, demangled and then stripped of namespaces; the
 * scene name takes the same route.
 */
#include "engine/platform/NodeDump.h"

#include "engine/core/Director.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/LabelTtf.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

// For example, "engine::Box<engine::Item>" becomes "Box<engine::Item>": the second "::" sits at
// depth 1 and is passed over. A name without "::" comes back whole.
std::string withoutNamespaces(const std::string& name)
{
    // Keep template arguments intact: cut at the last "::" outside angle brackets.
    int depth = 0;
    std::size_t cut = 0;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty name; it also
    // keeps name[i + 1] in range.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            cut = i + 2;
        }
    }
    return name.substr(cut);
}

JsonValue describe(const Node& node)
{
    JsonValue object = JsonValue::object();
    object.set("class", NodeDump::className(node));
    object.set("tag", node.getTag());
    object.set("z", node.getZOrder());
    object.set("x", node.getPositionX());
    object.set("y", node.getPositionY());
    object.set("anchorX", node.getAnchorPoint().x);
    object.set("anchorY", node.getAnchorPoint().y);
    const Vec2 world = node.convertToWorldSpaceAR(Vec2());
    object.set("worldX", world.x);
    object.set("worldY", world.y);
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    // The length of the transformed x axis, so rotation does not disturb it: a node scaled by 2
    // and turned a quarter has a = 0, b = 2 and still gives 2. The sign is lost, so mirrored nodes
    // report positive sizes. Width and height are thus measured along the node's own axes, not as
    // an upright bounding box.
    const float worldScaleX = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b);
    const float worldScaleY = std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
    object.set("width", node.getContentSize().width * worldScaleX);
    object.set("height", node.getContentSize().height * worldScaleY);
    object.set("rotation", node.getRotation());
    object.set("scaleX", node.getScaleX());
    object.set("scaleY", node.getScaleY());
    object.set("visible", node.isVisible());
    object.set("opacity", static_cast<int>(node.getOpacity()));
    object.set("running", node.isRunning());
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    const auto* label = dynamic_cast<const LabelTtf*>(&node);
    const auto* digits = dynamic_cast<const LabelAtlas*>(&node);
    // The label test comes first so that a LabelTtf which is also a Sprite reports its text and no
    // frame.
    object.set("frame", sprite && !label ? JsonValue(sprite->getFrameName()) : JsonValue());
    object.set("text", label    ? JsonValue(label->getString())
                       : digits ? JsonValue(digits->getString())
                                : JsonValue());
    JsonValue children = JsonValue::array();
    for (const Node* child : node.getChildren()) {
        children.push(describe(*child));
    }
    object.set("children", std::move(children));
    return object;
}

} // namespace

std::string NodeDump::className(const Node& node)
{
    // typeid on a reference to a polymorphic object gives the object's actual class, not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free below, after the string has
    // copied it. If demangling fails the mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return withoutNamespaces(name);
}

JsonValue NodeDump::tree(const Node& root)
{
    return describe(root);
}

std::string NodeDump::sceneName()
{
    const Scene* scene = Director::shared().getRunningScene();
    if (!scene) {
        return {};
    }
    for (const Node* child : scene->getChildren()) {
        if (dynamic_cast<const Layer*>(child)) {
            return className(*child);
        }
    }
    return className(*scene);
}

} // namespace engine
