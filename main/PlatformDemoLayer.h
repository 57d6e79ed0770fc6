#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}

/// A small fixed scene that shows the platform working: a background, a square that turns from
/// red to blue when the button is pressed, a rotated square, a four-colour tile that shows the
/// picture's orientation, and a yellow button. The Back key quits.
class PlatformDemoLayer : public engine::Layer
{
public:
    static PlatformDemoLayer* create();
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void keyBackClicked() override;

    int tapCount() const { return m_tapCount; }

private:
    PlatformDemoLayer() = default;
    void buttonPressed();

    engine::Sprite* m_square = nullptr;
    engine::Sprite* m_button = nullptr;
    int m_tapCount = 0;
};
