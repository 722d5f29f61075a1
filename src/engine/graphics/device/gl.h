#pragma once

// For the graphics folder and the benchmarks only: no public header includes this.

#include <GLES3/gl32.h>
// The extensions need the types above.
#include <GLES2/gl2ext.h>
