// Copies the depth of a target into a texture of floats.
Shader Pipeline/CopyDepth

Kernel CopyDepth
Code
layout(local_size_x = 8, local_size_y = 8) in;
layout(r32f, binding = 0) writeonly uniform image2D _DestTex;
uniform sampler2D _SourceTex_Depth;

// Each thread strides over the whole texture, so any number of groups covers all of it.
void main() {
    ivec2 size = imageSize(_DestTex);
    ivec2 stride = ivec2(gl_NumWorkGroups.xy * gl_WorkGroupSize.xy);
    for (int y = int(gl_GlobalInvocationID.y); y < size.y; y += stride.y) {
        for (int x = int(gl_GlobalInvocationID.x); x < size.x; x += stride.x) {
            imageStore(_DestTex, ivec2(x, y), vec4(texelFetch(_SourceTex_Depth, ivec2(x, y), 0).r));
        }
    }
}
EndCode
