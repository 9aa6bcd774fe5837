// Shader compile and link with the driver's messages kept for the log.
#include "engine/desktop/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Compiles two shader stages, links them and keeps the result as one program. Build runs
// CompileStage for each stage, reads the driver's message through InfoLog on failure, and stores
// the program only once it has linked. Uniform then looks up locations in that program and
// remembers them until the next Build or Release.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileStage(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // A null length array tells GL that the source is null-terminated, which c_str() provides.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    // The context may already be gone at process exit; owners call Release() while it lives.
}

// Cached locations are valid only for the program they came from, so both go together. A second
// call finds program_ at 0 and deletes nothing.
void GlProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
}

bool GlProgram::Build(std::string_view name, GlslDialect dialect, std::string_view vertexBody,
                      std::string_view fragmentBody, std::string& error,
                      std::span<const std::string_view> defines) {
    // Drops the old program before compiling, so after a failed build valid() is false and the
    // previous shader is not kept.
    Release();
    std::string stageError;
    GLuint vs = CompileStage(
        GL_VERTEX_SHADER, ShaderSource::Build(dialect, ShaderStage::Vertex, vertexBody, defines), stageError);
    if (!vs) {
        error = fmt::format("shader {}: vertex stage does not compile: {}", name, stageError);
        Log::Error("RENDER: {}", error);
        return false;
    }
    GLuint fs =
        CompileStage(GL_FRAGMENT_SHADER,
                     ShaderSource::Build(dialect, ShaderStage::Fragment, fragmentBody, defines), stageError);
    if (!fs) {
        glDeleteShader(vs);
        error = fmt::format("shader {}: fragment stage does not compile: {}", name, stageError);
        Log::Error("RENDER: {}", error);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = fmt::format("shader {}: does not link: {}", name, InfoLog(program, true));
        Log::Error("RENDER: {}", error);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A result of -1 is stored too, so an absent name costs one driver query per build.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
