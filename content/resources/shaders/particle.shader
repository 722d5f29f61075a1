// Texture times colour times the particle's colour. In the interface it follows the alpha of canvas groups, and with
// ENABLE_POST_EFFECT is cut to "_ClipRect". A single-mesh particle needs MESH_PARTICLE for its tint and its cell of
// the sheet, and BILLBOARD to face the camera.
Shader Pipeline/Particle
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _AlphaMultiplier Float 1
Property _ClipRect Vector 0 0 0 0
Property _PostEffectType Int 0
Property _VertColor Color 1 1 1 1
Property _UVAnimationSheet Vector 0 0 1 1
Property _BillboardScale Vector 1 1 1 0
Property _SrcBlend Float 5
Property _DstBlend Float 10
Property _ZTest Float 4
Property _CullMode Float 0
Queue Transparent
Keywords ENABLE_POST_EFFECT MESH_PARTICLE BILLBOARD
Blend [_SrcBlend] [_DstBlend]
ZTest [_ZTest]
ZWrite Off
Cull [_CullMode]

Pass Forward
Tag Forward
Code
#include "vellum.glsl"
varying vec2 uv;
varying vec4 tint;
varying vec4 clipPosition;
#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _AlphaMultiplier;
uniform vec4 _VertColor;
uniform vec4 _UVAnimationSheet;  // u and v offset, columns, rows
uniform vec4 _UV0_ZW;
uniform vec4 _BillboardScale;
uniform vec4 _BillboardRot;  // in degrees

mat2 Turn(float turn) {
    float angle = radians(turn);
    return mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
}

vec3 PlaceVertex() {
#ifdef BILLBOARD
    vec3 offset = aPosition * _BillboardScale.xyz;
    offset.xy = Turn(_BillboardRot.z) * offset.xy;
    offset.yz = Turn(_BillboardRot.x) * offset.yz;
    offset.zx = Turn(_BillboardRot.y) * offset.zx;
    // The view looks down its negative z.
    return ObjectToWorldPosition(vec3(0.0)) + mat3(vellum_MatrixInvV) * vec3(offset.xy, -offset.z);
#else
    return ObjectToWorldPosition(aPosition);
#endif
}

void main() {
    uv = aTexCoord0.xy;
    tint = aColor * _Color * vec4(1.0, 1.0, 1.0, _AlphaMultiplier);
#ifdef MESH_PARTICLE
    uv = uv / _UVAnimationSheet.zw + _UVAnimationSheet.xy + _UV0_ZW.xy;
    tint *= _VertColor;
#endif
    uv = TransformUv(uv, _MainTex_ST);
    clipPosition = WorldToClip(PlaceVertex());
    gl_Position = clipPosition;
}
#else
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;  // the texture's own, which an effect's template may set
uniform vec4 _ClipRect;  // least and greatest x and y, in pixels of the screen; all zeros for none

void main() {
    fragColor = texture(_MainTex, uv, _MainTex_MipBias) * tint;
#ifdef ENABLE_POST_EFFECT
    vec2 pixel = (clipPosition.xy / clipPosition.w * 0.5 + 0.5) * _ScreenParams.xy;
    if (_ClipRect != vec4(0.0) && pixel != clamp(pixel, _ClipRect.xy, _ClipRect.zw)) {
        discard;
    }
#endif
}
#endif
EndCode
