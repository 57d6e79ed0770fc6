#pragma once

namespace engine {
class Scene;
}

/// The banner that tells the player progress cannot be saved right now. Each failed save shows it
/// (or keeps it up) for a few seconds over whatever screen is up; a screen change during that time
/// carries it to the next screen.
class SaveFailedNotice
{
public:
    /// Shows the banner on the screen the player is about to see.
    static void show();
    /// Moves a banner still showing onto `scene` (called when the screen changes).
    static void carryTo(engine::Scene* scene);
    /// Tag of the banner node.
    static constexpr int kTag = 9301;
};
