#pragma once

#include "engine/core/Application.h"

/// The application delegate of the platform's demonstration scene (a stand-in until the game's
/// own delegate is wired into main).
class PlatformDemoApp : public engine::Application
{
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
