// A picture or a plain colour on a canvas.
#include "Widget"

#if !VERTEX
uniform vec4 _Color;

void main() {
    vec4 colour = vec4(1.0);
#if HAS_MainTex
    colour = texture(_MainTex, v_Uv);
#endif
#if HAS_Color
    colour *= vec4(_Color.rgb * _Color.a, _Color.a);
#endif
    Show(colour);
}
#endif
