// The sky box of the Sky component: a gradient from the horizon up, a glow about the main light, a moon and stars.
Shader Scene/GradientSky
Property _MainTex Texture gray
Property _BlendTex Texture gray
Property _MoonTex Texture white
Property _SpaceTex Texture black
Property _Stretch Float 16
Property _Exposure Float 1
Queue Background
Keywords SUN_ON MOON_ON SPACE_ON BLEND_ON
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
uniform sampler2D _MainTex;
uniform sampler2D _BlendTex;
uniform float _BlendFactor;
uniform float _Stretch;  // The greater, the closer to the horizon the gradient is crowded.
uniform float _Exposure;
uniform vec4 _MainLightDirection;
uniform vec4 _SunColor;
uniform float _SunOffset;  // Raises the sun above the light.
uniform sampler2D _MoonTex;
uniform vec4 _MoonDirSize;  // The way in which its light travels, and how far its picture is shrunk.
uniform float _MoonAlpha;
uniform samplerCube _SpaceTex;
uniform mat4 _SpaceTrans;
uniform float _SpaceAlpha;

const float kSunSharpness = 64.0;
const float kMoonShrink = 4.0;

vec3 SampleGradient(vec3 view) {
    float height = max(view.y, 0.0);
    vec2 uv = vec2(0.5, height * (1.0 + _Stretch) / (1.0 + height * _Stretch));
    vec3 color = texture(_MainTex, uv).rgb;
#ifdef BLEND_ON
    color = mix(color, texture(_BlendTex, uv).rgb, _BlendFactor);
#endif
    return color;
}

vec3 SunGlow(vec3 view) {
    vec3 toSun = _MainLightDirection.xyz + vec3(0.0, _SunOffset, 0.0);
    return _SunColor.rgb * pow(max(dot(view, toSun) / max(length(toSun), 1e-4), 0.0), kSunSharpness);
}

vec4 SampleMoon(vec3 view) {
    vec3 toMoon = -_MoonDirSize.xyz;
    vec3 right = normalize(cross(abs(toMoon.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0), toMoon));
    vec2 offset = vec2(dot(view, right), dot(view, cross(toMoon, right))) * _MoonDirSize.w * kMoonShrink;
    vec4 moon = texture(_MoonTex, offset * 0.5 + 0.5);
    bool isInside = dot(view, toMoon) > 0.0 && max(abs(offset.x), abs(offset.y)) < 1.0;
    return vec4(moon.rgb, isInside ? moon.a * _MoonAlpha : 0.0);
}

void main() {
    vec3 view = normalize(direction);
    vec3 color = SampleGradient(view);
#ifdef SPACE_ON
    color += texture(_SpaceTex, mat3(_SpaceTrans) * view).rgb * _SpaceAlpha;
#endif
#ifdef SUN_ON
    color += SunGlow(view);
#endif
#ifdef MOON_ON
    vec4 moon = SampleMoon(view);
    color = mix(color, moon.rgb, moon.a);
#endif
    fragColor = vec4(color * _Exposure, 1.0);
}
#endif
EndCode
