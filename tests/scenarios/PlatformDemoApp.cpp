/*
 * Sets an 800 x 480 window size and 60 frames a second, then runs one scene holding the demo
 * layer; the shared director is paused in the background and resumed on return.
 */
#include "tests/scenarios/PlatformDemoApp.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/scenarios/PlatformDemoLayer.h"

bool PlatformDemoApp::didFinishLaunching()
{
    engine::Director& director = engine::Director::shared();
    director.setWinSize(engine::Size(800, 480));
    director.setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(PlatformDemoLayer::create());
    director.runWithScene(scene);
    return true;
}

void PlatformDemoApp::didEnterBackground()
{
    engine::Director::shared().pause();
}

void PlatformDemoApp::willEnterForeground()
{
    engine::Director::shared().resume();
}
