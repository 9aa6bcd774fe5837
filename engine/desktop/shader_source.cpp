// Version-line prefix swap for the shared shader sources.
#include "engine/desktop/shader_source.h"

#include <cassert>

namespace engine {

std::string_view ShaderSource::VersionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";
}

std::string ShaderSource::Build(GlslDialect dialect, ShaderStage stage, std::string_view body,
                                std::span<const std::string_view> defines) {
    assert(body.find("#version") == std::string_view::npos &&
           "shader bodies are written without #version; ShaderSource adds it per dialect");
    std::string out(VersionLine(dialect));
    out += '\n';
    if (dialect == GlslDialect::Es300) {
        // ES has no default float precision in fragment shaders; highp keeps
        // depth-based fog and world positions exact on phones too.
        out += "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    }
    out += stage == ShaderStage::Vertex ? "#define VERTEX_STAGE 1\n" : "#define FRAGMENT_STAGE 1\n";
    for (std::string_view d : defines) {
        out += "#define ";
        out += d;
        out += " 1\n";
    }
    out += "#line 1\n";
    out += body;
    return out;
}

}  // namespace engine
