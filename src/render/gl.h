#pragma once
// The one place the renderer takes its GL declarations from. Prototypes come straight from
// glcorearb.h (GL_GLEXT_PROTOTYPES is set for this library by the build); there is no loader,
// because the GL library we link exports every core entry point. Only calls that also exist in
// OpenGL ES 3.0 are used, so the same code can later run on WebGL2.
#include <GL/glcorearb.h>
