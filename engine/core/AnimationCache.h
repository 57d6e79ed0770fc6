#pragma once

#include "engine/core/Animation.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

/// Animations of numbered pictures, "<prefix><i><suffix>" for i = 0 .. count − 1, made once and
/// then shared by every Animate that plays them: a busy scene starts the same few-frame effect
/// hundreds of times a second, and each new animation would look its frames up and fill a list.
/// An animation is never changed once an Animate plays it, so sharing it shows the same.
///
/// The cache forgets what it made whenever the sprite-frame cache changes, so a shared animation
/// never shows frames that were purged or replaced since.
class AnimationCache
{
public:
    static AnimationCache& shared();

    /// The animation of the numbered pictures, `delayPerUnitSec` each, played once. Pictures
    /// that are missing are reported (once) and left out, as Animation::addSpriteFrameWithName
    /// does. With `backToFirst` picture 0 follows once more at the end (a shot that ends at rest).
    /// Never null.
    Animation* numbered(const char* prefix, int count, float delayPerUnitSec, const char* suffix = ".png",
                        bool backToFirst = false);
    /// Forgets every animation (the ones playing keep theirs).
    void clear();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
    std::uint64_t m_generation = 0;
    std::string m_key; // reused, so that a look-up does not allocate
    std::string m_name;
};

} // namespace engine
