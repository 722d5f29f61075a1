// A camera's picture, darkened toward black as "_Process" falls from 1 to 0.
Shader Pipeline/CameraFade
Property _Process Float 1
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "full_screen.glsl"
#ifdef FRAGMENT
uniform float _Process;

void main() {
    vec4 color = texture(_MainTex, uv);
    fragColor = vec4(color.rgb * clamp(_Process, 0.0, 1.0), color.a);
}
#endif
EndCode
