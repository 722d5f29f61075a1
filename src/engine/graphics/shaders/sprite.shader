// Texture times vertex colour times tint, blended: sprites, lines and trails.
Shader Vellum/Sprite
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Queue Transparent

Pass
Blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
ZWrite Off
Cull Off
Code
#include "vellum.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    color = aColor * _Color;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, uv) * color;
}
#endif
EndCode
