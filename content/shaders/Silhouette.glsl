// A mesh in one flat colour. Pass 1 grows it on the screen, for outlines.
#include "Mesh"

#if VERTEX
layout(location = 5) in vec3 a_Outwards;

uniform vec2 u_Growth; // In clip space.

void main() {
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
#if PASS == 1
    vec4 outwards = u_ViewProjection * vec4(u_NormalMatrix * a_Outwards, 0.0);
    vec2 onScreen = (outwards.xy - gl_Position.xy / gl_Position.w * outwards.w) / u_Growth;
    gl_Position.xy += onScreen / max(length(onScreen), 1e-6) * u_Growth * gl_Position.w;
#endif
}
#else
void main() {
    o_Colour = vec4(u_Tint.rgb * u_Tint.a, u_Tint.a);
}
#endif
