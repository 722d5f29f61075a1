// Tints what lies in a projector's frustum: where a shadow projector saw a caster, or with ENABLE_DECAL where the
// texture of a plain projector is opaque. The colour's alpha is its strength.
Shader Pipeline/ProjectorReceiver
Property _MainTex Texture white
Property _Color Color 0 0 0 0.5
Keywords ENABLE_DECAL
Blend SrcAlpha OneMinusSrcAlpha Zero One
ZWrite Off
Offset -1 -1

Pass
Code
#include "vellum.glsl"
varying vec4 projected;
#ifdef VERTEX
uniform mat4 _ProjectionMatrix;

void main() {
    vec3 position = ObjectToWorldPosition(aPosition);
    projected = _ProjectionMatrix * vec4(position, 1.0);
    gl_Position = WorldToClip(position);
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _ProjectionShadowTexture;
uniform vec4 _Color;

void main() {
#ifdef ENABLE_DECAL
    vec3 coord = vec3(projected.xy / projected.w, projected.z);
    fragColor = _Color * texture(_MainTex, coord.xy);
#else
    vec3 coord = projected.xyz / projected.w * 0.5 + 0.5;
    fragColor = vec4(_Color.rgb, _Color.a * texture(_ProjectionShadowTexture, coord.xy).r);
#endif
    if (coord != clamp(coord, 0.0, 1.0)) {
        discard;
    }
}
#endif
EndCode
