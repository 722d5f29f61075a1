// The interface's looks that no mesh can give: blur, an overlay texture (still or scrolling), an inner bevel and grey,
// each switched on by its keyword. The bevel reads each quad's edge directions from the tangent and its texture
// rectangle from uv1; the overlay reads its coordinates from uv1.
Shader UI/Effect
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Property _BlurDistance Float 0
Property _OverlayTex Texture white
Property _OverlayColorMode Int 0
Property _OverlaySpeed Float 0
Property _HighlightColor Color 1 1 1 1
Property _HighlightColorMode Int 0
Property _ShadowColor Color 0 0 0 1
Property _ShadowColorMode Int 0
Property _HighlightOffset Vector 1 1 0 0
Property _GrayLerp Float 0
Property _Stencil Int 0
Property _StencilComp Int 8
Property _StencilOp Int 0
Property _StencilReadMask Int 255
Property _StencilWriteMask Int 255
Property _ColorMask Int 15
Queue Transparent
Keywords VELLUM_UI_CLIP_RECT VELLUM_UI_ALPHACLIP UIEFFECT_BLUR UIEFFECT_OVERLAY UIEFFECT_OVERLAY_ANIMATION UIEFFECT_INNER_BEVEL UIEFFECT_GRAYSCALE UIEFFECT_GRAYSCALE_LERP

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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform float _BlurDistance;
uniform sampler2D _OverlayTex;
uniform int _OverlayColorMode;
uniform float _OverlaySpeed;
uniform vec4 _HighlightColor;
uniform int _HighlightColorMode;
uniform vec4 _ShadowColor;
uniform int _ShadowColorMode;
uniform vec4 _HighlightOffset;
uniform float _GrayLerp;
varying vec2 uv;
varying vec4 color;
varying vec4 effectUv;
varying vec4 edges;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    color = aColor * _Color;
    effectUv = aTexCoord1;
    edges = aTangent;
    PassCanvasPosition();
    gl_Position = ObjectToClip(aPosition);
}
#else
// Blend 0 lays the colour over by its alpha, Additive adds it, Screen brightens.
vec3 Mix(vec3 base, vec4 over, int mode) {
    if (mode == 1) {
        return base + over.rgb * over.a;
    }
    if (mode == 2) {
        return mix(base, 1.0 - (1.0 - base) * (1.0 - over.rgb), over.a);
    }
    return mix(base, over.rgb, over.a);
}

vec4 Sample(vec2 at) {
#ifdef UIEFFECT_BLUR
    vec2 step = _MainTex_TexelSize.xy * _BlurDistance;
    vec4 sum = texture(_MainTex, at) * 0.4;
    sum += texture(_MainTex, at + vec2(step.x, 0.0)) * 0.15;
    sum += texture(_MainTex, at - vec2(step.x, 0.0)) * 0.15;
    sum += texture(_MainTex, at + vec2(0.0, step.y)) * 0.15;
    sum += texture(_MainTex, at - vec2(0.0, step.y)) * 0.15;
    return sum;
#else
    return texture(_MainTex, at);
#endif
}

void main() {
    vec4 result = Sample(uv) * color;
#if defined(UIEFFECT_OVERLAY) || defined(UIEFFECT_OVERLAY_ANIMATION)
    vec2 overlayUv = effectUv.xy;
#ifdef UIEFFECT_OVERLAY_ANIMATION
    overlayUv.x += _Time.y * _OverlaySpeed;
#endif
    result.rgb = Mix(result.rgb, texture(_OverlayTex, overlayUv), _OverlayColorMode);
#endif
#ifdef UIEFFECT_INNER_BEVEL
    // Where the alpha falls off towards the light, the edge is lit; away from it, shaded.
    vec2 offset = _HighlightOffset.xy * _MainTex_TexelSize.xy;
    float towardLight = texture(_MainTex, uv + offset * edges.xy).a;
    float awayFromLight = texture(_MainTex, uv - offset * edges.zw).a;
    result.rgb = Mix(result.rgb, vec4(_HighlightColor.rgb, _HighlightColor.a * (1.0 - towardLight)), _HighlightColorMode);
    result.rgb = Mix(result.rgb, vec4(_ShadowColor.rgb, _ShadowColor.a * (1.0 - awayFromLight)), _ShadowColorMode);
#endif
#if defined(UIEFFECT_GRAYSCALE) || defined(UIEFFECT_GRAYSCALE_LERP)
    float gray = dot(result.rgb, vec3(0.299, 0.587, 0.114));
#ifdef UIEFFECT_GRAYSCALE
    result.rgb = vec3(gray);
#else
    result.rgb = mix(vec3(gray), result.rgb, _GrayLerp);
#endif
#endif
    fragColor = ClipToCanvas(result);
}
#endif
EndCode
