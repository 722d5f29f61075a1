// The lights that the pipeline sets for each camera.

#include "vellum_lighting.glsl"

#define MAX_ADDITIONAL_LIGHTS 32

uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AdditionalLightsCount;
uniform vec4 _AdditionalLightsColor[MAX_ADDITIONAL_LIGHTS];
uniform vec4 _AdditionalLightsPosition[MAX_ADDITIONAL_LIGHTS];     // w: 0 for a direction, 1 for a place
uniform vec4 _AdditionalLightsAttenuation[MAX_ADDITIONAL_LIGHTS];  // x: range

// A light as it arrives at a point.
struct Light {
    vec3 direction;  // towards the light
    vec3 color;
};

Light MainLight() {
    return Light(_MainLightDirection.xyz, _MainLightColor.rgb);
}

// Instances have no list of the lights near them, and take all of the camera's.
#ifdef INSTANCING_ON
#define AdditionalLightCount() int(_AdditionalLightsCount.x)
#define AdditionalLightIndex(n) (n)
#else
#define AdditionalLightCount() ObjectLightCount()
#define AdditionalLightIndex(n) ObjectLightIndex(n)
#endif

Light AdditionalLight(int n, vec3 position) {
    int index = AdditionalLightIndex(n);
    vec4 source = _AdditionalLightsPosition[index];
    vec3 toLight = source.xyz - position * source.w;
    float gap = max(length(toLight), 1e-4);
    float left = max(1.0 - source.w * gap / max(_AdditionalLightsAttenuation[index].x, 1e-4), 0.0);
    return Light(toLight / gap, _AdditionalLightsColor[index].rgb * left * left);
}
