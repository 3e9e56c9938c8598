/*
 * Keeps the GLSL sources of the standard programs and a map from key to program object.
 * Constructing the cache only stores sources in ShaderProgram objects; compiling waits for a
 * program's first `use()`, so the cache can be created before a GL context exists. Callers get
 * plain pointers, which stay valid because a replaced program is parked in a second list instead
 * of being deleted.
 */
#include "engine/shader_cache.h"

#include <utility>

namespace engine {
namespace {

// Serves both the tinted and the grey fragment source. A varying must have the same type in both
// stages, or the program does not link.
constexpr const char* kVertexTextureColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The tint multiplies alpha as well as colour, so for a premultiplied texture the vertex colour
// must be premultiplied too.
constexpr const char* kFragmentTextureColor = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Luminance of the tinted texel; premultiplied colour stays premultiplied since the weights sum to 1.
constexpr const char* kFragmentTextureGray = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

constexpr const char* kVertexColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
}
)";

constexpr const char* kFragmentColor = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

constexpr const char* kVertexTexture = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentTexture = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

struct StandardProgram {
    std::string_view key;
    const char* vertex;
    const char* fragment;
};

constexpr StandardProgram kStandardPrograms[] = {
    {kShaderPositionTextureColor, kVertexTextureColor, kFragmentTextureColor},
    {kShaderPositionTextureGray, kVertexTextureColor, kFragmentTextureGray},
    {kShaderPositionColor, kVertexColor, kFragmentColor},
    {kShaderPositionTexture, kVertexTexture, kFragmentTexture},
};

}  // namespace

ShaderCache& ShaderCache::instance() {
    static ShaderCache* cache = new ShaderCache;  // never destroyed: nodes may outlive static destruction
    return *cache;
}

ShaderCache::ShaderCache() {
    for (const auto& program : kStandardPrograms) addProgram(program.key, program.vertex, program.fragment);
}

// The map's transparent comparator lets the `string_view` be looked up without building a string.
ShaderProgram* ShaderCache::programForKey(std::string_view key) const {
    const auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second.get();
}

ShaderProgram* ShaderCache::addProgram(std::string_view key, std::string vertexSource,
                                       std::string fragmentSource) {
    auto program =
        std::make_unique<ShaderProgram>(std::string(key), std::move(vertexSource), std::move(fragmentSource));
    ShaderProgram* result = program.get();
    // `operator[]` makes a null slot for a new key, so only a real predecessor is moved to
    // `m_replaced`.
    auto& slot = m_programs[std::string(key)];
    if (slot) m_replaced.push_back(std::move(slot));
    slot = std::move(program);
    return result;
}

// Visits each program in the map, added ones included. Without a current context `use()` returns
// false and the build is left to a later `use()`.
void ShaderCache::reloadDefaultShaders() {
    for (auto& [key, program] : m_programs) {
        program->invalidate();
        program->use();
    }
}

}  // namespace engine
