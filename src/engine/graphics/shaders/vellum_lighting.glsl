// The light that the engine itself hands to shaders: ambient, baked, reflected, and the lights near an object.

#include "vellum.glsl"

uniform vec4 vellum_SHAr;
uniform vec4 vellum_SHAg;
uniform vec4 vellum_SHAb;
uniform vec4 vellum_SHBr;
uniform vec4 vellum_SHBg;
uniform vec4 vellum_SHBb;
uniform vec4 vellum_SHC;

uniform sampler2D vellum_Lightmap;
uniform vec4 vellum_LightmapST;

uniform samplerCube vellum_SpecCube0;
uniform float vellum_SpecCube0Intensity;

uniform vec4 vellum_LightData;  // y: how many of the indices hold
uniform vec4 vellum_LightIndices[2];

uniform vec4 vellum_FogColor;
uniform vec4 vellum_FogParams;  // mode (0 off, 1 linear, 2 exponential, 3 squared), density, start, end

vec3 SampleAmbient(vec3 normal) {
    vec4 linear = vec4(normal, 1.0);
    vec4 quadratic = normal.xyzz * normal.yzzx;
    return vec3(dot(vellum_SHAr, linear), dot(vellum_SHAg, linear), dot(vellum_SHAb, linear)) +
           vec3(dot(vellum_SHBr, quadratic), dot(vellum_SHBg, quadratic), dot(vellum_SHBb, quadratic)) +
           vellum_SHC.rgb * (normal.x * normal.x - normal.y * normal.y);
}

int ObjectLightCount() {
    return int(vellum_LightData.y);
}

// The place of the object's nth light in the pipeline's light arrays.
int ObjectLightIndex(int n) {
    return int(vellum_LightIndices[n / 4][n % 4]);
}

vec3 ApplyFog(vec3 color, float viewDistance) {
    float thickness = vellum_FogParams.y * viewDistance;
    float clearness = 1.0;
    if (vellum_FogParams.x > 2.5) {
        clearness = exp(-thickness * thickness);
    } else if (vellum_FogParams.x > 1.5) {
        clearness = exp(-thickness);
    } else if (vellum_FogParams.x > 0.5) {
        clearness = (vellum_FogParams.w - viewDistance) / max(vellum_FogParams.w - vellum_FogParams.z, 1e-4);
    }
    return mix(vellum_FogColor.rgb, color, clamp(clearness, 0.0, 1.0));
}
