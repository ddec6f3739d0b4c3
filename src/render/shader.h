#pragma once
// Compiling and linking GLSL programs. Sources are written without a #version line: the loader
// prepends the desktop or the ES header so one source serves GL 3.3 core and WebGL2.
#include <string>

#include "render/gl.h"

namespace render {

// Returns 0 and fills `error` (naming the program and carrying the driver's log) on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string& error);

}  // namespace render
