/*
 * Builds a GL program from its stored sources on first use and again whenever the context
 * generation has moved on. `use()` decides whether a build is due, `build()` compiles, links and
 * records the generation it worked in, and `setMvp()` then writes to the program made current. GL
 * names are deleted only while the context that issued them is live.
 */
#include "engine/shader_program.h"

#include <utility>
#include <vector>

#include "engine/gl/context.h"
#include "platform/log.h"

namespace engine {
namespace {

struct AttribBinding {
    VertexAttrib location;
    const char* name;
};

constexpr AttribBinding kAttribBindings[] = {
    {kAttribPosition, "a_position"},
    {kAttribColor, "a_color"},
    {kAttribTexCoord, "a_texCoord"},
};

// GL's reported length counts the terminating zero. With no log the buffer is still one zeroed
// char, so the result is an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    return text.data();
}

// Returns 0 on failure, after logging the reason under the program's name.
GLuint Compile(GLenum type, const std::string& source, const std::string& programName) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        platform::LogError("shader " + programName + " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_name(std::move(name)),
      m_vertexSource(std::move(vertexSource)),
      m_fragmentSource(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    if (m_program != 0 && gl::IsLive(m_generation)) glDeleteProgram(m_program);
}

// Clearing the failed generation as well gives a program that did not build another try in the
// same context.
void ShaderProgram::invalidate() {
    if (m_program != 0 && gl::IsLive(m_generation)) glDeleteProgram(m_program);
    m_program = 0;
    m_generation = 0;
    m_failedGeneration = 0;
}

bool ShaderProgram::build() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, m_vertexSource, m_name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, m_fragmentSource, m_name);
    // Both stages are compiled before this check, so errors in both are logged in one go. Deleting
    // shader 0 is silently ignored by GL.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at link time, so they must be bound before it. Binding a name the
    // source lacks, such as `a_texCoord` in the flat colour program, is no error.
    for (const auto& binding : kAttribBindings) glBindAttribLocation(program, binding.location, binding.name);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with its program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        platform::LogError("shader " + m_name + " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    m_generation = gl::ContextGeneration();
    m_mvpLocation = glGetUniformLocation(program, "u_mvp");
    m_textureLocation = glGetUniformLocation(program, "u_texture");
    // `glUniform1i` acts on the current program, hence this call first. The sampler keeps unit 0
    // until the next link, so it is set once per build; a program without `u_texture` has location
    // -1.
    glUseProgram(program);
    if (m_textureLocation >= 0) glUniform1i(m_textureLocation, 0);
    return true;
}

bool ShaderProgram::use() {
    if (gl::ContextGeneration() == 0) return false;
    if (!gl::IsLive(m_generation)) {
        // The old name is dropped without `glDeleteProgram`, since in a new context the same
        // number may belong to another object.
        m_program = 0;
        if (m_failedGeneration == gl::ContextGeneration()) return false;
        if (!build()) {
            // If the build fails in generation 2, further calls in generation 2 return false
            // without compiling; generation 3 tries again.
            m_failedGeneration = gl::ContextGeneration();
            return false;
        }
    }
    glUseProgram(m_program);
    return true;
}

// Writes to whichever program is current, so call it after a successful `use()` of this one.
void ShaderProgram::setMvp(const gl::Mat4& mvp) {
    if (m_mvpLocation >= 0) glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.data());
}

}  // namespace engine
