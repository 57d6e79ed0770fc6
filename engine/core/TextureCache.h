#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <functional>
#include <string>
#include <unordered_map>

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
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;

    Loader m_loader;
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
};

} // namespace engine
