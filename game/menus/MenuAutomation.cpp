#include "game/menus/MenuAutomation.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/AutomationRegistry.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::AutomationRegistry;

struct FoundPicture
{
    const engine::Node* node = nullptr;
    bool shown = false;
};

// Every node showing `frame`, in drawing order, with whether it and all its ancestors are visible.
void collect(const engine::Node& node, const std::string& frame, bool ancestorsShown,
             std::vector<FoundPicture>& found)
{
    const bool shown = ancestorsShown && node.isVisible();
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->getFrameName() == frame) {
        found.push_back({&node, shown});
    }
    for (const engine::Node* child : node.getChildren()) {
        collect(*child, frame, shown, found);
    }
}

std::vector<FoundPicture> picturesNamed(const std::string& frame)
{
    std::vector<FoundPicture> found;
    if (const engine::Scene* scene = engine::Director::shared().getRunningScene()) {
        collect(*scene, frame, true, found);
    }
    return found;
}

bool pressCommand(AutomationRegistry::Invocation& call)
{
    const auto& words = call.words;
    if (words.size() != 2 && words.size() != 3) {
        call.error = "usage: press FRAME [INDEX]";
        return false;
    }
    long index = 0;
    if (words.size() == 3) {
        char* end = nullptr;
        index = std::strtol(words[2].c_str(), &end, 10);
        if (*end != '\0' || index < 0) {
            call.error = "press: INDEX must be a whole number, 0 or more";
            return false;
        }
    }
    long seen = 0;
    for (const FoundPicture& picture : picturesNamed(words[1])) {
        if (!picture.shown || seen++ != index) {
            continue;
        }
        const engine::Size size = picture.node->getContentSize();
        const engine::Vec2 centre =
            picture.node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::Director& director = engine::Director::shared();
        director.queueTouch(engine::TouchPhase::began, 1, centre);
        director.queueTouch(engine::TouchPhase::ended, 1, centre);
        return true;
    }
    call.error = "press: no shown picture " + words[1] + (index > 0 ? " number " + words[2] : "");
    return false;
}

bool frameCommand(AutomationRegistry::Invocation& call)
{
    const auto& words = call.words;
    if (words.size() != 3 || (words[2] != "visible" && words[2] != "hidden" && words[2] != "absent")) {
        call.error = "usage: frame FRAME visible|hidden|absent";
        return false;
    }
    const std::vector<FoundPicture> found = picturesNamed(words[1]);
    bool anyShown = false;
    for (const FoundPicture& picture : found) {
        anyShown = anyShown || picture.shown;
    }
    const std::string actual = anyShown ? "visible" : (found.empty() ? "absent" : "hidden");
    if (actual != words[2]) {
        call.error = "frame " + words[1] + " is " + actual + ", expected " + words[2];
        return false;
    }
    return true;
}

} // namespace

void MenuAutomation::registerAll()
{
    AutomationRegistry& registry = AutomationRegistry::shared();
    registry.addCommand("press", &pressCommand, "press FRAME [INDEX]");
    registry.addCommand("frame", &frameCommand, "frame FRAME visible|hidden|absent");
}
