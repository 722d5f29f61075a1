// Delivers a camera's intermediate image.
Shader Pipeline/FinalBlit
Keywords _LINEAR_TO_SRGB_CONVERSION
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "full_screen.glsl"
#ifdef FRAGMENT
void main() {
    fragColor = EncodeForScreen(texture(_MainTex, uv));
}
#endif
EndCode
