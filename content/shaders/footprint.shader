// Footprint decals. Each quad carries in uv1 the level time at which it expires and the length of its fade, and
// fades linearly to nothing over that fade. The footprint mesh gives the level time as _LevelTime.
Shader Korbelt/Footprint
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _LevelTime Float 0
Queue Transparent

Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
Code
#include "vellum.glsl"
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _LevelTime;
varying vec2 uv;
varying float fade;

#ifdef VERTEX
void main() {
    uv = TransformUv(aTexCoord0.xy, _MainTex_ST);
    float expiry = aTexCoord1.x;
    float length = max(aTexCoord1.y, 1e-5);
    fade = clamp((expiry + length - _LevelTime) / length, 0.0, 1.0);
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    vec4 color = texture(_MainTex, uv) * _Color;
    fragColor = vec4(color.rgb, color.a * fade);
}
#endif
EndCode
