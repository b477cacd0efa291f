// The glow round a lamp: a level square that is turned to face the eye about its centre, which the normal holds.
#include "Mesh"
#include "Dusk"

VARYING vec3 v_Colour;
VARYING vec2 v_Offset;

#if VERTEX
void main() {
    vec3 centre = (u_Model * vec4(a_Normal, 1.0)).xyz;
    vec3 toEye = normalize(u_Eye - centre);
    vec3 right = normalize(vec3(-toEye.z, 0.0, toEye.x));
    vec2 corner = (a_Position - a_Normal).xz;
    // A little towards the eye, so that the lamp itself does not hide it.
    vec3 place = centre + toEye * 0.3 + right * corner.x + cross(right, toEye) * corner.y;
    gl_Position = u_ViewProjection * vec4(place, 1.0);
    // A lamp that is turned down glows the less.
    v_Colour = a_Colour.rgb * u_Tint.rgb * (1.0 - 0.8 * _LutFadeAmount);
    v_Offset = a_Uv * 2.0 - 1.0;
}
#else
void main() {
    float nearness = max(1.0 - length(v_Offset), 0.0);
    o_Colour = vec4(v_Colour * nearness * nearness * 0.5, 0.0);
}
#endif
