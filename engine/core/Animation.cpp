/*
 * Builds the frame lists that Animate plays. Both ways of adding a picture end in addSpriteFrame,
 * and the duration is computed from the list on each call. Animate reads it once, when
 * constructed, so frames, delay and loops must be set by then.
 */
#include "engine/core/Animation.h"

#include "engine/core/MissingAssets.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->m_delayPerUnit = delayPerUnitSec;
    animation->m_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null is dropped, so players can use each entry unchecked; a dropped frame also shortens the
    // duration.
    if (frame) {
        m_frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithName(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        addSpriteFrame(frame);
        return;
    }
    if (Texture* texture = TextureCache::shared().addImage(name)) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(texture->pixelWidth()),
                                              static_cast<float>(texture->pixelHeight())));
        frame->setName(name);
        addSpriteFrame(frame);
    }
}

double Animation::getDuration() const
{
    // Four frames of 0.5 s with 2 loops give 4 s; an empty list gives 0.
    return static_cast<double>(m_frames.size()) * m_delayPerUnit * m_loops;
}

} // namespace engine
