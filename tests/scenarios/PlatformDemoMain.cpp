#include "engine/platform/AppRunner.h"
#include "engine/platform/AutomationRegistry.h"
#include "tests/scenarios/PlatformDemoApp.h"

// The platform's demonstration scene as its own program, so the harness scenarios keep a fixed
// scene to drive whatever the game binary runs.
int main(int argc, char** argv)
{
    // The demo stands where the game will: the game's commands are named, not yet registered.
    engine::AutomationRegistry& registry = engine::AutomationRegistry::shared();
    registry.expectCommand("save", "save set KEY NUMBER | save set-text KEY TEXT | save get KEY", "the game");
    registry.expectCommand("goto", "goto SCREEN", "the game");
    PlatformDemoApp application;
    return engine::runApplication(argc, argv, application);
}
