// A lit surface that is more or less metal, and more or less smooth.
Shader Pipeline/PbrLit
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _Metallic Range 0 1 0
Property _Smoothness Range 0 1 0.5
Property _EmissionColor Color 0 0 0 1
Property _Cutoff Range 0 1 0.5
Property _EdgeWidth Float 0
Property _EdgeColor Color 0 0 0 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _CullMode Float 2
Property _PostEffectType Int 0
Property _ClipRect Vector 0 0 0 0
Property _BoneTex Texture black
Property _BoneFrameRate Float 30
Keywords ENABLE_ALPHA_TEST ENABLE_GPU_SKIN ENABLE_POST_EFFECT
Blend [_SrcBlend] [_DstBlend]
ZWrite [_ZWrite]
Cull [_CullMode]
Code
#define PBR
EndCode

Pass Forward
Tag Forward
Keywords ENABLE_HEIGHT_FOG ENABLE_VERTICAL_FOG ENABLE_CHARACTER_LIGHT _SCREEN_SPACE_OCCLUSION
Keywords _OFF_ALPHA_TEST LIGHTMAP_ON _MIXED_LIGHTING_SUBTRACTIVE _ADDITIONAL_LIGHTS
Keywords _MAIN_LIGHT_SHADOWS _MAIN_LIGHT_SHADOWS_SCREEN _MAIN_LIGHT_SHADOWS_CASCADE _SHADOWS_SOFT
Code
#define HIGHLIGHTS
#include "lit_forward.glsl"
EndCode

Pass Forward_Mid
Tag Forward_Mid
Keywords ENABLE_HEIGHT_FOG ENABLE_VERTICAL_FOG ENABLE_CHARACTER_LIGHT _SCREEN_SPACE_OCCLUSION
Keywords _OFF_ALPHA_TEST LIGHTMAP_ON _MIXED_LIGHTING_SUBTRACTIVE
Keywords _MAIN_LIGHT_SHADOWS _MAIN_LIGHT_SHADOWS_SCREEN _MAIN_LIGHT_SHADOWS_CASCADE
Code
#include "lit_forward.glsl"
EndCode

Pass BaseOnly
Tag BaseOnly
Keywords LIGHTMAP_ON _MIXED_LIGHTING_SUBTRACTIVE
Code
#include "lit_forward.glsl"
EndCode

Pass DepthOnly
Tag DepthOnly
ColorMask 0
Code
#include "lit_depth.glsl"
EndCode

Pass DepthOnly_Mid
Tag DepthOnly_Mid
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
