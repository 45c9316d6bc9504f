#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine::gl {

// A linked vertex + fragment shader program. Building throws std::runtime_error with the
// driver's log, so a broken shader is one clear error at start-up.
class Program {
  public:
    Program() = default;
    Program(std::string_view name, std::string_view vertex, std::string_view fragment);
    ~Program();
    Program(Program&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};

// The shader text every program starts with.
inline constexpr std::string_view kVersion = "#version 330 core\n";

}  // namespace engine::gl
