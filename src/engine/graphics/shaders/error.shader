// Stands in for a shader that is missing or does not compile.
Shader Vellum/Error

Pass
Code
#include "vellum.glsl"

#ifdef VERTEX
void main() {
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
EndCode
