#pragma once

// The GL 2.1 entry points and constants the window code calls; Mesa's libGL
// exports them directly, so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
