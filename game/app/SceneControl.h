#pragma once

// Screen changes. Each function builds its screen anew and replaces the running scene with it at
// the start of the next frame (no transition, no stack), then sets isInBattle: the new screen's
// creation code still sees the old value, its entering-the-stage code the new one.
namespace SceneControl { // NOLINT(readability-identifier-naming): the name every screen calls it by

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
