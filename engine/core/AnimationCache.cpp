#include "engine/core/AnimationCache.h"

#include "engine/core/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace engine {

AnimationCache& AnimationCache::shared()
{
    static AnimationCache cache;
    return cache;
}

Animation* AnimationCache::numbered(const char* prefix, int count, float delayPerUnitSec, const char* suffix,
                                    bool backToFirst)
{
    const std::uint64_t generation = SpriteFrameCache::shared().generation();
    if (generation != m_generation) {
        m_animations.clear();
        m_generation = generation;
    }
    // The key: the names, then the count, the delay's bits and the flag as raw bytes (asked for
    // on every shot, so no formatting).
    std::uint32_t delayBits = 0;
    static_assert(sizeof delayBits == sizeof delayPerUnitSec, "a float is 32 bits");
    std::memcpy(&delayBits, &delayPerUnitSec, sizeof delayBits);
    const char flag = backToFirst ? 1 : 0;
    m_key.assign(prefix);
    m_key.push_back('\0');
    m_key.append(suffix);
    m_key.push_back('\0');
    m_key.append(reinterpret_cast<const char*>(&count), sizeof count);
    m_key.append(reinterpret_cast<const char*>(&delayBits), sizeof delayBits);
    m_key.push_back(flag);
    auto found = m_animations.find(m_key);
    if (found != m_animations.end()) {
        return found->second.get();
    }
    Animation* animation = Animation::create();
    for (int i = 0; i < count + (backToFirst ? 1 : 0); ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", i < count ? i : 0);
        m_name.assign(prefix);
        m_name.append(number);
        m_name.append(suffix);
        animation->addSpriteFrameWithName(m_name);
    }
    animation->setDelayPerUnit(delayPerUnitSec);
    // Looking a frame up may have loaded a sheet, which can replace frames the other animations
    // hold: they go, this one (made from the frames as they are now) stays.
    if (SpriteFrameCache::shared().generation() != m_generation) {
        m_animations.clear();
        m_generation = SpriteFrameCache::shared().generation();
    }
    m_animations.emplace(m_key, animation);
    return animation;
}

void AnimationCache::clear()
{
    m_animations.clear();
}

} // namespace engine
