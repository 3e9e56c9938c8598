// The texture cache: textures of packaged picture files by path, so that every sprite of a sheet shares
// one texture. Nodes hold their own references: emptying the cache only forgets textures, and those still
// shown stay alive until their last sprite goes.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& instance();

    // The cached texture of `path`, loaded on first request; null (logged once) when it cannot be read.
    RefPtr<Texture> addImage(const std::string& path);
    // The cached texture of `path`, or null; loads nothing.
    RefPtr<Texture> textureForKey(std::string_view path) const;
    void removeTextureForKey(std::string_view path);
    void removeAllTextures();
    // Forgets the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // Uploads the cached textures, and every other texture in existence, into the current context after
    // it was re-created.
    void reloadAllTextures();
    std::size_t size() const { return m_textures.size(); }

  private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
};

}  // namespace engine
