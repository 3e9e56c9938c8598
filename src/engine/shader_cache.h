// The engine's shader programs by name. It always holds the standard programs: textured and tinted
// ("ShaderPositionTextureColor"), the same in grey for disabled buttons ("ShaderPositionTextureGray"),
// flat colour for layers ("ShaderPositionColor") and textured without colour for raw screen quads
// ("ShaderPositionTexture"). Programs live as long as the process; after the GL context was re-created
// `reloadDefaultShaders` builds them again in the new one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shader_program.h"

namespace engine {

inline constexpr std::string_view kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr std::string_view kShaderPositionTextureGray = "ShaderPositionTextureGray";
inline constexpr std::string_view kShaderPositionColor = "ShaderPositionColor";
inline constexpr std::string_view kShaderPositionTexture = "ShaderPositionTexture";

class ShaderCache {
  public:
    static ShaderCache& instance();

    // The program under `key`, null when there is none.
    ShaderProgram* programForKey(std::string_view key) const;
    // Adds or replaces a program; a replaced program is dropped only when the process ends, since nodes
    // keep plain pointers to programs.
    ShaderProgram* addProgram(std::string_view key, std::string vertexSource, std::string fragmentSource);
    // Forgets every GL program and builds the standard ones again in the current context.
    void reloadDefaultShaders();

  private:
    ShaderCache();

    std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> m_programs;
    std::vector<std::unique_ptr<ShaderProgram>> m_replaced;
};

}  // namespace engine
