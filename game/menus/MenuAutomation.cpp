/*
 * Lets a script find pictures in the running scene by frame name, tap or check them, and read the
 * state of the menu screen that is open. registerAll hands the functions to the shared registry,
 * and nothing is remembered between calls. Both commands walk the scene tree afresh through
 * picturesNamed, and on failure they put a message in call.error and return false. The state
 * section chooses its fields by the type of the running screen.
 */
#include "game/menus/MenuAutomation.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/JsonValue.h"
#include "game/menus/DiffcultChoose.h"
#include "game/menus/LevelChoose.h"
#include "game/menus/StoreScene.h"
#include "game/menus/ThemeChoose.h"
#include "game/menus/TowerChoose.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::AutomationRegistry;
using engine::JsonValue;

// One match from the tree walk. The node is borrowed from the live scene, so a result has to be
// used before the scene changes.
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
        // Hidden matches are kept as well, because frameCommand has to tell "hidden" from
        // "absent".
        found.push_back({&node, shown});
    }
    // A node is listed before its children, and children in their stored order; this is the order
    // that the INDEX of press counts in.
    for (const engine::Node* child : node.getChildren()) {
        collect(*child, frame, shown, found);
    }
}

std::vector<FoundPicture> picturesNamed(const std::string& frame)
{
    std::vector<FoundPicture> found;
    // Without a running scene the list stays empty, so press fails and frame reports "absent".
    if (const engine::Scene* scene = engine::Director::shared().getRunningScene()) {
        collect(*scene, frame, true, found);
    }
    return found;
}

bool pressCommand(AutomationRegistry::Invocation& call)
{
    const auto& words = call.words;
    // The command's own name is words[0], so two words mean that no index was given and the first
    // shown match is meant.
    if (words.size() != 2 && words.size() != 3) {
        call.error = "usage: press FRAME [INDEX]";
        return false;
    }
    long index = 0;
    if (words.size() == 3) {
        char* end = nullptr;
        index = std::strtol(words[2].c_str(), &end, 10);
        // strtol leaves end at the first character it could not read, so "3x" is refused as well
        // as "-1".
        if (*end != '\0' || index < 0) {
            call.error = "press: INDEX must be a whole number, 0 or more";
            return false;
        }
    }
    long seen = 0;
    for (const FoundPicture& picture : picturesNamed(words[1])) {
        // The order of the two tests matters: seen goes up only for shown pictures. With index 1
        // and matches that are hidden, shown and shown, the first is passed over uncounted, the
        // second raises seen to 1 and the third is pressed.
        if (!picture.shown || seen++ != index) {
            continue;
        }
        const engine::Size size = picture.node->getContentSize();
        // The content size is in the node's own coordinates, while the touch needs a point in the
        // world, so the centre is converted.
        const engine::Vec2 centre =
            picture.node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::Director& director = engine::Director::shared();
        // Both phases carry the same touch id and point, which makes them one tap. The true
        // returned afterwards means that a picture was found and tapped, not that a button
        // reacted.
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
    // A single shown match is enough for "visible", even if others with the same frame are hidden.
    const std::string actual = anyShown ? "visible" : (found.empty() ? "absent" : "hidden");
    if (actual != words[2]) {
        call.error = "frame " + words[1] + " is " + actual + ", expected " + words[2];
        return false;
    }
    return true;
}

// Searches only the scene's direct children, which is where the menus' scene() functions put their
// layer. Gives null when there is no scene or no screen of that type, so the result serves as a
// test too.
template <typename Screen> const Screen* runningScreen()
{
    const engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* screen = dynamic_cast<const Screen*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

JsonValue menusSection()
{
    JsonValue menus = JsonValue::object();
    // The branches exclude each other, so the fields of one screen at most are written. On any
    // other screen the section is an empty object.
    if (runningScreen<ThemeChoose>()) {
        menus.set("currentTheme", ThemeChoose::currentTheme);
        menus.set("maxUnlockedTheme", ThemeChoose::maxUnlockedTheme);
    } else if (runningScreen<LevelChoose>()) {
        menus.set("chosenTheme", LevelChoose::chosenTheme);
        menus.set("currentLevel", LevelChoose::currentLevel);
        menus.set("maxUnlockedLevel", LevelChoose::maxUnlockedLevel);
    } else if (runningScreen<DiffcultChoose>()) {
        menus.set("selectedDifficulty", DiffcultChoose::selectedDifficulty);
    } else if (const TowerChoose* loadout = runningScreen<TowerChoose>()) {
        // Each slot as the tower id it holds, 0 when empty.
        JsonValue slots = JsonValue::array();
        for (int index : loadout->loadoutSlots()) {
            // A slot holds an index into ownedTowers, negative when empty. With towers 7 and 9
            // owned, slot values 1 and -1 are reported as 9 and 0.
            slots.push(index < 0 ? 0 : loadout->ownedTowers()[static_cast<std::size_t>(index)]);
        }
        JsonValue owned = JsonValue::array();
        for (int id : loadout->ownedTowers()) {
            owned.push(id);
        }
        menus.set("slots", std::move(slots));
        menus.set("owned", std::move(owned));
        menus.set("openSlotCount", loadout->openSlotCount());
        menus.set("panelOpen", loadout->isPanelOpen());
    } else if (const StoreScene* store = runningScreen<StoreScene>()) {
        menus.set("savedScrollOffset", store->savedScrollOffset());
        // The strip may be null, which is reported as an offset of 0.
        menus.set("contentOffset", store->strip() ? store->strip()->getContentOffset().x : 0.0f);
        menus.set("panelOpen", store->isPanelOpen());
    }
    return menus;
}

} // namespace

void MenuAutomation::registerAll()
{
    AutomationRegistry& registry = AutomationRegistry::shared();
    registry.addCommand("press", &pressCommand, "press FRAME [INDEX]");
    registry.addCommand("frame", &frameCommand, "frame FRAME visible|hidden|absent");
    registry.addStateSection("menus", &menusSection);
}
