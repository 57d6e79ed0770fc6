#pragma once

#include "engine/core/Application.h"

/// The application delegate of the platform's demonstration scene: one button on a plain layer,
/// driven by the harness scenarios without the game.
class PlatformDemoApp : public engine::Application
{
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
