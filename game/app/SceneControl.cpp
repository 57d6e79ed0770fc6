#include "game/app/SceneControl.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/app/Globals.h"
#include "game/battle/BattleScene.h"
#include "game/menus/HelloWorld.h"

namespace SceneControl {
namespace {

void replaceWith(engine::Scene* scene, bool inBattle)
{
    engine::Director::shared().replaceScene(scene);
    isInBattle = inBattle;
}

// Screens still to come open the main menu until they exist.
engine::Scene* themeChooseScene()
{
    return HelloWorld::scene();
}
engine::Scene* levelChooseScene()
{
    return HelloWorld::scene();
}
engine::Scene* storeScene()
{
    return HelloWorld::scene();
}
engine::Scene* towerChooseScene()
{
    return HelloWorld::scene();
}
engine::Scene* diffcultChooseScene()
{
    return HelloWorld::scene();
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
    engine::Director::shared().runWithScene(HelloWorld::scene());
}

} // namespace SceneControl
