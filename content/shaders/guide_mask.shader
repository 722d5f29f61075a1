// The guide highlight: the picture darkened by _Color outside a rounded opening, a capsule of _Radius around the
// segment from (_Center_X, _Center_Y) to (_Center_XR, _Center_YR). Positions are shares of the picture's width and
// height; the radius counts halves of its height, as the guide mask reckons it. Drawn as an image over the interface, or as a camera's
// full-screen effect over what the camera drew.
Shader UI/GuideMask
Property _MainTex Texture white
Property _Color Color 0 0 0 0.75
Property _Radius Float 2
Property _Center_X Float 0.5
Property _Center_Y Float 0.5
Property _Center_XR Float 0.5
Property _Center_YR Float 0.5
Queue Transparent

Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
Code
#include "vellum.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Radius;
uniform float _Center_X;
uniform float _Center_Y;
uniform float _Center_XR;
uniform float _Center_YR;
varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    // Width over height, from how fast each share changes from pixel to pixel.
    float aspect = abs(dFdy(uv.y)) / max(abs(dFdx(uv.x)), 1e-8);
    vec2 scale = vec2(aspect, 1.0);
    vec2 point = uv * scale;
    vec2 from = vec2(_Center_X, _Center_Y) * scale;
    vec2 along = vec2(_Center_XR, _Center_YR) * scale - from;
    float share = clamp(dot(point - from, along) / max(dot(along, along), 1e-8), 0.0, 1.0);
    float distance = 2.0 * length(point - from - along * share);
    float outside = smoothstep(_Radius - 0.005, _Radius, distance);
    vec4 picture = texture(_MainTex, uv);
    fragColor = vec4(picture.rgb * _Color.rgb, picture.a * _Color.a * outside);
}
#endif
EndCode
