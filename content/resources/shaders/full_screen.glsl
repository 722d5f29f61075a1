// The vertex stage of a shader that covers its target with "_MainTex".

#include "vellum.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    gl_Position = ObjectToClip(aPosition);
}
#endif

// The last step of whatever may end up on the screen.
vec4 EncodeForScreen(vec4 color) {
#ifdef _LINEAR_TO_SRGB_CONVERSION
    color.rgb = LinearToSrgb(color.rgb);
#endif
    return color;
}
