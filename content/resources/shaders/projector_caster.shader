// Marks what a shadow projector sees.
Shader Pipeline/ProjectorCaster
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "vellum.glsl"
#ifdef VERTEX
void main() {
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = vec4(1.0);
}
#endif
EndCode
