// What the engine supplies to the shader of a mesh. Places and directions are in world space.

uniform vec4 u_Tint; // The renderer's colour.
uniform vec3 u_Eye;
uniform float u_Time;

#if VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Colour;
layout(location = 4) in float a_Glow;

uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProjection;

#define VARYING out
#else
out vec4 o_Colour;

#define VARYING in
#endif
