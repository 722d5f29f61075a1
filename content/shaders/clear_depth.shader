// Sets the depth back to the far plane wherever it draws, and leaves the colour alone. An interface's "UIClearZDepth"
// canvas draws it at the last order of the band of its models, so that what is drawn after them is not hidden by them.
Shader UI/ClearDepth
Queue Transparent

Pass
ZWrite On
ZTest Always
ColorMask 0
Cull Off
Code
#include "vellum.glsl"

#ifdef VERTEX
void main() {
    vec4 clip = ObjectToClip(aPosition);
    gl_Position = vec4(clip.xy, clip.w, clip.w);
}
#else
void main() {
    fragColor = vec4(0.0);
}
#endif
EndCode
