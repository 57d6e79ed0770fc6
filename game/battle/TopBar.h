#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <string>

namespace engine {
class LabelAtlas;
class Sprite;
} // namespace engine
struct WaveState;

/// The heads-up line along the top of the battle: the wave counter and the cash. Its origin is
/// the top centre of the window.
class TopBar : public engine::Node
{
public:
    static TopBar* create();

    /// The background, the wave icon and label, the cash icon and label.
    void createTopBar(const WaveState& waves);
    /// "shown:count" of the battle's waves.
    void updateWaveInfo(const WaveState& waves);
    /// The cash, truncated towards zero.
    void updateCashInfo();
    /// Height of the background picture (unscaled).
    float getHeight() const;
    /// A label in the HUD's digit strip.
    static engine::LabelAtlas* createDigitLabel(const std::string& text);

    engine::Sprite* m_barBackground = nullptr;
    engine::LabelAtlas* m_waveLabel = nullptr;
    engine::LabelAtlas* m_cashLabel = nullptr;
    engine::Size m_winSize;

protected:
    TopBar() = default;
};
