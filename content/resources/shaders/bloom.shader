// The steps of the bloom pyramid, in the order in which the pipeline numbers them.
Shader Pipeline/Bloom
ZTest Always
ZWrite Off
Cull Off
Code
#include "full_screen.glsl"
uniform vec4 _Params;  // scatter, greatest brightness, threshold, knee

// A binomial blur of nine texels in five taps, each between two texels.
vec4 Blur(vec2 texel) {
    vec2 near = texel * (4.0 / 3.0);
    vec2 far = texel * (28.0 / 9.0);
    return (texture(_MainTex, uv) * 70.0 + (texture(_MainTex, uv - near) + texture(_MainTex, uv + near)) * 84.0 +
            (texture(_MainTex, uv - far) + texture(_MainTex, uv + far)) * 9.0) / 256.0;
}
EndCode

Pass Prefilter
Code
#ifdef FRAGMENT
void main() {
    vec3 color = clamp(texture(_MainTex, uv).rgb, 0.0, _Params.y);
    float brightness = max(color.r, max(color.g, color.b));
    // What exceeds the threshold, with the corner rounded off over the knee on either side.
    float knee = max(_Params.w, 1e-4);
    float intoKnee = clamp(brightness - _Params.z + knee, 0.0, 2.0 * knee);
    float excess = max(brightness - _Params.z, intoKnee * intoKnee / (4.0 * knee));
    fragColor = vec4(color * excess / max(brightness, 1e-4), 1.0);
}
#endif
EndCode

// The source is twice the size of the target.
Pass BlurAcross
Code
#ifdef FRAGMENT
void main() {
    fragColor = Blur(vec2(_MainTex_TexelSize.x * 2.0, 0.0));
}
#endif
EndCode

Pass BlurUp
Code
#ifdef FRAGMENT
void main() {
    fragColor = Blur(vec2(0.0, _MainTex_TexelSize.y));
}
#endif
EndCode

Pass Upsample
Code
#ifdef FRAGMENT
uniform sampler2D _MainTexLowMip;
void main() {
    fragColor = mix(texture(_MainTex, uv), texture(_MainTexLowMip, uv), _Params.x);
}
#endif
EndCode
