// A scene's sky dome, which stays around the viewer and behind everything: a picture, or with TOON_SKY a gradient.
Shader Scene/Dome
Property _MainTex Texture gray
Property _SkyTopColor Color 0.25 0.45 0.8 1
Property _SkyMidColor Color 0.75 0.85 0.95 1
Property _SkyBotColor Color 0.35 0.35 0.35 1
Property _SkyColorCtr Vector 0 0 0 0
Queue Background
Keywords TOON_SKY
ZWrite Off
Cull Off

Pass
Code
#include "vellum.glsl"
uniform vec4 _MainTex_ST;
varying vec3 direction;
varying vec2 uv;
#ifdef VERTEX
void main() {
    direction = aPosition;
    uv = TransformUv(aTexCoord0.xy, _MainTex_ST);
    gl_Position = WorldToClip(_WorldSpaceCameraPos.xyz + aPosition).xyww;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyMidColor;
uniform vec4 _SkyBotColor;
uniform vec4 _SkyColorCtr;  // x: the sine of the angle at which the middle colour stands

void main() {
#ifdef TOON_SKY
    float height = clamp(normalize(direction).y - _SkyColorCtr.x, -1.0, 1.0);
    vec3 color = mix(_SkyMidColor, height > 0.0 ? _SkyTopColor : _SkyBotColor, abs(height)).rgb;
#else
    vec3 color = texture(_MainTex, uv).rgb;
#endif
    fragColor = vec4(color, 1.0);
}
#endif
EndCode
