#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

/// Frames shown one after another, each for `delayPerUnit` seconds, `loops` times over.
class Animation : public Ref
{
public:
    /// The frames, in the small-object pool: a game makes short animations by the hundred a
    /// minute (an effect, an icon), and their lists need no trip to the heap.
    using FrameList = std::vector<RefPtr<SpriteFrame>, PoolAllocator<RefPtr<SpriteFrame>>>;

    /// Autoreleased; frames may be added later.
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnitSec,
                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds the picture `name` (frame cache, then image file); a missing one is reported and
    /// skipped.
    void addSpriteFrameWithName(const std::string& name);

    const FrameList& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float delaySec) { m_delayPerUnit = delaySec; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    /// When set, the sprite shows the frame it had before once the animation stops.
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    /// Frames × delay × loops, in seconds.
    double getDuration() const;

private:
    Animation() = default;

    FrameList m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
