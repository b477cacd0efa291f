// A surface in its own colours, whatever the light.
#include "Mesh"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

VARYING vec4 v_Colour;
VARYING vec2 v_Uv;

#if VERTEX
void main() {
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
    v_Colour = a_Colour * _Color * u_Tint;
    v_Colour.rgb *= v_Colour.a;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
}
#else
void main() {
    o_Colour = v_Colour;
#if HAS_MainTex
    o_Colour *= texture(_MainTex, v_Uv);
#endif
}
#endif
