// What the engine supplies to a shader that fills a render texture, and the vertex stage.

#if VERTEX
out vec2 v_Uv;

void main() {
    v_Uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(v_Uv * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 v_Uv;
out vec4 o_Colour;

uniform sampler2D _MainTex;
uniform vec2 u_PixelSize; // Of the target, in texture coordinates.
#endif
