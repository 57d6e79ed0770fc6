#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Sprite frames by name, filled from sprite sheets (through an installable sheet loader that
/// the platform provides) or one by one, and purged on request.
class SpriteFrameCache
{
public:
    /// Reads the sheet `sheetName` and adds its frames to `cache`; false when the sheet is
    /// missing or unreadable.
    using SheetLoader = std::function<bool(const std::string& sheetName, SpriteFrameCache& cache)>;

    static SpriteFrameCache& shared();

    void setSheetLoader(SheetLoader loader) { m_sheetLoader = std::move(loader); }

    /// Loads a sheet's frames once; loading the same sheet again does nothing until a purge.
    /// A sheet that cannot be loaded is reported as a missing asset. Returns true when the
    /// sheet's frames are in the cache.
    bool addSpriteFramesWithFile(const std::string& sheetName);
    /// Adds (or replaces) a frame under `name`; the frame takes that name if it has none.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame, or null (not reported: callers fall back to an image file first).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Drops every frame and forgets which sheets were loaded (sprites keep their frames alive).
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }
    bool isSheetLoaded(const std::string& sheetName) const { return m_loadedSheets.count(sheetName) > 0; }
    /// Changes whenever a frame is added, replaced or removed: what was made from the cache's
    /// frames is out of date once it has moved on.
    std::uint64_t generation() const { return m_generation; }

private:
    SpriteFrameCache() = default;

    SheetLoader m_sheetLoader;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_set<std::string> m_loadedSheets;
    std::uint64_t m_generation = 0;
};

} // namespace engine
