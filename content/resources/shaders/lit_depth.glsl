// The passes of the lit shaders that write only depth: the pre-pass, and with CASTS_SHADOW the shadow map.

#include "lit_surface.glsl"

#ifdef VERTEX
uniform vec4 _ShadowBias;  // along the direction to the light, along the normal
uniform vec4 _LightDirection;

void main() {
    Vertex vertex = PlaceVertex();
#ifdef CASTS_SHADOW
    // The more a surface slants away from the light, the more depth lies under the texels that one lookup blends.
    const float kFilterReachTexels = 1.5;
    float slant = length(cross(vertex.normal, _LightDirection.xyz)) * kFilterReachTexels;
    vertex.position += _LightDirection.xyz * _ShadowBias.x + vertex.normal * slant * _ShadowBias.y;
#endif
    gl_Position = WorldToClip(vertex.position);
}
#else
void main() {
    ClipHoles(SampleBaseColor().a);
    fragColor = vec4(0.0);
}
#endif
