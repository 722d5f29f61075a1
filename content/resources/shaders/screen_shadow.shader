// Darkens the opaque image where the main light does not reach.
Shader Pipeline/ScreenShadow
Keywords _MAIN_LIGHT_SHADOWS_SCREEN _MAIN_LIGHT_SHADOWS_CASCADE _SHADOWS_SOFT
ZTest Always
ZWrite Off
Cull Off

Pass
Code
#include "full_screen.glsl"
#ifdef FRAGMENT
#include "shadows.glsl"
uniform sampler2D _MainTex_Depth;
uniform mat4 vellum_MatrixInvVP;
uniform float _ScreenShadowIntensity;

void main() {
    fragColor = texture(_MainTex, uv);
    float depth = texture(_MainTex_Depth, uv).r;
    if (depth < 1.0) {
        vec4 position = vellum_MatrixInvVP * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
        fragColor.rgb *= mix(1.0, MainLightShadow(position.xyz / position.w), _ScreenShadowIntensity);
    }
}
#endif
EndCode
