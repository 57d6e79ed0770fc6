#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Textures by image name, loaded through an installable loader (the platform decodes PNG files
/// found through its asset search path). A name that cannot be loaded is reported once as a
/// missing asset and gives null.
class TextureCache
{
public:
    /// Turns an image name into a new texture (the cache retains it), or null when missing.
    using Loader = std::function<RefPtr<Texture>(const std::string& name)>;

    static TextureCache& shared();

    /// Installs the loader (an empty one makes every uncached name missing).
    void setLoader(Loader loader) { m_loader = std::move(loader); }

    /// The cached texture of `name`, loading it on first use; null (and reported) when missing.
    Texture* addImage(const std::string& name);
    /// Puts `texture` in the cache under `name` (replacing any), e.g. for generated textures.
    void addTexture(const std::string& name, Texture* texture);
    /// The cached texture of `name` without loading, or null.
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    /// Drops every cached texture (sprites keep theirs alive).
    void removeAllTextures();
    /// Drops the loaded textures nothing but the cache holds any more (the pictures of a screen
    /// that is gone), so that their pixels, wherever a renderer keeps them, are freed; they load
    /// again when next asked for. Textures put in with addTexture stay: they cannot be loaded.
    /// Returns how many were dropped.
    std::size_t removeUnusedTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;

    Loader m_loader;
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    // The names whose textures were put in by addTexture rather than loaded.
    std::unordered_set<std::string> m_added;
};

} // namespace engine
