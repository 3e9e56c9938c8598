/*
 * Looks pictures up by path and loads them through Texture::createWithFile on the first request.
 * The entries are counted references, which is what removeUnusedTextures relies on.
 */
#include "engine/texture_cache.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static auto* cache = new TextureCache;  // never destroyed, like every other engine singleton
    return *cache;
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
    if (auto found = m_textures.find(path); found != m_textures.end()) return found->second;
    RefPtr<Texture> texture = Texture::createWithFile(path);
    // A failure is not stored, so the next request tries the file again.
    if (texture) m_textures.emplace(path, texture);
    return texture;
}

RefPtr<Texture> TextureCache::textureForKey(std::string_view path) const {
    const auto found = m_textures.find(path);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(std::string_view path) {
    if (auto found = m_textures.find(path); found != m_textures.end()) m_textures.erase(found);
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference; a sprite frame holding the texture raises it to at
    // least 2 and so keeps the entry.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::reloadAllTextures() { Texture::reloadAll(); }

}  // namespace engine
