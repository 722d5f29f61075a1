// What every shader may rely on: the vertex attributes, the engine's uniforms and the ways between spaces.

uniform mat4 vellum_ObjectToWorld;
uniform mat4 vellum_MatrixV;
uniform mat4 vellum_MatrixInvV;
uniform mat4 vellum_MatrixP;
uniform mat4 vellum_MatrixVP;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _ProjectionParams;  // 1, near, far, 1 / far
uniform vec4 _ZBufferParams;     // 1 - far / near, far / near, x / far, y / far
uniform vec4 _ScreenParams;      // width, height, 1 + 1 / width, 1 + 1 / height
uniform vec4 _Time;              // t / 20, t, 2t, 3t

vec2 TransformUv(vec2 uv, vec4 scaleOffset) {
    return uv * scaleOffset.xy + scaleOffset.zw;
}

// The distance along the view axis of a perspective camera's depth texel.
float LinearEyeDepth(float depth) {
    return 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
}

vec3 LinearToSrgb(vec3 color) {
    vec3 curved = 1.055 * pow(max(color, 0.0), vec3(1.0 / 2.4)) - 0.055;
    return mix(curved, color * 12.92, step(color, vec3(0.0031308)));
}

vec3 SrgbToLinear(vec3 color) {
    vec3 curved = pow(max(color + 0.055, 0.0) / 1.055, vec3(2.4));
    return mix(curved, color / 12.92, step(color, vec3(0.04045)));
}

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTexCoord0;
layout(location = 5) in vec4 aTexCoord1;
layout(location = 6) in vec4 aTexCoord2;
layout(location = 7) in vec4 aTexCoord3;
layout(location = 8) in vec4 aBlendWeights;
layout(location = 9) in vec4 aBlendIndices;

#if defined(INSTANCING_ON)

layout(location = 10) in mat4 aInstanceToWorld;

mat4 ObjectToWorld() {
    return aInstanceToWorld;
}

#elif defined(SKINNING_ON)

layout(std140) uniform VellumBones {
    mat4 vellum_Bones[256];
};
uniform float vellum_SkinWeightCount;

mat4 ObjectToWorld() {
    vec4 weights = aBlendWeights * step(vec4(1.0, 2.0, 3.0, 4.0), vec4(vellum_SkinWeightCount));
    weights /= max(dot(weights, vec4(1.0)), 1e-6);
    ivec4 bones = clamp(ivec4(aBlendIndices), 0, 255);
    return vellum_ObjectToWorld * (vellum_Bones[bones.x] * weights.x + vellum_Bones[bones.y] * weights.y +
                                   vellum_Bones[bones.z] * weights.z + vellum_Bones[bones.w] * weights.w);
}

#else

mat4 ObjectToWorld() {
    return vellum_ObjectToWorld;
}

#endif

vec3 ObjectToWorldPosition(vec3 position) {
    return (ObjectToWorld() * vec4(position, 1.0)).xyz;
}

vec3 ObjectToWorldDirection(vec3 direction) {
    return normalize(mat3(ObjectToWorld()) * direction);
}

// Through the cofactors, which keep a normal upright under uneven scale without an inverse.
vec3 ObjectToWorldNormal(vec3 normal) {
    mat3 m = mat3(ObjectToWorld());
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return normalize(cofactors * normal) * sign(dot(m[0], cofactors[0]));
}

vec4 WorldToClip(vec3 position) {
    return vellum_MatrixVP * vec4(position, 1.0);
}

vec4 ObjectToClip(vec3 position) {
    return WorldToClip(ObjectToWorldPosition(position));
}

#endif
