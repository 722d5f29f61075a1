// The silhouette of an actor where something stands in front of it: drawn after the opaque surfaces, only where the
// depth test fails, and without writing depth.
Shader Pipeline/Occlusion
Property _OcclusionColor Color 0.3 0.6 1 0.5
Queue Transparent-1
ZTest Greater
ZWrite Off
Cull Off
Blend SrcAlpha OneMinusSrcAlpha

Pass Forward
Tag Forward
Code
#include "lit_surface.glsl"
uniform vec4 _OcclusionColor;
#ifdef VERTEX
void main() {
    Vertex vertex = PlaceVertex();
    gl_Position = WorldToClip(vertex.position);
}
#else
void main() {
    fragColor = _OcclusionColor;
}
#endif
EndCode
