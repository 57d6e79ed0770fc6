/*
 * Maps names to frames and remembers which sheets were loaded, so a second request for one returns
 * at once. A failed load is not remembered and is tried again. m_generation goes up when frames
 * are added or removed.
 */
#include "engine/core/SpriteFrameCache.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/MissingAssets.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName)
{
    if (m_loadedSheets.count(sheetName) > 0) {
        return true;
    }
    if (!m_sheetLoader || !m_sheetLoader(sheetName, *this)) {
        // A sheet listed as broken is not reported as missing too.
        if (!BrokenAssets::contains(sheetName)) {
            MissingAssets::report(sheetName);
        }
        return false;
    }
    m_loadedSheets.insert(sheetName);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        return;
    }
    // The first name sticks when one frame is added under several.
    if (frame->getName().empty()) {
        frame->setName(name);
    }
    m_frames[name] = frame;
    ++m_generation;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    if (m_frames.erase(name) > 0) {
        ++m_generation;
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    // Forgotten along with the frames, or adding a sheet again would return true without bringing
    // its frames back.
    m_loadedSheets.clear();
    ++m_generation;
}

} // namespace engine
