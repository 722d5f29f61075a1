// A sky: a cube map, or without ENABLE_CUBE three colours from the ground up.
Shader Pipeline/Skybox
Property _Tex Texture gray
Property _SkyTopColor Color 0.25 0.45 0.8 1
Property _SkyMidColor Color 0.75 0.85 0.95 1
Property _SkyBotColor Color 0.35 0.35 0.35 1
Property _Exposure Float 1
Queue Background
Keywords ENABLE_CUBE
ZWrite Off
Cull Off

Pass
Code
#include "vellum.glsl"
varying vec3 direction;
#ifdef VERTEX
void main() {
    direction = aPosition;
    gl_Position = ObjectToClip(aPosition).xyww;
}
#else
uniform samplerCube _Tex;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyMidColor;
uniform vec4 _SkyBotColor;
uniform float _Exposure;

void main() {
#ifdef ENABLE_CUBE
    vec3 color = texture(_Tex, direction).rgb;
#else
    float height = normalize(direction).y;
    vec3 color = mix(_SkyMidColor, height > 0.0 ? _SkyTopColor : _SkyBotColor, sqrt(abs(height))).rgb;
#endif
    fragColor = vec4(color * _Exposure, 1.0);
}
#endif
EndCode
