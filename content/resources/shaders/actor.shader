// A lit, skinned actor. The post effects are bits of _PostEffectType behind ENABLE_POST_EFFECT: 1 grey, 2 tinted by
// _PostEffectParam, 4 dissolved through _PostEffectTex up to _PostEffectParam.x, 8 cut to _ClipRect, 16 the blink.
// A fade takes the alpha of _MainColor and blends with the factors below.
Shader Pipeline/Actor
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _MainColor Color 1 1 1 1
Property _Metallic Range 0 1 0
Property _Smoothness Range 0 1 0.5
Property _EmissionColor Color 0 0 0 1
Property _Cutoff Range 0 1 0.5
Property _EdgeWidth Float 0
Property _EdgeColor Color 0 0 0 1
Property _PostEffectType Int 0
Property _PostEffectTex Texture white
Property _PostEffectParam Vector 0 0 0 0
Property _ClipRect Vector 0 0 0 0
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _CullMode Float 2
Property _BoneTex Texture black
Property _BoneFrameRate Float 30
Keywords ENABLE_ALPHA_TEST ENABLE_GPU_SKIN ENABLE_POST_EFFECT ENABLE_MAIN_TEX_USE_CHANNEL_RGB ENABLE_ALPHA_BLEND
Blend [_SrcBlend] [_DstBlend]
ZWrite [_ZWrite]
Cull [_CullMode]
Code
#define PBR
EndCode

Pass Forward
Tag Forward
Keywords ENABLE_VERTICAL_FOG ENABLE_CHARACTER_LIGHT _MAIN_LIGHT_SHADOWS _MAIN_LIGHT_SHADOWS_SCREEN _SHADOWS_SOFT
Code
#include "actor_forward.glsl"
EndCode

Pass DepthOnly
Tag DepthOnly
ColorMask 0
Code
#include "lit_depth.glsl"
EndCode

Pass ShadowCaster
Tag ShadowCaster
ColorMask 0
Code
#define CASTS_SHADOW
#include "lit_depth.glsl"
EndCode

Pass ToonEdge
Tag TOON_EDGE
Cull Front
Code
#include "lit_edge.glsl"
EndCode
