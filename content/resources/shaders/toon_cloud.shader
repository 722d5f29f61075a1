// A cloud with a hard outline, which swells out of its texture's alpha and shrinks away again as it drifts.
// "_CloudParams0" is its lifetime, its start time, its drift along its own x in that time, and the outline's softness.
Shader Pipeline/ToonCloud
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _CloudParams0 Vector 20 0 0 0.05
Queue Transparent-200
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off

Pass Forward
Tag Forward
Code
#include "vellum.glsl"
uniform vec4 _CloudParams0;
varying vec2 uv;
varying float age;
#ifdef VERTEX
uniform float _CloudSceneTime;

void main() {
    uv = aTexCoord0.xy;
    age = clamp((_CloudSceneTime - _CloudParams0.y) / max(_CloudParams0.x, 1e-3), 0.0, 1.0);
    gl_Position = ObjectToClip(aPosition + vec3(_CloudParams0.z * age, 0.0, 0.0));
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() {
    vec4 texel = texture(_MainTex, uv);
    float fullness = 4.0 * age * (1.0 - age);
    float cover = smoothstep(0.0, max(_CloudParams0.w, 1e-3), texel.a - (1.0 - fullness));
    fragColor = _Color * vec4(texel.rgb, cover);
}
#endif
EndCode
