#pragma once
// The one place the renderer takes its GL declarations from. On the desktop, prototypes come
// straight from glcorearb.h (GL_GLEXT_PROTOTYPES is set for this library by the build); there
// is no loader, because the GL library we link exports every core entry point. Only calls that
// also exist in OpenGL ES 3.0 are used, so the same code runs on WebGL2 in the browser build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif
