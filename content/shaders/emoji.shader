// The quads of an emoji text: glyphs, flashing glyphs, emoji and underlines, told apart by their uv.
Shader Lightfoot/Emoji
Property _MainTex Texture white
Property _EmojiTex Texture white
Property _Color Color 1 1 1 1
Property _Stencil Int 0
Property _StencilComp Int 8
Property _StencilOp Int 0
Property _StencilReadMask Int 255
Property _StencilWriteMask Int 255
Property _ColorMask Int 15
Queue Transparent
Keywords VELLUM_UI_CLIP_RECT VELLUM_UI_ALPHACLIP

Pass
Blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
ZWrite Off
Cull Off
ColorMask [_ColorMask]
StencilRef [_Stencil]
StencilComp [_StencilComp]
StencilPass [_StencilOp]
StencilReadMask [_StencilReadMask]
StencilWriteMask [_StencilWriteMask]
Code
#include "vellum.glsl"
#include "vellum_ui.glsl"

uniform sampler2D _MainTex;
uniform sampler2D _EmojiTex;
uniform vec4 _Color;
varying vec4 uv;
varying vec4 color;

#ifdef VERTEX
const float kFlashRadiansPerSecond = 6.2831853;

void main() {
    uv = aTexCoord0;
    color = aColor * _Color;
    if (uv.z < 0.0) {
        color.a *= 0.5 + 0.5 * cos(_Time.y * kFlashRadiansPerSecond);
    }
    PassCanvasPosition();
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    vec4 emoji = texture(_EmojiTex, uv.zw) * vec4(1.0, 1.0, 1.0, color.a);
    vec4 glyph = texture(_MainTex, uv.xy) * color;
    bool isUnderline = uv.xy == vec2(0.0);
    fragColor = ClipToCanvas(uv.z > 0.0 ? emoji : isUnderline ? color : glyph);
}
#endif
EndCode
