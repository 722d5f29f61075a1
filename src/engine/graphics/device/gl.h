#pragma once

// Only the graphics folder's own .cpp files and the headers in device/ include this.

#include <GLES3/gl32.h>
// The extensions need the types above.
#include <GLES2/gl2ext.h>
