// Level ground of a board: a pattern and the baked light, both laid across the world's x and z.
#include "Mesh"
#include "Dusk"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _LightMap;
uniform vec4 _LightMap_ST;
uniform float _LightRange;

VARYING vec3 v_Colour;
VARYING vec2 v_Uv;
VARYING vec2 v_LightUv;

#if VERTEX
void main() {
    vec4 place = u_Model * vec4(a_Position, 1.0);
    gl_Position = u_ViewProjection * place;
    v_Colour = a_Colour.rgb * u_Tint.rgb * Dusk() * _LightRange;
    v_Uv = place.xz * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightUv = place.xz * _LightMap_ST.xy + _LightMap_ST.zw;
}
#else
void main() {
    o_Colour = vec4(v_Colour * textureLod(_LightMap, v_LightUv, 0.0).rgb, 1.0);
#if HAS_MainTex
    o_Colour.rgb *= texture(_MainTex, v_Uv).rgb;
#endif
}
#endif
