#pragma once

namespace engine {
class Node;
}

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

    /// The main menu offers back a battle the app died in: the app installs how (a prompt over
    /// the menu), and the menu calls `offerResume` when it opens. Nothing happens until then.
    using ResumeOffer = void (*)(engine::Node* menu);
    static void setResumeOffer(ResumeOffer offer);
    static void offerResume(engine::Node* menu);
};
