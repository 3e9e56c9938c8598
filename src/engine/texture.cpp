/*
 * Builds textures from pixels, files or bare sizes without touching GL, and makes their GL names
 * only when needed. bind, name and reloadAll lead to upload when the context generation stored at
 * the last upload is not live. A registry of raw pointers, filled by the constructor and emptied
 * by the destructor, lets reloadAll reach textures without owning them. Code that uses or deletes
 * m_name has to check m_generation first, as a name means nothing outside its own context.
 */
#include "engine/texture.h"

#include <unordered_set>
#include <utility>

#include "engine/gl/context.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/picture.h"

namespace engine {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Every texture in existence, so that a new context can get all of them back.
std::unordered_set<Texture*>& Registry() {
    static auto* registry = new std::unordered_set<Texture*>;  // textures may die during static destruction
    return *registry;
}

std::optional<platform::Picture> ReadPicture(const std::string& path) {
    const auto file = platform::ReadPackagedFile(path);
    if (!file) return std::nullopt;
    auto picture = platform::DecodePicture(*file);
    // Done on each read, so pixels read again after a lost context match those of the first load
    // and the premultiplied flag that createWithFile sets.
    if (picture) platform::PremultiplyAlpha(*picture);
    return picture;
}

GLint GlFilter(TextureFilter filter) { return filter == TextureFilter::kLinear ? GL_LINEAR : GL_NEAREST; }
GLint GlWrap(TextureWrap wrap) { return wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

}  // namespace

Texture::Texture(Source source, int width, int height, bool premultiplied)
    : m_source(source), m_width(width), m_height(height), m_premultiplied(premultiplied) {
    Registry().insert(this);
}

Texture::~Texture() {
    Registry().erase(this);
    // A name from a dead context is left alone: in the current context the same number may belong
    // to another texture.
    if (m_name != 0 && gl::IsLive(m_generation)) glDeleteTextures(1, &m_name);
}

RefPtr<Texture> Texture::createWithPixels(std::vector<std::uint8_t> rgba, int width, int height,
                                          bool premultipliedAlpha) {
    // The casts come first, so the product is computed in size_t rather than int. A 2 by 3 picture
    // needs 24 bytes; a longer buffer is cut to that below.
    const auto needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
    if (width <= 0 || height <= 0 || rgba.size() < needed) return nullptr;
    RefPtr<Texture> texture(new Texture(Source::kPixels, width, height, premultipliedAlpha));
    rgba.resize(needed);
    texture->m_pixels = std::move(rgba);
    return texture;
}

RefPtr<Texture> Texture::createWithFile(const std::string& path) {
    auto picture = ReadPicture(path);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        platform::LogMissing(platform::MissingKind::kFile, path);
        return nullptr;
    }
    RefPtr<Texture> texture(new Texture(Source::kFile, picture->width, picture->height, true));
    texture->m_path = path;
    texture->m_pixels = std::move(picture->pixels);
    return texture;
}

RefPtr<Texture> Texture::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return RefPtr<Texture>(new Texture(Source::kTarget, width, height, true));
}

// A buffer that is too short is ignored and the old source stays. GL is not touched: a texture
// that is already live shows the new pixels only after its next upload.
void Texture::keepPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() <
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * kBytesPerPixel) {
        return;
    }
    m_pixels = std::move(rgba);
}

void Texture::setTexParameters(const TextureParams& params) {
    m_params = params;
    if (m_name != 0 && gl::IsLive(m_generation)) {
        glBindTexture(GL_TEXTURE_2D, m_name);
        applyParams();
    }
}

void Texture::setAntiAliasTexParameters() {
    TextureParams params = m_params;
    params.minFilter = params.magFilter = TextureFilter::kLinear;
    setTexParameters(params);
}

void Texture::setAliasTexParameters() {
    TextureParams params = m_params;
    params.minFilter = params.magFilter = TextureFilter::kNearest;
    setTexParameters(params);
}

void Texture::applyParams() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(m_params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(m_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(m_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(m_params.wrapT));
}

bool Texture::upload() {
    if (gl::ContextGeneration() == 0) return false;
    if (m_source == Source::kFile && m_pixels.empty()) {
        auto picture = ReadPicture(m_path);
        // The file changed size under us: keep the old size, so that frames cut from it stay inside.
        if (!picture || picture->width != m_width || picture->height != m_height) {
            platform::LogMissing(platform::MissingKind::kFile, m_path);
            return false;
        }
        m_pixels = std::move(picture->pixels);
    }
    // The old name went with its context, so it is dropped without a delete call; bind and
    // reloadAll come here only when it is not live.
    m_name = 0;
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Rows are packed without padding. At a width of 3 a row has 12 bytes, and an alignment of 8
    // set elsewhere would make GL step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 m_pixels.empty() ? nullptr : m_pixels.data());
    applyParams();
    m_generation = gl::ContextGeneration();
    // A file can be read again; holding its pixels as well would double the memory of every sheet.
    if (m_source == Source::kFile) std::vector<std::uint8_t>().swap(m_pixels);
    return true;
}

bool Texture::bind() {
    if (!gl::IsLive(m_generation) && !upload()) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    return true;
}

GLuint Texture::name() { return bind() ? m_name : 0; }

void Texture::reloadAll() {
    // upload neither creates nor destroys textures, so the set does not change during the walk. A
    // texture that fails stays not live, and its next bind tries again.
    for (Texture* texture : Registry()) {
        if (!gl::IsLive(texture->m_generation)) texture->upload();
    }
}

std::size_t Texture::liveCount() { return Registry().size(); }

}  // namespace engine
