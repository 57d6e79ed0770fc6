#include "engine/platform/AppRunner.h"
#include "main/PlatformDemoApp.h"

// The platform's demonstration scene as its own program, so the harness scenarios keep a fixed
// scene to drive whatever the game binary runs.
int main(int argc, char** argv)
{
    PlatformDemoApp application;
    return engine::runApplication(argc, argv, application);
}
