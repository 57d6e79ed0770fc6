#include "engine/platform/AppRunner.h"
#include "game/app/AppDelegate.h"

int main(int argc, char** argv)
{
#ifdef __EMSCRIPTEN__
    static AppDelegate application; // the browser runs the game after main has returned
#else
    AppDelegate application;
#endif
    return engine::runApplication(argc, argv, application);
}
