#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine
class LifeBarRun;

/// The small bar above a target: green for the life left, red trailing it to show fresh damage.
class LifeBar : public engine::Node
{
public:
    /// A bar at 100 percent (its pictures come with createSpirte).
    static LifeBar* create();
    bool init() override;

    /// Builds the grey background and the two bars.
    void createSpirte();
    /// Green bar to `percent` in 0.1 s, then the red trail in 0.5 s.
    void runProgress(int percent);
    /// The red trail's run; `m_lifePercent` becomes `percent` as it starts.
    void redProgress(engine::Node* node, int percent);
    /// Shows the bar at full size and hides it again 3 s after the last call.
    void show();
    void scaleHide(float dtSec);
    void hide();

    engine::Sprite* m_greyBar = nullptr;
    engine::ProgressTimer* m_greenBar = nullptr;
    engine::ProgressTimer* m_redBar = nullptr;
    int m_lifePercent = 100;

protected:
    LifeBar() = default;
    ~LifeBar() override;

private:
    /// `run` becomes the newest of its bar; the one before it retires.
    static void replaceRun(engine::RefPtr<LifeBarRun>& newest, LifeBarRun* run);

    engine::RefPtr<LifeBarRun> m_greenRun;
    engine::RefPtr<LifeBarRun> m_redRun;
};
