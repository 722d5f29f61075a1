// What all passes of the lit shaders share: where a vertex is, and what colour the surface has.

#include "gpu_skin.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Cutoff;

varying vec2 uv;

#ifdef VERTEX
struct Vertex {
    vec3 position;
    vec3 normal;
};

// In the world. Every pass begins with this, so that all of them write the same depth.
Vertex PlaceVertex() {
    uv = TransformUv(aTexCoord0.xy, _MainTex_ST);
    Vertex vertex = Vertex(aPosition, aNormal);
    SkinVertex(vertex.position, vertex.normal);
    return Vertex(ObjectToWorldPosition(vertex.position), ObjectToWorldNormal(vertex.normal));
}
#else
vec4 SampleBaseColor() {
    return texture(_MainTex, uv) * _Color;
}

// After a depth pre-pass the depth test leaves the holes open, which is cheaper than discarding.
void ClipHoles(float alpha) {
#if defined(ENABLE_ALPHA_TEST) && !defined(_OFF_ALPHA_TEST)
    if (alpha < _Cutoff) {
        discard;
    }
#endif
}
#endif
