// One direction of a Gaussian blur, whose taps lie "_Offsets" apart.
Shader Pipeline/Blur
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "full_screen.glsl"
#ifdef FRAGMENT
#include "gaussian.glsl"
uniform vec4 _Offsets;

void main() {
    fragColor = BlurAlong(_MainTex, uv, _Offsets.xy);
}
#endif
EndCode
