#pragma once

/// Tells SceneControl how each screen of the game is built, and what moves onto each new one. The application
/// does it at launch; tests that change screens without launching call it themselves.
class GameScreens
{
public:
    static void registerAll();
};
