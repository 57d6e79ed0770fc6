#include "engine/platform/AppRunner.h"
#include "game/app/AppDelegate.h"

int main(int argc, char** argv)
{
    AppDelegate application;
    return engine::runApplication(argc, argv, application);
}
