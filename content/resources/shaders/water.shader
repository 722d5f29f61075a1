// Level water. It shows the mirror image that planar reflections give it, in the colour of the sky with
// ENABLE_SKY_REFLECTION. With ENABLE_REFRACTION its waves bend what lies beneath, and with ENABLE_DEPTH it clears
// towards the shore.
Shader Pipeline/Water
Property _Color Color 0.1 0.3 0.4 0.6
Property _WaterRefelctionTexture Texture white
Property _Reflectivity Range 0 1 0.3
Property _WaveLength Float 2
Property _WaveSpeed Float 1
Property _Distortion Float 0.01
Property _ShoreDepth Float 1
Queue Transparent-100
Keywords ENABLE_SKY_REFLECTION ENABLE_REFRACTION ENABLE_DEPTH ENABLE_HEIGHT_FOG
Blend SrcAlpha OneMinusSrcAlpha Zero One
ZWrite Off

Pass Forward
Tag Forward
Code
#include "vellum_lighting.glsl"
varying vec3 worldPosition;
#ifdef VERTEX
void main() {
    worldPosition = ObjectToWorldPosition(aPosition);
    gl_Position = WorldToClip(worldPosition);
}
#else
#include "scene_features.glsl"
uniform sampler2D _WaterRefelctionTexture;
uniform sampler2D _SkyReflectionTexture;
uniform sampler2D _GrabTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _Color;
uniform float _Reflectivity;
uniform float _WaveLength;
uniform float _WaveSpeed;
uniform float _Distortion;
uniform float _ShoreDepth;

const float kTwoPi = 6.28318;

// Two trains of waves that cross at an odd angle, so that no grid shows.
vec2 WaveSlope() {
    vec2 phase = worldPosition.xz * kTwoPi / max(_WaveLength, 1e-3);
    float time = _Time.y * _WaveSpeed;
    return 0.5 * (sin(phase + time) + sin(phase.yx * 0.7 + phase * 0.4 - time * 1.3));
}

vec3 Mirrored(vec2 screenUv) {
    vec3 color = texture(_WaterRefelctionTexture, screenUv).rgb;
#ifdef ENABLE_SKY_REFLECTION
    // The mirror image is white where nothing was drawn.
    color *= texture(_SkyReflectionTexture, vec2(screenUv.x, 1.0 - screenUv.y)).rgb;
#endif
    return color;
}

float ShoreFade(vec2 screenUv) {
#ifdef ENABLE_DEPTH
    float surface = -(vellum_MatrixV * vec4(worldPosition, 1.0)).z;
    float ground = LinearEyeDepth(texture(_CameraDepthTexture, screenUv).r);
    return clamp((ground - surface) / max(_ShoreDepth, 1e-3), 0.0, 1.0);
#else
    return 1.0;
#endif
}

void main() {
    vec2 screenUv = WorldToScreenUv(worldPosition);
    vec2 bentUv = clamp(screenUv + WaveSlope() * _Distortion, 0.001, 0.999);
    vec3 toViewer = _WorldSpaceCameraPos.xyz - worldPosition;
    float mirror = mix(_Reflectivity, 1.0, pow(1.0 - min(abs(normalize(toViewer).y), 0.999), 5.0));

    vec4 body = _Color;
#ifdef ENABLE_REFRACTION
    body = vec4(mix(texture(_GrabTexture, bentUv).rgb, _Color.rgb, _Color.a), 1.0);
#endif
    float opacity = mix(body.a, 1.0, mirror);
    vec3 color = mix(body.rgb * body.a, Mirrored(bentUv), mirror) / max(opacity, 1e-4);
    color = ApplyHeightFog(ApplyFog(color, length(toViewer)), worldPosition);
    fragColor = vec4(color, opacity * ShoreFade(screenUv));
}
#endif
EndCode
