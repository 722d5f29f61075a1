// Texture times colour times the particle's colour. In the interface it follows the alpha of canvas groups, and with
// ENABLE_POST_EFFECT is cut to "_ClipRect".
Shader Pipeline/Particle
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _AlphaMultiplier Float 1
Property _ClipRect Vector 0 0 0 0
Property _PostEffectType Int 0
Property _SrcBlend Float 5
Property _DstBlend Float 10
Property _ZTest Float 4
Property _CullMode Float 0
Queue Transparent
Keywords ENABLE_POST_EFFECT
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

void main() {
    uv = TransformUv(aTexCoord0.xy, _MainTex_ST);
    tint = aColor * _Color * vec4(1.0, 1.0, 1.0, _AlphaMultiplier);
    clipPosition = ObjectToClip(aPosition);
    gl_Position = clipPosition;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;  // least and greatest x and y, in pixels of the screen; all zeros for none

void main() {
    fragColor = texture(_MainTex, uv) * tint;
#ifdef ENABLE_POST_EFFECT
    vec2 pixel = (clipPosition.xy / clipPosition.w * 0.5 + 0.5) * _ScreenParams.xy;
    if (_ClipRect != vec4(0.0) && pixel != clamp(pixel, _ClipRect.xy, _ClipRect.zw)) {
        discard;
    }
#endif
}
#endif
EndCode
