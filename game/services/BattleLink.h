#pragma once

/// What the application shell needs from the battle, installed by the battle layer when it is
/// created. Until then (or in builds without a battle) every query has a safe answer: no battle
/// is over and there is no pause menu to open.
class BattleLink
{
public:
    struct Hooks
    {
        /// True while the success or failure panel is up.
        bool (*isLevelOver)() = nullptr;
        /// Opens the pause menu half a second from now (the app came back to the foreground).
        void (*pauseHomeBack)() = nullptr;
    };

    static void install(const Hooks& hooks);
    static const Hooks& hooks();

    static bool isLevelOver();
    static void pauseHomeBack();
};
