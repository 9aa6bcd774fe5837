// One linked GPU shader program of the desktop renderer (world, sky, widget
// and particle passes), built from the shared sources for the context's GLSL
// dialect, with its uniform locations looked up once.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/desktop/shader_source.h"

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure logs "RENDER: shader <name> ..." with the
    /// driver's message, keeps it in `error`, and returns false. Needs a current GL context.
    bool Build(std::string_view name, GlslDialect dialect, std::string_view vertexBody,
               std::string_view fragmentBody, std::string& error,
               std::span<const std::string_view> defines = {});
    /// Deletes the program (the GL context must still be current).
    void Release();

    GLuint id() const { return program_; }
    bool valid() const { return program_ != 0; }
    /// Location of a uniform, -1 when the program has none of that name (cached).
    GLint Uniform(const char* name);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
