/*
 * Switches screens through a table of factories indexed by Screen. Each goTo function passes its
 * screen and battle flag to replaceWith, which builds the scene, hands it to the Director, sets
 * isInBattle and then tells the listener. A screen's factory must be registered before the screen
 * is asked for.
 */
#include "game/services/SceneControl.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/Globals.h"

#include <array>
#include <cstddef>

namespace SceneControl {
namespace {

// battle must stay the last enumerator: its value 6 plus 1 gives the 7 slots, and a screen added
// after it would index past the table.
constexpr std::size_t kScreenCount = static_cast<std::size_t>(Screen::battle) + 1;

std::array<ScreenFactory, kScreenCount>& factories()
{
    static std::array<ScreenFactory, kScreenCount> table;
    return table;
}

ScreenShownListener& shownListener()
{
    static ScreenShownListener listener;
    return listener;
}

void tellShown(engine::Scene* scene)
{
    if (shownListener()) {
        shownListener()(scene);
    }
}

engine::Scene* build(Screen screen)
{
    const ScreenFactory& factory = factories()[static_cast<std::size_t>(screen)];
    if (!factory) {
        ENGINE_LOG_ERROR("no screen is registered for screen %d; the running scene stays",
                         static_cast<int>(screen));
        return nullptr;
    }
    return factory();
}

void replaceWith(Screen screen, bool inBattle)
{
    engine::Scene* scene = build(screen);
    // Null means a missing factory or one that returned null; leaving here keeps isInBattle in
    // step with the scene that still runs.
    if (!scene) {
        return;
    }
    engine::Director::shared().replaceScene(scene);
    isInBattle = inBattle;
    tellShown(scene);
}

} // namespace

void setScreenFactory(Screen screen, ScreenFactory factory)
{
    factories()[static_cast<std::size_t>(screen)] = std::move(factory);
}

void setScreenShownListener(ScreenShownListener listener)
{
    shownListener() = std::move(listener);
}

void goToMain()
{
    replaceWith(Screen::main, false);
}
void goToThemeChoose()
{
    replaceWith(Screen::themeChoose, false);
}
void goToLevelChoose()
{
    replaceWith(Screen::levelChoose, false);
}
void goToStore()
{
    replaceWith(Screen::store, false);
}
void goToTowerChoose()
{
    replaceWith(Screen::towerChoose, false);
}
void goToDiffcultChoose()
{
    replaceWith(Screen::diffcultChoose, false);
}
void goToBattle()
{
    replaceWith(Screen::battle, true);
}

void runFirstScene()
{
    // Unlike replaceWith, this does not touch isInBattle. If the main screen has no factory, no
    // scene is started.
    if (engine::Scene* scene = build(Screen::main)) {
        engine::Director::shared().runWithScene(scene);
        // The first-start values are saved while the menu is built; a failure shows on it.
        tellShown(scene);
    }
}

} // namespace SceneControl
