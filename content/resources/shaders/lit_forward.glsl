// The colour passes of the lit shaders. A pass's keywords decide which kinds of light it takes.

#include "lit_surface.glsl"
#include "ui_post_effect.glsl"
#include "vellum_lighting.glsl"

varying vec3 worldPosition;
varying vec3 worldNormal;
#ifdef LIGHTMAP_ON
varying vec2 lightmapUv;
#endif

#ifdef VERTEX
#if defined(LIGHTMAP_ON) && defined(INSTANCING_ON)
#define MAX_INSTANCES 1024
layout(std140) uniform InstancingPerDraw {
    vec4 instanceLightmapST[MAX_INSTANCES];
};
#define LightmapScaleOffset() instanceLightmapST[min(gl_InstanceID, MAX_INSTANCES - 1)]
#else
#define LightmapScaleOffset() vellum_LightmapST
#endif

void main() {
    Vertex vertex = PlaceVertex();
    worldPosition = vertex.position;
    worldNormal = vertex.normal;
#ifdef LIGHTMAP_ON
    lightmapUv = TransformUv(aTexCoord1.xy, LightmapScaleOffset());
#endif
    gl_Position = WorldToClip(vertex.position);
}
#else
#include "lit_models.glsl"
#include "scene_features.glsl"
#include "shadows.glsl"

uniform vec4 _EmissionColor;
uniform vec4 _SubtractiveShadowColor;
uniform float _ZWrite;

vec3 ShadeMainAndAmbient(Surface surface) {
    Light light = MainLight();
    float lit = MainLightShadow(surface.position);
#ifdef LIGHTMAP_ON
    vec3 ambient = texture(vellum_Lightmap, lightmapUv).rgb;
#else
    vec3 ambient = SampleAmbient(surface.normal);
#endif
#if defined(LIGHTMAP_ON) && defined(_MIXED_LIGHTING_SUBTRACTIVE)
    // The lightmap holds the main light already, so a moving shadow takes that out again.
    vec3 lost = light.color * max(dot(surface.normal, light.direction), 0.0) * (1.0 - lit);
    return ShadeAmbient(surface, min(ambient, max(ambient - lost, _SubtractiveShadowColor.rgb)));
#else
    return ShadeAmbient(surface, ambient) + ShadeDirect(surface, light) * lit;
#endif
}

vec3 ShadeAdditional(Surface surface) {
    vec3 color = vec3(0.0);
#ifdef _ADDITIONAL_LIGHTS
    for (int n = 0; n < AdditionalLightCount(); ++n) {
        color += ShadeDirect(surface, AdditionalLight(n, surface.position));
    }
#endif
    return color;
}

void main() {
    vec4 base = SampleBaseColor();
    ClipHoles(base.a);

    vec3 toViewer = _WorldSpaceCameraPos.xyz - worldPosition;
    Surface surface;
    surface.position = worldPosition;
    surface.normal = normalize(worldNormal);
    surface.toViewer = normalize(toViewer);
    SetReflectance(surface, base.rgb);

    vec3 color = ShadeMainAndAmbient(surface) + ShadeAdditional(surface);
    color += CharacterLight(surface.diffuse, surface.normal, surface.toViewer);
    // The occlusion on the screen is that of the surfaces in the depth map, not of what is blended over them.
    if (_ZWrite > 0.5) {
        color = ApplyOcclusion(color, worldPosition);
    }
    color = ApplyFog(color + _EmissionColor.rgb, length(toViewer));
    color = ApplyVerticalFog(color, worldPosition);
    fragColor = ApplyPostEffect(vec4(ApplyHeightFog(color, worldPosition), base.a));
}
#endif
