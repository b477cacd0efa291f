// An opaque surface whose corners already carry their light.
#include "Mesh"
#include "Dusk"

VARYING vec3 v_Colour;

#if VERTEX
void main() {
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
    v_Colour = a_Colour.rgb * u_Tint.rgb * Dusk();
}
#else
void main() {
    o_Colour = vec4(v_Colour, 1.0);
}
#endif
