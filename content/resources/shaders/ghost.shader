// An afterimage: the actor's baked pose in one colour, faded by _AlphaMultiplier (1 opaque, 0 invisible).
Shader Pipeline/Ghost
Property _MainTex Texture white
Property _Color Color 0.5 0.7 1 1
Property _AlphaMultiplier Float 1
Property _Cutoff Range 0 1 0.5
Queue Transparent
ZWrite Off
Blend SrcAlpha OneMinusSrcAlpha

Pass Forward
Tag Forward
Code
#include "lit_surface.glsl"
uniform float _AlphaMultiplier;
#ifdef VERTEX
void main() {
    Vertex vertex = PlaceVertex();
    gl_Position = WorldToClip(vertex.position);
}
#else
void main() {
    vec4 color = SampleBaseColor();
    fragColor = vec4(color.rgb, color.a * _AlphaMultiplier);
}
#endif
EndCode
