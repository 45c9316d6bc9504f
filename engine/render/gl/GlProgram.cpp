/*
 * Compiles and links a pair of shaders and owns the resulting program object. Compile returns a
 * shader or throws with the driver's log; the constructor links two of them and keeps only the
 * program. Moving hands over the id and leaves 0 behind, so a program has one owner to delete it.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace engine::gl {
namespace {

GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the version line first, so the sources passed in must not carry their own.
    const std::string text = std::string(kVersion) + std::string(source);
    const char* sources[] = {text.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the log a valid string even when the reported length is 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("the {} shader of {} does not compile: {}",
                                             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name,
                                             log.data()));
    }
    return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(
            fmt::format("the shaders of {} do not link: {}", name, log.data()));
    }
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

}  // namespace engine::gl
