// Copies a picture. Pass 1 smooths its jagged edges on the way, by blurring along them.
#include "Blit"

#if !VERTEX
#if PASS == 1
vec4 At(vec2 pixels) {
    return texture(_MainTex, v_Uv + pixels * u_PixelSize);
}

float LightAt(vec2 pixels) {
    return dot(At(pixels), vec4(0.3, 0.59, 0.11, 0.5));
}

void main() {
    float rising = LightAt(vec2(0.5, 0.5)) - LightAt(vec2(-0.5, -0.5));
    float falling = LightAt(vec2(0.5, -0.5)) - LightAt(vec2(-0.5, 0.5));
    vec2 along = vec2(falling - rising, rising + falling);
    // A faint slope is shading, and stays as it is.
    along *= 0.9 * smoothstep(0.03, 0.14, length(along)) / (length(along) + 1e-5);
    o_Colour = (At(along) + At(-along)) * 0.5;
}
#else
void main() {
    o_Colour = texture(_MainTex, v_Uv);
}
#endif
#endif
