/*
 * Hands SceneControl one small factory for each screen and one listener for screen changes.
 * Registering builds no scene: a factory calls its screen's scene() only when SceneControl invokes
 * it, by which time launch has set the globals. Launch therefore runs this ahead of both the
 * journal start and the first scene, since either may need a factory.
 */
#include "game/app/GameScreens.h"

#include "game/app/SaveFailedNotice.h"
#include "game/battle/BattleScene.h"
#include "game/menus/DiffcultChoose.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/LevelChoose.h"
#include "game/menus/StoreScene.h"
#include "game/menus/ThemeChoose.h"
#include "game/menus/TowerChoose.h"
#include "game/services/SceneControl.h"

void GameScreens::registerAll()
{
    using SceneControl::Screen;
    SceneControl::setScreenFactory(Screen::main, [] { return HelloWorld::scene(); });
    SceneControl::setScreenFactory(Screen::themeChoose, [] { return ThemeChoose::scene(); });
    SceneControl::setScreenFactory(Screen::levelChoose, [] { return LevelChoose::scene(); });
    SceneControl::setScreenFactory(Screen::store, [] { return StoreScene::scene(); });
    SceneControl::setScreenFactory(Screen::towerChoose, [] { return TowerChoose::scene(); });
    SceneControl::setScreenFactory(Screen::diffcultChoose, [] { return DiffcultChoose::scene(); });
    SceneControl::setScreenFactory(Screen::battle, [] { return BattleScene::scene(); });
    // A banner about a failed save stays up across a screen change.
    SceneControl::setScreenShownListener([](engine::Scene* scene) { SaveFailedNotice::carryTo(scene); });
}
