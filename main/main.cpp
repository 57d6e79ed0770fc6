#include "engine/platform/AppRunner.h"
#include "main/PlatformDemoApp.h"

int main(int argc, char** argv)
{
    PlatformDemoApp application;
    return engine::runApplication(argc, argv, application);
}
