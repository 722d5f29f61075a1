// What a 3D model inside an interface takes with ENABLE_POST_EFFECT. The bits of _PostEffectType are those of the
// shader keyword asset: "NormalGray" greys, "Mask_ClipRect" discards what lies outside _ClipRect, which holds the least
// and greatest x and y in pixels of the screen from the bottom left.
#ifndef VERTEX
#ifdef ENABLE_POST_EFFECT
uniform float _PostEffectType;
uniform vec4 _ClipRect;

const int kNormalGrayBit = 1;
const int kMaskClipRectBit = 8;

vec4 ApplyPostEffect(vec4 color) {
    int type = int(_PostEffectType + 0.5);
    if ((type & kMaskClipRectBit) != 0 && gl_FragCoord.xy != clamp(gl_FragCoord.xy, _ClipRect.xy, _ClipRect.zw)) {
        discard;
    }
    if ((type & kNormalGrayBit) != 0) {
        color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    }
    return color;
}
#else
vec4 ApplyPostEffect(vec4 color) {
    return color;
}
#endif
#endif
