// A sprite's texture on the mesh of its outline, for a mesh renderer.
Shader UI/SpriteMesh
Property _MainTex Texture white
Queue Transparent

Pass Forward
Tag Forward
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
Code
#include "vellum.glsl"

uniform sampler2D _MainTex;
varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, uv);
}
#endif
EndCode
