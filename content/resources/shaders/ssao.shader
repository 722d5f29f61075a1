// Ambient occlusion from the camera's depth map. The last pass leaves the share of light that reaches each pixel.
Shader Pipeline/SSAO
ZTest Always
ZWrite Off
Cull Off
Code
#include "full_screen.glsl"
#include "gaussian.glsl"
uniform vec4 _SSAOParams;  // intensity, radius in the world, scale of the textures, number of samples
EndCode

Pass Estimate
Code
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
uniform mat4 _SSAOProjection;
uniform mat4 _SSAOInverseProjection;

const int kMaxSamples = 32;
const float kGoldenAngle = 2.39996;
// The sine of the least angle above a surface at which something shades it.
const float kBias = 0.1;

// At the middle of the depth texel, so that a slanted plane stays flat.
vec3 ViewPosition(vec2 at) {
    vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
    vec2 middle = (clamp(floor(at * size), vec2(0.0), size - 1.0) + 0.5) / size;
    float depth = textureLod(_CameraDepthTexture, middle, 0.0).r;
    vec4 position = _SSAOInverseProjection * vec4(vec3(middle, depth) * 2.0 - 1.0, 1.0);
    return position.xyz / position.w;
}

// Towards the neighbour that is nearer in depth, since the other may lie beyond an edge.
vec3 Tangent(vec3 center, vec2 stride) {
    vec3 ahead = ViewPosition(uv + stride) - center;
    vec3 behind = center - ViewPosition(uv - stride);
    bool isAhead = behind == vec3(0.0) || (ahead != vec3(0.0) && abs(ahead.z) < abs(behind.z));
    return isAhead ? ahead : behind;
}

void main() {
    vec3 center = ViewPosition(uv);
    vec2 texel = 1.0 / vec2(textureSize(_CameraDepthTexture, 0));
    vec3 normal = normalize(cross(Tangent(center, vec2(texel.x, 0.0)), Tangent(center, vec2(0.0, texel.y))));
    float radius = max(_SSAOParams.y, 1e-4);
    vec2 reach = 0.5 * radius * vec2(_SSAOProjection[0][0], _SSAOProjection[1][1]) /
                 (_SSAOProjection * vec4(center, 1.0)).w;

    // Each pixel turns the spiral of samples differently, and the blur evens that out.
    float turn = dot(floor(gl_FragCoord.xy), vec2(kGoldenAngle, 1.0));
    int count = clamp(int(_SSAOParams.w), 1, kMaxSamples);
    float occlusion = 0.0;
    for (int n = 0; n < count; ++n) {
        float angle = turn + float(n) * kGoldenAngle;
        vec2 offset = vec2(cos(angle), sin(angle)) * reach * (float(n) + 0.5) / float(count);
        vec3 toSample = ViewPosition(uv + offset) - center;
        float gap = max(length(toSample), 1e-4);
        occlusion += max(dot(toSample, normal) / gap - kBias, 0.0) * (1.0 - smoothstep(radius, 2.0 * radius, gap));
    }
    fragColor = vec4(occlusion / float(count));
}
#endif
EndCode

Pass BlurAcross
Code
#ifdef FRAGMENT
void main() {
    fragColor = BlurAlong(_MainTex, uv, vec2(_MainTex_TexelSize.x, 0.0));
}
#endif
EndCode

Pass BlurUp
Code
#ifdef FRAGMENT
void main() {
    fragColor = BlurAlong(_MainTex, uv, vec2(0.0, _MainTex_TexelSize.y));
}
#endif
EndCode

Pass Finish
Code
#ifdef FRAGMENT
void main() {
    fragColor = vec4(clamp(1.0 - texture(_MainTex, uv).r * _SSAOParams.x, 0.0, 1.0));
}
#endif
EndCode
