// Textures: pictures and pixel buffers in GL, and the colour targets of render textures. A texture keeps
// its source (the packaged file it came from, or a buffer of its pixels) and uploads itself again when it
// is used in a newer GL context than its name belongs to, so a lost context costs nothing but time.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

enum class TextureFilter { kLinear, kNearest };
enum class TextureWrap { kClamp, kRepeat };

struct TextureParams {
    TextureFilter minFilter = TextureFilter::kLinear;
    TextureFilter magFilter = TextureFilter::kLinear;
    TextureWrap wrapS = TextureWrap::kClamp;
    TextureWrap wrapT = TextureWrap::kClamp;
};

class Texture : public Ref {
  public:
    enum class Source { kPixels, kFile, kTarget };

    // From RGBA8 pixels, rows from the top; the buffer is kept as the source.
    static RefPtr<Texture> createWithPixels(std::vector<std::uint8_t> rgba, int width, int height,
                                            bool premultipliedAlpha);
    // From a packaged picture file, premultiplied. Null, logged once as missing, when it cannot be read.
    static RefPtr<Texture> createWithFile(const std::string& path);
    // Storage for a frame buffer to draw into; its rows run from the bottom. It comes back empty after a
    // lost context unless its content was kept with keepPixels.
    static RefPtr<Texture> createRenderTarget(int width, int height);

    ~Texture() override;

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // Render targets hold their first row at the bottom of the picture, files and buffers at the top.
    bool rowsFromBottom() const { return m_source == Source::kTarget; }
    Source source() const { return m_source; }
    const std::string& path() const { return m_path; }

    void setTexParameters(const TextureParams& params);
    const TextureParams& texParameters() const { return m_params; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering

    // Binds the texture to unit 0 of the current context, uploading it first when its GL name is not
    // of this context. False when there is no context or nothing to upload.
    bool bind();
    // The GL name in the current context (uploading first as bind does), 0 when there is none.
    GLuint name();
    // Makes `rgba` (rows in this texture's row order) the source for the next upload.
    void keepPixels(std::vector<std::uint8_t> rgba);
    bool hasKeptPixels() const { return !m_pixels.empty(); }

    // Uploads every texture in existence again into the current context, after it was re-created.
    static void reloadAll();
    // Textures in existence (tests look at it to find leaks).
    static std::size_t liveCount();

  private:
    Texture(Source source, int width, int height, bool premultiplied);
    bool upload();
    void applyParams();

    Source m_source;
    int m_width;
    int m_height;
    bool m_premultiplied;
    std::string m_path;
    std::vector<std::uint8_t> m_pixels;  // the source of kPixels; a kFile picture until its first upload
    TextureParams m_params;
    GLuint m_name = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace engine
