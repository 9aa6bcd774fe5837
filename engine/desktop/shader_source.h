// The game's shaders are written once, in the common part of GLSL 3.30 and
// GLSL ES 3.00, without a version line; this puts the right first lines in
// front for the desktop (OpenGL 3.3 core) or for phones (OpenGL ES 3.0).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class GlslDialect { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

class ShaderSource {
  public:
    /// The full source of one stage: the dialect's version line, precision
    /// statements, a `#define NAME 1` per entry of `defines` (the variants of
    /// one body: CUTOUT, SHADOWS), then `body` as written. `body` must not
    /// carry its own #version line (asserted).
    static std::string Build(GlslDialect dialect, ShaderStage stage, std::string_view body,
                             std::span<const std::string_view> defines = {});
    /// The first line of a source in that dialect ("#version 330 core").
    static std::string_view VersionLine(GlslDialect dialect);
};

}  // namespace engine
