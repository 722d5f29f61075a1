// Lays the results of the post-processing effects over a camera's image.
Shader Pipeline/Uber
Keywords _BLOOM _LINEAR_TO_SRGB_CONVERSION
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "full_screen.glsl"
#ifdef FRAGMENT
uniform sampler2D _Bloom_Texture;
uniform vec4 _Bloom_Params;  // intensity, tint
uniform sampler2D _LensDirt_Texture;
uniform vec4 _LensDirt_Params;  // scale, offset
uniform float _LensDirt_Intensity;

void main() {
    vec4 color = texture(_MainTex, uv);
#ifdef _BLOOM
    vec3 glow = texture(_Bloom_Texture, uv).rgb * _Bloom_Params.x;
    vec3 dirt = texture(_LensDirt_Texture, TransformUv(uv, _LensDirt_Params)).rgb * _LensDirt_Intensity;
    color.rgb += glow * (_Bloom_Params.yzw + dirt);
#endif
    fragColor = EncodeForScreen(color);
}
#endif
EndCode
