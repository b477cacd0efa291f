// What the engine supplies to the shader of a widget, and the vertex stage.

#if VERTEX
layout(location = 0) in vec3 a_Position; // x, y and w of clip space.
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Colour;
layout(location = 3) in vec2 a_Edge;
layout(location = 4) in vec2 a_MaskUv;

out vec2 v_Uv;
out vec4 v_Colour;
out vec2 v_Edge;
out vec2 v_MaskUv;

void main() {
    gl_Position = vec4(a_Position.xy, 0.0, a_Position.z);
    v_Uv = a_Uv;
    v_Colour = a_Colour;
    v_Edge = a_Edge;
    v_MaskUv = a_MaskUv;
}
#else
in vec2 v_Uv;
in vec4 v_Colour;
in vec2 v_Edge;
in vec2 v_MaskUv;
out vec4 o_Colour;

uniform sampler2D _MainTex;
uniform sampler2D u_Mask;

// Puts out a colour, with the widget's own colour and its mask applied.
void Show(vec4 colour) {
    o_Colour = colour * v_Colour;
#if MASKED
    o_Colour *= texture(u_Mask, v_MaskUv).a;
#endif
}
#endif
