// The outline of the lit shaders: the back faces, moved outwards.

#include "lit_surface.glsl"

uniform float _EdgeWidth;
uniform vec4 _EdgeColor;

#ifdef VERTEX
void main() {
    Vertex vertex = PlaceVertex();
    // Without a width, every triangle shrinks to one point.
    gl_Position = WorldToClip(_EdgeWidth > 0.0 ? vertex.position + vertex.normal * _EdgeWidth : vec3(0.0));
}
#else
void main() {
    float alpha = SampleBaseColor().a;
    ClipHoles(alpha);
    fragColor = vec4(_EdgeColor.rgb, _EdgeColor.a * alpha);
}
#endif
