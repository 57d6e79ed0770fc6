#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Screen changes. Each function builds its screen anew and replaces the running scene with it at
// the start of the next frame (no transition, no stack), then sets isInBattle: the new screen's
// creation code still sees the old value, its entering-the-stage code the new one.
//
// The screens live above this layer, so the application registers how each one is built
// (GameScreens); a screen nobody registered is logged and the running scene stays.
namespace SceneControl { // NOLINT(readability-identifier-naming): the name every screen calls it by

enum class Screen
{
    main,
    themeChoose,
    levelChoose,
    store,
    towerChoose,
    diffcultChoose,
    battle,
};

/// Builds a new scene of one screen.
using ScreenFactory = std::function<engine::Scene*()>;

/// Sets (or, with an empty factory, forgets) how `screen` is built.
void setScreenFactory(Screen screen, ScreenFactory factory);

/// Told of every new screen right after it replaces the running one (or runs first), so that
/// what floats above all screens can move onto it.
using ScreenShownListener = std::function<void(engine::Scene* scene)>;
void setScreenShownListener(ScreenShownListener listener);

void goToMain();
void goToThemeChoose();
void goToLevelChoose();
void goToStore();
void goToTowerChoose();
void goToDiffcultChoose();
void goToBattle();

/// Launch: the main menu as the first scene.
void runFirstScene();

} // namespace SceneControl
