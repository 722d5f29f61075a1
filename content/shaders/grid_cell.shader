// The cells of a scene grid in their vertex colours, lifted a little towards the viewer over the ground they lie on.
Shader Korbelt/Editor/GridCell
Queue Transparent

Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
Offset -1 -1
Code
#include "vellum.glsl"
varying vec4 color;

#ifdef VERTEX
void main() {
    color = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = color;
}
#endif
EndCode
