// Texture times colour. Added up in a dim colour, it shows overdraw. In an interface it takes ENABLE_POST_EFFECT.
Shader Pipeline/Unlit
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _CullMode Float 2
Property _PostEffectType Int 0
Property _ClipRect Vector 0 0 0 0
Keywords ENABLE_POST_EFFECT

Pass Forward
Tag Forward
Blend [_SrcBlend] [_DstBlend]
ZWrite [_ZWrite]
Cull [_CullMode]
Code
#include "lit_surface.glsl"
#include "ui_post_effect.glsl"
#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(PlaceVertex().position);
}
#else
void main() {
    fragColor = ApplyPostEffect(SampleBaseColor());
}
#endif
EndCode

Pass DepthOnly
Tag DepthOnly
ColorMask 0
Cull [_CullMode]
Code
#include "lit_depth.glsl"
EndCode
