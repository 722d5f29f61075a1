// Copies a texture; what a blit without a material draws with.
Shader Vellum/Blit
Property _MainTex Texture white
Keywords VELLUM_ENCODE_SRGB

Pass
ZTest Always
ZWrite Off
Cull Off
Code
#include "vellum.glsl"

uniform sampler2D _MainTex;
varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, uv);
#ifdef VELLUM_ENCODE_SRGB
    fragColor.rgb = LinearToSrgb(fragColor.rgb);
#endif
}
#endif
EndCode
