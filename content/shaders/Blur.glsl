// Pass 0 copies, into a smaller target; passes 1 and 2 blur down and across, with taps _Parameter.x pixels apart.
#include "Blit"

#if !VERTEX
uniform vec4 _Parameter;

vec4 Pair(vec2 offset) {
    return texture(_MainTex, v_Uv - offset) + texture(_MainTex, v_Uv + offset);
}

void main() {
    o_Colour = texture(_MainTex, v_Uv);
#if PASS != 0
    vec2 stride = u_PixelSize * _Parameter.x * vec2(PASS == 2, PASS == 1);
    o_Colour = o_Colour * 0.28 + Pair(stride) * 0.22 + Pair(2.0 * stride) * 0.106 + Pair(3.0 * stride) * 0.034;
#endif
}
#endif
