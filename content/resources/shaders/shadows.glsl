// Reads the cascaded shadow map of the main light.
// Keywords: _MAIN_LIGHT_SHADOWS _MAIN_LIGHT_SHADOWS_SCREEN _MAIN_LIGHT_SHADOWS_CASCADE _SHADOWS_SOFT

// With shadows laid over the image, the second keyword comes on for whatever is drawn after that.
#if defined(_MAIN_LIGHT_SHADOWS) || defined(_MAIN_LIGHT_SHADOWS_SCREEN)
uniform sampler2DShadow _MainLightShadowmapTexture;
uniform mat4 _MainLightWorldToShadow[5];
uniform vec4 _MainLightShadowParams;    // x: strength
uniform vec4 _MainLightShadowmapSize;   // 1 / width, 1 / height, width, height
uniform vec4 _CascadeShadowSplitSpheres0;
uniform vec4 _CascadeShadowSplitSpheres1;
uniform vec4 _CascadeShadowSplitSpheres2;
uniform vec4 _CascadeShadowSplitSpheres3;
uniform vec4 _CascadeShadowSplitSphereRadii;  // squared

bool IsInSphere(vec3 position, vec4 sphere, float squaredRadius) {
    vec3 offset = position - sphere.xyz;
    return dot(offset, offset) < squaredRadius;
}

// The first cascade that holds the point; 4 beyond them all.
int FindCascade(vec3 position) {
#ifdef _MAIN_LIGHT_SHADOWS_CASCADE
    return IsInSphere(position, _CascadeShadowSplitSpheres0, _CascadeShadowSplitSphereRadii.x)   ? 0
           : IsInSphere(position, _CascadeShadowSplitSpheres1, _CascadeShadowSplitSphereRadii.y) ? 1
           : IsInSphere(position, _CascadeShadowSplitSpheres2, _CascadeShadowSplitSphereRadii.z) ? 2
           : IsInSphere(position, _CascadeShadowSplitSpheres3, _CascadeShadowSplitSphereRadii.w) ? 3
                                                                                                 : 4;
#else
    return 0;
#endif
}

float SampleShadowmap(vec3 coord, vec2 offset) {
    return textureLod(_MainLightShadowmapTexture, coord + vec3(offset, 0.0), 0.0);
}

// The share of the main light that reaches a point of the world.
float MainLightShadow(vec3 position) {
    vec3 coord = (_MainLightWorldToShadow[FindCascade(position)] * vec4(position, 1.0)).xyz;
    if (any(lessThanEqual(coord, vec3(0.0))) || any(greaterThanEqual(coord, vec3(1.0)))) {
        return 1.0;
    }
#ifdef _SHADOWS_SOFT
    vec2 reach = _MainLightShadowmapSize.xy * 0.5;
    vec2 across = vec2(reach.x, -reach.y);
    float lit = (SampleShadowmap(coord, reach) + SampleShadowmap(coord, -reach) + SampleShadowmap(coord, across) +
                 SampleShadowmap(coord, -across)) / 4.0;
#else
    float lit = SampleShadowmap(coord, vec2(0.0));
#endif
    return mix(1.0, lit, _MainLightShadowParams.x);
}
#else
float MainLightShadow(vec3 position) {
    return 1.0;
}
#endif
