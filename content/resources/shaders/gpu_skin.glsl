// Poses a vertex from baked clips. From a clip's first texel on, the bone texture holds frame after frame, bone after
// bone, the three upper rows of the bone's matrix.

#include "vellum.glsl"

#if defined(VERTEX) && defined(ENABLE_GPU_SKIN)
uniform sampler2D _BoneTex;
uniform float _BoneFrameRate;
uniform vec4 _SkinInfo1;  // bones, the second clip's share, whether the first and the second loop
uniform vec4 _SkinInfo2;  // start time and frames of the first clip, and of the second
uniform vec4 _SkinInfo3;  // first texel of the first clip, and of the second; the texture's width
uniform vec4 _WorldToLocalMatrixs0;
uniform vec4 _WorldToLocalMatrixs1;
uniform vec4 _WorldToLocalMatrixs2;

const int kTexelsPerBone = 3;

vec4 BoneTexel(int index) {
    int width = int(_SkinInfo3.z);
    return texelFetch(_BoneTex, ivec2(index % width, index / width), 0);
}

// The rows of the vertex's matrix, as columns.
mat3x4 SampleClip(float firstTexel, vec2 startAndFrames, float isLooping) {
    int frames = max(int(startAndFrames.y), 1);
    int frame = int(max(_Time.y - startAndFrames.x, 0.0) * _BoneFrameRate);
    frame = isLooping > 0.5 ? frame % frames : min(frame, frames - 1);
    mat3x4 rows = mat3x4(0.0);
    for (int slot = 0; slot < 4; ++slot) {
        int texel = int(firstTexel) + (frame * int(_SkinInfo1.x) + int(aBlendIndices[slot])) * kTexelsPerBone;
        rows += mat3x4(BoneTexel(texel), BoneTexel(texel + 1), BoneTexel(texel + 2)) * aBlendWeights[slot];
    }
    return rows;
}

void SkinVertex(inout vec3 position, inout vec3 normal) {
    // Until a state is played, the character stands as it was modelled.
    if (_SkinInfo3.z < 1.0) {
        return;
    }
    mat3x4 pose = SampleClip(_SkinInfo3.x, _SkinInfo2.xy, _SkinInfo1.z);
    if (_SkinInfo1.y > 0.0) {
        pose += (SampleClip(_SkinInfo3.y, _SkinInfo2.zw, _SkinInfo1.w) - pose) * _SkinInfo1.y;
    }
    mat3x4 toLocal = mat3x4(_WorldToLocalMatrixs0, _WorldToLocalMatrixs1, _WorldToLocalMatrixs2);
    position = vec4(vec4(position, 1.0) * pose, 1.0) * toLocal;
    normal = vec4(vec4(normal, 0.0) * pose, 0.0) * toLocal;
}
#else
void SkinVertex(inout vec3 position, inout vec3 normal) {}
#endif
