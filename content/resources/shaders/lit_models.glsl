// How a surface answers light: by a microfacet model with PBR defined, else with a simple highlight.
// Without HIGHLIGHTS both are matte.

#include "lights.glsl"

struct Surface {
    vec3 position;
    vec3 normal;
    vec3 toViewer;
    vec3 diffuse;
    vec3 specular;
};

#ifdef PBR
uniform float _Metallic;
uniform float _Smoothness;
uniform vec4 _GlossyEnvironmentColor;

const float kDielectricReflectance = 0.04;

void SetReflectance(inout Surface surface, vec3 baseColor) {
#ifdef HIGHLIGHTS
    surface.diffuse = baseColor * (1.0 - _Metallic);
#else
    surface.diffuse = baseColor;
#endif
    surface.specular = mix(vec3(kDielectricReflectance), baseColor, _Metallic);
}

vec3 Fresnel(vec3 headOn, float cosine) {
    return mix(headOn, vec3(1.0), pow(1.0 - clamp(cosine, 0.0, 1.0), 5.0));
}

vec3 Highlight(Surface surface, vec3 toLight, vec3 halfway) {
    float roughness = max((1.0 - _Smoothness) * (1.0 - _Smoothness), 0.01);
    float squared = roughness * roughness;
    float cosine = max(dot(surface.normal, halfway), 0.0);
    float spread = cosine * cosine * (squared - 1.0) + 1.0;
    float towardsLight = max(dot(surface.normal, toLight), 0.0);
    float towardsViewer = max(dot(surface.normal, surface.toViewer), 1e-3);
    float visibility = 0.5 / mix(2.0 * towardsLight * towardsViewer, towardsLight + towardsViewer, roughness);
    return Fresnel(surface.specular, dot(toLight, halfway)) * visibility * squared / (spread * spread);
}

// Where there is no reflection cube, the engine binds one of a single texel.
vec3 SampleSurroundings(vec3 direction) {
    const float kBlurriestLevel = 6.0;
    if (textureSize(vellum_SpecCube0, 0).x == 1) {
        return _GlossyEnvironmentColor.rgb;
    }
    float level = (1.0 - _Smoothness) * kBlurriestLevel;
    return textureLod(vellum_SpecCube0, direction, level).rgb * vellum_SpecCube0Intensity;
}

// A rough surface mirrors the ambient light rather than its surroundings.
vec3 Reflection(Surface surface, vec3 ambient) {
    vec3 mirrored = SampleSurroundings(reflect(-surface.toViewer, surface.normal));
    vec3 glancing = Fresnel(surface.specular, dot(surface.normal, surface.toViewer));
    return mix(ambient, mirrored, _Smoothness) * mix(surface.specular, glancing, _Smoothness);
}
#else
uniform vec4 _SpecColor;
uniform float _Shininess;

void SetReflectance(inout Surface surface, vec3 baseColor) {
    surface.diffuse = baseColor;
    surface.specular = _SpecColor.rgb;
}

vec3 Highlight(Surface surface, vec3 toLight, vec3 halfway) {
    return surface.specular * pow(max(dot(surface.normal, halfway), 1e-4), _Shininess);
}

vec3 Reflection(Surface surface, vec3 ambient) {
    return vec3(0.0);
}
#endif

vec3 ShadeDirect(Surface surface, Light light) {
    vec3 answer = surface.diffuse;
#ifdef HIGHLIGHTS
    vec3 between = light.direction + surface.toViewer;
    answer += Highlight(surface, light.direction, between / max(length(between), 1e-4));
#endif
    return answer * light.color * max(dot(surface.normal, light.direction), 0.0);
}

vec3 ShadeAmbient(Surface surface, vec3 ambient) {
#ifdef HIGHLIGHTS
    return surface.diffuse * ambient + Reflection(surface, ambient);
#else
    return surface.diffuse * ambient;
#endif
}
