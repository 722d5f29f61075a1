// The loading view's picture: ridges in mist under a moon. It is drawn, so that it is sharp on any screen.
Shader Lightfoot/LoadingBackdrop
Queue Transparent

Pass
ZWrite Off
Cull Off
Code
#include "vellum.glsl"

// In screen heights, from the middle of the bottom edge.
varying vec2 place;

#ifdef VERTEX
void main() {
    place = vec2((aTexCoord0.x - 0.5) * _ScreenParams.x / _ScreenParams.y, aTexCoord0.y);
    gl_Position = ObjectToClip(aPosition);
}
#else
const vec3 kNight = vec3(0.05, 0.09, 0.16);
const vec3 kMist = vec3(0.47, 0.58, 0.62);
const vec3 kInk = vec3(0.02, 0.04, 0.07);
const vec3 kMoonlight = vec3(0.98, 0.93, 0.78);
const vec2 kMoon = vec2(0.5, 0.76);
const float kMoonRadius = 0.075;
const int kRidgeCount = 4;

// Folded waves make peaks where plain ones would make hills.
float Skyline(float x) {
    return 0.55 * (1.0 - sqrt(sin(x) * sin(x) + 0.01)) + 0.3 * (1.0 - abs(sin(x * 2.3 + 1.7))) +
           0.11 * sin(x * 0.7 + 0.4) + 0.035 * abs(sin(x * 9.1));
}

void main() {
    float pixel = fwidth(place.y);
    float toMoon = distance(place, kMoon) - kMoonRadius;
    vec3 color = mix(kMist, kNight, smoothstep(0.1, 1.0, place.y));
    color += kMoonlight * 0.2 * exp(-9.0 * max(toMoon, 0.0));
    color = mix(kMoonlight, color, smoothstep(-pixel, pixel, toMoon));

    for (int ridge = 0; ridge < kRidgeCount; ++ridge) {
        float nearness = float(ridge) / float(kRidgeCount - 1);
        float foot = mix(0.37, 0.15, nearness);
        float crest = foot + mix(0.2, 0.13, nearness) * Skyline(place.x * mix(4.6, 2.3, nearness) + nearness * 11.0);
        vec3 rock = mix(kMist * 0.62, kInk, nearness);
        float mist = (1.0 - nearness) * 0.6 * smoothstep(0.0, 0.16, crest - place.y);
        color = mix(mix(rock, kMist * 0.8, mist), color, smoothstep(-pixel, pixel, place.y - crest));
    }
    fragColor = vec4(color, 1.0);
}
#endif
EndCode
