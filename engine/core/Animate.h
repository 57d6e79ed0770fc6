#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Sprite;

/// Plays an animation on a sprite: frame k shows from k × delay to (k + 1) × delay; the first
/// frame shows at once and the last one stays when the action ends (unless the animation
/// restores the original frame). On a node that is not a sprite it only takes its time.
class Animate : public ActionInterval
{
public:
    /// Autoreleased.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    std::uint32_t quietSteps(double dtSec) const override;
    void skipQuietSteps(std::uint32_t count, double dtSec) override;
    void update(float progress) override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    Sprite* m_sprite = nullptr;
    long m_shownIndex = -1;
};

} // namespace engine
