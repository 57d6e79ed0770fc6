#pragma once

#include "engine/core/Layer.h"

namespace engine {
class LabelTtf;
class Sprite;
} // namespace engine

/// A small fixed scene that shows the platform working: a background, a square that turns from
/// red to blue when the menu button is pressed, a rotated square, a four-colour tile that shows
/// the picture's orientation, a yellow menu button and a label counting the presses. The Back key
/// quits.
class PlatformDemoLayer : public engine::Layer
{
public:
    static PlatformDemoLayer* create();
    bool init() override;

    void keyBackClicked() override;

    int tapCount() const { return m_tapCount; }

private:
    PlatformDemoLayer() = default;
    void buttonPressed();

    engine::Sprite* m_square = nullptr;
    engine::LabelTtf* m_label = nullptr;
    int m_tapCount = 0;
};
