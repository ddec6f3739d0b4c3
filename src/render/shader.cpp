/*
 * Turns a pair of GLSL sources into a linked program, with the platform's header put in front of
 * each. The first failing step fills the error, releases what was created and yields 0. A GL
 * context must be current.
 */
#include "render/shader.h"

#include <vector>

namespace render {
namespace {

#ifdef __EMSCRIPTEN__
// ES fragment shaders have no default float precision, so the header must declare one.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating null, so 1 means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> log(std::size_t(length) + 1, '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* name, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* parts[] = {kHeader, source};
  // GL joins both strings into one source, so line numbers in the driver's log also count the
  // header's lines. Null lengths mean both strings are null-terminated.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string("shader '") + name + "' (" +
            (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            ") failed to compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string& error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, name, vertexSource, error);
  if (vertex == 0) return 0;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, name, fragmentSource, error);
  if (fragment == 0) {
    // Nothing owns the vertex shader until it is attached to a program, so it must be deleted by
    // hand here.
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs; flagged shaders go away with it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string("shader '") + name + "' failed to link: " + InfoLog(program, true);
    // Deleting the program also frees the two shaders already flagged for deletion.
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace render
