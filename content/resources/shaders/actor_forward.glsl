// The colour pass of the actor shader: lit as the other lit shaders, then changed by the post effects.

#include "lit_surface.glsl"
#include "vellum_lighting.glsl"

varying vec3 worldPosition;
varying vec3 worldNormal;
varying vec4 clipPosition;

#ifdef VERTEX
void main() {
    Vertex vertex = PlaceVertex();
    worldPosition = vertex.position;
    worldNormal = vertex.normal;
    clipPosition = WorldToClip(vertex.position);
    gl_Position = clipPosition;
}
#else
#include "lit_models.glsl"
#include "scene_features.glsl"
#include "shadows.glsl"

uniform vec4 _MainColor;
uniform vec4 _EmissionColor;
uniform int _PostEffectType;
uniform sampler2D _PostEffectTex;
uniform vec4 _PostEffectParam;
uniform vec4 _ClipRect;  // least and greatest x and y, in pixels of the screen; all zeros for none

const int kGray = 1;
const int kMultiColor = 2;
const int kDissolve = 4;
const int kClipRect = 8;
const int kBlink = 16;
const float kBlinkWhite = 0.6;

bool HasEffect(int bit) {
    return (_PostEffectType & bit) != 0;
}

// Grey, tint and blink change the colour; dissolve and clipping leave holes.
vec3 ApplyPostEffects(vec3 color) {
#ifdef ENABLE_POST_EFFECT
    if (HasEffect(kDissolve) && texture(_PostEffectTex, uv).r < _PostEffectParam.x) {
        discard;
    }
    vec2 pixel = (clipPosition.xy / clipPosition.w * 0.5 + 0.5) * _ScreenParams.xy;
    if (HasEffect(kClipRect) && _ClipRect != vec4(0.0) && pixel != clamp(pixel, _ClipRect.xy, _ClipRect.zw)) {
        discard;
    }
    if (HasEffect(kGray)) {
        color = vec3(dot(color, vec3(0.299, 0.587, 0.114)));
    }
    if (HasEffect(kMultiColor)) {
        color *= _PostEffectParam.rgb;
    }
    if (HasEffect(kBlink)) {
        color = mix(color, vec3(1.0), kBlinkWhite);
    }
#endif
    return color;
}

void main() {
    vec4 base = SampleBaseColor() * _MainColor;
#ifdef ENABLE_MAIN_TEX_USE_CHANNEL_RGB
    base.a = _MainColor.a * _Color.a;
#endif
    ClipHoles(base.a);

    vec3 toViewer = _WorldSpaceCameraPos.xyz - worldPosition;
    Surface surface;
    surface.position = worldPosition;
    surface.normal = normalize(worldNormal);
    surface.toViewer = normalize(toViewer);
    SetReflectance(surface, base.rgb);

    Light light = MainLight();
    vec3 color = ShadeAmbient(surface, SampleAmbient(surface.normal));
    color += ShadeDirect(surface, light) * MainLightShadow(surface.position);
    color += CharacterLight(surface.diffuse, surface.normal, surface.toViewer) + _EmissionColor.rgb;
    color = ApplyVerticalFog(ApplyPostEffects(color), worldPosition);
#ifdef ENABLE_ALPHA_BLEND
    fragColor = vec4(color, base.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
#endif
