/*
 * Keeps one texture per name, loading it on the first addImage call and returning the same object
 * afterwards. Names put in by hand are also listed in m_added, which shields them from
 * removeUnusedTextures; the removal methods keep both containers in step.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/MissingAssets.h"

namespace engine {

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_textures.find(name);
    if (it != m_textures.end()) {
        return it->second.get();
    }
    // A failed load is not cached, so the next call for that name tries the loader again.
    RefPtr<Texture> texture = m_loader ? m_loader(name) : nullptr;
    if (!texture) {
        // Names listed as broken are not reported as missing too.
        if (!BrokenAssets::contains(name)) {
            MissingAssets::report(name);
        }
        return nullptr;
    }
    Texture* raw = texture.get();
    m_textures.emplace(name, std::move(texture));
    return raw;
}

void TextureCache::addTexture(const std::string& name, Texture* texture)
{
    if (!texture) {
        m_textures.erase(name);
        m_added.erase(name);
        return;
    }
    m_textures[name] = texture;
    m_added.insert(name);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    m_textures.erase(name);
    m_added.erase(name);
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
    m_added.clear();
}

std::size_t TextureCache::removeUnusedTextures()
{
    std::size_t removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference, so no one else holds the texture.
        if (it->second->referenceCount() == 1 && m_added.count(it->first) == 0) {
            it = m_textures.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

} // namespace engine
