#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace engine {
class Node;
}

/// The panels that end a level: the won panel (the records earned this time, their diamonds, the
/// levels they open, all saved in one flush) and the lost one, each with Retry and Back. Both
/// freeze the battle and end its journal; what the buttons do is the battle's, through the hooks.
class LevelEndPanels
{
public:
    struct Hooks
    {
        /// The panel's Retry and Back buttons (the tapped item is the sender).
        std::function<void(engine::Node* sender)> retry;
        std::function<void(engine::Node* sender)> backToLevels;
    };

    LevelEndPanels(engine::Node& layer, const engine::Size& winSize);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    /// The level is won; `objectsCleared` when no map object is left standing.
    void showLevelSuccessed(bool objectsCleared);
    /// The base has fallen.
    void showLevelFailed();

private:
    void addEndPanelButtons(bool pressedBackPicture);

    engine::Node& m_layer;
    const engine::Size& m_winSize;
    Hooks m_hooks;
};
