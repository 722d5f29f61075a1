// The interface shader without colour, for what cannot be used at the moment.
Shader Interface/Grey
Property _MainTex Texture white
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
uniform vec4 _Color;
varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    color = aColor * _Color;
    PassCanvasPosition();
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    const vec3 kLuminance = vec3(0.299, 0.587, 0.114);
    vec4 coloured = texture(_MainTex, uv) * color;
    fragColor = ClipToCanvas(vec4(vec3(dot(coloured.rgb, kLuminance)), coloured.a));
}
#endif
EndCode
