#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

/// The effects played since someone last asked, as the state dump reports them. A game plays
/// thousands of effects and a window may run for hours with nobody asking, so each path is stored
/// once (a repeat allocates nothing) and at most kKept effects wait: past that the oldest go.
class PlayedEffects
{
public:
    static constexpr std::size_t kKept = 8192;

    // Full room from the start, so that no frame pays for the list growing.
    PlayedEffects() { m_pending.reserve(kKept); }

    /// The stored copy of `path`; the view stays valid for the life of this object.
    std::string_view intern(const std::string& path) { return *m_paths.insert(path).first; }

    void add(std::string_view storedPath)
    {
        if (m_pending.size() == kKept) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + kKept / 2);
        }
        m_pending.push_back(storedPath);
    }

    /// The waiting effects, oldest first; none wait afterwards.
    std::vector<std::string> take()
    {
        std::vector<std::string> effects(m_pending.begin(), m_pending.end());
        m_pending.clear();
        return effects;
    }

private:
    std::unordered_set<std::string> m_paths; // node-based: views into it stay valid
    std::vector<std::string_view> m_pending;
};

} // namespace engine
