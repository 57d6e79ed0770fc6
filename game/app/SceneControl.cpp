/*
 * Changes screens by building a scene and passing it to replaceWith, which queues it, records
 * whether it is a battle and moves a showing banner along. The scene is an argument, so it is
 * complete before any of those steps run.
 */
#include "game/app/SceneControl.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/app/Globals.h"
#include "game/app/SaveFailedNotice.h"
#include "game/battle/BattleScene.h"
#include "game/menus/DiffcultChoose.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/LevelChoose.h"
#include "game/menus/StoreScene.h"
#include "game/menus/ThemeChoose.h"
#include "game/menus/TowerChoose.h"

namespace SceneControl {
namespace {

void replaceWith(engine::Scene* scene, bool inBattle)
{
    engine::Director::shared().replaceScene(scene);
    // Set only after the scene was built: creation code that reads the flag still sees the screen
    // being left.
    isInBattle = inBattle;
    SaveFailedNotice::carryTo(scene);
}

engine::Scene* themeChooseScene()
{
    return ThemeChoose::scene();
}
engine::Scene* levelChooseScene()
{
    return LevelChoose::scene();
}
engine::Scene* storeScene()
{
    return StoreScene::scene();
}
engine::Scene* towerChooseScene()
{
    return TowerChoose::scene();
}
engine::Scene* diffcultChooseScene()
{
    return DiffcultChoose::scene();
}
engine::Scene* battleScene()
{
    return BattleScene::scene();
}

} // namespace

void goToMain()
{
    replaceWith(HelloWorld::scene(), false);
}
void goToThemeChoose()
{
    replaceWith(themeChooseScene(), false);
}
void goToLevelChoose()
{
    replaceWith(levelChooseScene(), false);
}
void goToStore()
{
    replaceWith(storeScene(), false);
}
void goToTowerChoose()
{
    replaceWith(towerChooseScene(), false);
}
void goToDiffcultChoose()
{
    replaceWith(diffcultChooseScene(), false);
}
void goToBattle()
{
    replaceWith(battleScene(), true);
}

void runFirstScene()
{
    // Nothing is running yet to be replaced, so this bypasses replaceWith and leaves isInBattle at
    // its initial false.
    engine::Scene* first = HelloWorld::scene();
    engine::Director::shared().runWithScene(first);
    // The first-start values are saved while the menu is built; a failure shows on it.
    SaveFailedNotice::carryTo(first);
}

} // namespace SceneControl
