// What a scene's render features add to a surface. Each function changes nothing unless its keyword is on:
// ENABLE_HEIGHT_FOG, ENABLE_VERTICAL_FOG, _SCREEN_SPACE_OCCLUSION, ENABLE_CHARACTER_LIGHT.

#include "vellum.glsl"

// Where a point of the world lies in a texture that covers the screen.
vec2 WorldToScreenUv(vec3 position) {
    vec4 clip = vellum_MatrixVP * vec4(position, 1.0);
    return clip.xy / clip.w * 0.5 + 0.5;
}

#ifdef ENABLE_HEIGHT_FOG
uniform vec4 _FogHightColor;
uniform vec4 _HightFogParam1;  // density, the greatest share, the exponents of height and of distance
uniform vec4 _HightFogParam2;  // the start and the end in height, and in distance

float FogShare(float from, float to, float value, float exponent) {
    return pow(clamp((value - from) / max(to - from, 1e-4), 1e-6, 1.0), exponent);
}

vec3 ApplyHeightFog(vec3 color, vec3 position) {
    float low = FogShare(-_HightFogParam2.y, -_HightFogParam2.x, -position.y, _HightFogParam1.z);
    float away = distance(position, _WorldSpaceCameraPos.xyz);
    float far = FogShare(_HightFogParam2.z, _HightFogParam2.w, away, _HightFogParam1.w);
    return mix(color, _FogHightColor.rgb, clamp(low * far * _HightFogParam1.x, 0.0, 1.0) * _HightFogParam1.y);
}
#else
#define ApplyHeightFog(color, position) (color)
#endif

#ifdef ENABLE_VERTICAL_FOG
uniform vec4 _VerticalFogColor;
uniform vec4 _VerticalFogParam;  // density, top, bottom

vec3 ApplyVerticalFog(vec3 color, vec3 position) {
    float sunk = (_VerticalFogParam.y - position.y) / max(_VerticalFogParam.y - _VerticalFogParam.z, 1e-4);
    return mix(color, _VerticalFogColor.rgb, clamp(clamp(sunk, 0.0, 1.0) * _VerticalFogParam.x, 0.0, 1.0));
}
#else
#define ApplyVerticalFog(color, position) (color)
#endif

#ifdef _SCREEN_SPACE_OCCLUSION
uniform sampler2D _ScreenSpaceOcclusionTexture;
uniform vec4 _ScreenSpaceOcclusionColor;

vec3 ApplyOcclusion(vec3 color, vec3 position) {
    float open = texture(_ScreenSpaceOcclusionTexture, WorldToScreenUv(position)).r;
    return color * mix(_ScreenSpaceOcclusionColor.rgb, vec3(1.0), open);
}
#else
#define ApplyOcclusion(color, position) (color)
#endif

#ifdef ENABLE_CHARACTER_LIGHT
uniform vec4 _CharParams0;  // x: intensity
uniform vec4 _CharAmibentColor;
uniform vec4 _CharReflectColor;
uniform sampler2D _CharRelectionTex;  // The picture of a mirrored ball, seen from the camera.

// A fill light, and a reflection along the outline.
vec3 CharacterLight(vec3 diffuse, vec3 normal, vec3 toViewer) {
    float rim = 1.0 - max(dot(normal, toViewer), 0.0);
    vec2 onBall = (mat3(vellum_MatrixV) * normal).xy * 0.5 + 0.5;
    vec3 mirrored = texture(_CharRelectionTex, onBall).rgb * _CharReflectColor.rgb;
    return (diffuse * _CharAmibentColor.rgb + mirrored * rim * rim) * _CharParams0.x;
}
#else
#define CharacterLight(diffuse, normal, toViewer) vec3(0.0)
#endif
