/*
 * Redirects drawing into a texture and shows that texture through a sprite. The frame buffer is
 * made at the first begin and again after the GL context has changed; begin then pushes it as the
 * renderer's target. end flushes, reads the pixels back if they are to be kept, and pops the
 * target, so each successful begin needs one end.
 */
#include "engine/render_texture.h"

#include <vector>

#include "engine/director.h"
#include "engine/gl/context.h"
#include "engine/renderer.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

}  // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    return create(Size{static_cast<float>(width), static_cast<float>(height)}, width, height);
}

// For 100 points held in 200 pixels the sprite is scaled by 0.5, so the picture covers 100 points
// again. Sizes of zero or less in points give null.
RefPtr<RenderTexture> RenderTexture::create(Size points, int pixelsWide, int pixelsHigh) {
    if (points.width <= 0 || points.height <= 0) return nullptr;
    RefPtr<Texture> texture = Texture::createRenderTarget(pixelsWide, pixelsHigh);
    if (!texture) return nullptr;
    texture->setAntiAliasTexParameters();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    // The sprite's content is the texture in points, however many pixels hold it.
    sprite->setScale(points.width / static_cast<float>(pixelsWide),
                     points.height / static_cast<float>(pixelsHigh));
    auto node = MakeRef<RenderTexture>(points, std::move(texture), std::move(sprite));
    return node->init() ? node : nullptr;
}

RenderTexture::RenderTexture(Size points, RefPtr<Texture> texture, RefPtr<Sprite> sprite)
    : m_points(points), m_texture(std::move(texture)), m_sprite(std::move(sprite)) {
    setContentSize(points);
    m_sprite->setAnchorPoint({0, 0});
}

RenderTexture::~RenderTexture() {
    // A name from a lost context means nothing in the new one, where it could belong to another
    // frame buffer, so it is deleted only while its own context lives.
    if (m_framebuffer != 0 && gl::IsLive(m_generation)) glDeleteFramebuffers(1, &m_framebuffer);
}

bool RenderTexture::makeFramebuffer() {
    if (gl::IsLive(m_generation)) return true;
    // Kept pixels are a picture read back at an earlier end; clearing would wipe it, so only a
    // texture without them is cleared below.
    const bool blank = !m_texture->hasKeptPixels();
    const GLuint textureName = m_texture->name();
    if (textureName == 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    m_framebuffer = 0;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && blank) {
        // A new texture's content is undefined until something is drawn into it.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, so a box left on by other drawing would leave the rest of
        // the texture undefined.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        platform::LogOnce(platform::LogLevel::kError, "render texture: frame buffer incomplete");
        glDeleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
        return false;
    }
    // Recorded only on success, so after a failure the next begin tries again.
    m_generation = gl::ContextGeneration();
    return true;
}

bool RenderTexture::begin(Renderer& renderer) {
    // A second begin before end is refused too. Its caller must not call end, which would close
    // the first begin.
    if (m_began || !makeFramebuffer()) return false;
    renderer.pushTarget(m_framebuffer, m_points.width, m_points.height, m_texture->pixelsWide(),
                        m_texture->pixelsHigh());
    m_began = true;
    return true;
}

bool RenderTexture::beginWithClear(Renderer& renderer, float red, float green, float blue, float alpha) {
    if (!begin(renderer)) return false;
    renderer.clear(red, green, blue, alpha);
    return true;
}

void RenderTexture::end(Renderer& renderer) {
    if (!m_began) return;
    m_began = false;
    // Drawing still queued must reach this frame buffer before its pixels are read and the target
    // changes.
    renderer.flush();
    if (m_keepsContent) {
        // Read while the frame buffer is still bound; rows come bottom first, the texture's own order.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_texture->pixelsWide()) *
                                         static_cast<std::size_t>(m_texture->pixelsHigh()) * kBytesPerPixel);
        // The buffer has no room for row padding: with an alignment of 8, rows of 3 pixels (12
        // bytes) would be written 16 bytes apart and run past its end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_texture->pixelsWide(), m_texture->pixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        m_texture->keepPixels(std::move(pixels));
    }
    renderer.popTarget();
}

bool RenderTexture::begin() {
    Renderer* renderer = Director::instance().renderer();
    return renderer && begin(*renderer);
}

bool RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    Renderer* renderer = Director::instance().renderer();
    return renderer && beginWithClear(*renderer, red, green, blue, alpha);
}

void RenderTexture::end() {
    if (Renderer* renderer = Director::instance().renderer()) end(*renderer);
}

void RenderTexture::clear(Renderer& renderer, float red, float green, float blue, float alpha) {
    // Outside begin and end the clear would hit whatever target is current, so it is ignored.
    if (m_began) renderer.clear(red, green, blue, alpha);
}

void RenderTexture::draw(Renderer& renderer, const Transform& world) { m_sprite->visit(renderer, world); }

}  // namespace engine
