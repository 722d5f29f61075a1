// The outlines of a scene grid's cells, drawn as lines over the cells.
Shader Korbelt/Editor/GridOutline
Property _Color Color 0 0 0 1
Queue Transparent+1

Pass
ZWrite Off
Cull Off
Offset -2 -2
Code
#include "vellum.glsl"
uniform vec4 _Color;

#ifdef VERTEX
void main() {
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = _Color;
}
#endif
EndCode
