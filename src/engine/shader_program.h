// A GL shader program kept as its sources, so that it can be built again in a new context. Every program
// of the engine binds its attributes to the same fixed locations and takes its transform as `u_mvp`, so
// node code that draws with raw GL can feed any of them.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/gl/matrix.h"

namespace engine {

enum VertexAttrib : GLuint {
    kAttribPosition = 0,  // vec4 "a_position" (x, y, z in points)
    kAttribColor = 1,     // vec4 "a_color" (normalised bytes)
    kAttribTexCoord = 2,  // vec2 "a_texCoord"
};

class ShaderProgram {
  public:
    ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Makes the program current, building it first when the context is new. False when it cannot be
    // built (the reason is logged once per build).
    bool use();
    // Sets "u_mvp" of the program in use.
    void setMvp(const gl::Mat4& mvp);
    // Forgets the GL program, so that the next use builds it again (after the context was re-created).
    void invalidate();

    const std::string& name() const { return m_name; }
    GLuint id() const { return m_program; }

  private:
    bool build();

    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    GLuint m_program = 0;
    std::uint32_t m_generation = 0;
    std::uint32_t m_failedGeneration = 0;  // a program that failed is not tried again in that context
    GLint m_mvpLocation = -1;
    GLint m_textureLocation = -1;
};

}  // namespace engine
