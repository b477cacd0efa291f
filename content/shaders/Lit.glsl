// A surface in the light of the sun and the lamps. Whatever can be is worked out per vertex.
#include "Mesh"
#include "Lights"
#include "Dusk"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _EmissionColor;
uniform float _Gloss;

VARYING vec4 v_Shaded;
VARYING vec3 v_Sunlight;
VARYING vec3 v_Albedo;
VARYING vec3 v_Place;
VARYING vec3 v_Normal;
VARYING vec3 v_ShadowPlace;
VARYING vec2 v_Uv;

#if VERTEX
void main() {
    v_Place = (u_Model * vec4(a_Position, 1.0)).xyz;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * vec4(v_Place, 1.0);

    vec4 colour = a_Colour * _Color * u_Tint;
    colour.rgb *= Dusk() * colour.a;
    v_Albedo = colour.rgb * max(1.0 - a_Glow, 0.0);
    v_Shaded = vec4(v_Albedo * Ambient(v_Normal) + colour.rgb * a_Glow + _EmissionColor.rgb * colour.a, colour.a);
    v_Sunlight = v_Albedo * u_SunColour * max(dot(v_Normal, u_ToSun), 0.0);
#if SHADOWS
    v_ShadowPlace = ShadowPlace(v_Place, v_Normal);
#else
    v_Shaded.rgb += v_Sunlight;
#endif
}
#else
void main() {
    o_Colour = v_Shaded;
    float sunlit = 1.0;
#if SHADOWS
    sunlit = Sunlit(v_ShadowPlace);
    o_Colour.rgb += v_Sunlight * sunlit;
#endif
#if LAMPS
    o_Colour.rgb += v_Albedo * Lamps(v_Place, v_Normal);
#endif
#if HAS_MainTex
    o_Colour *= texture(_MainTex, v_Uv);
#endif
#if HAS_Gloss
    vec3 normal = normalize(v_Normal);
    vec3 toEye = normalize(u_Eye - v_Place);
    float highlight = pow(max(dot(normal, normalize(toEye + u_ToSun)), 0.0), 48.0);
    float rim = 1.0 - abs(dot(normal, toEye));
    o_Colour.rgb += (u_SunColour * highlight * sunlit + u_Sky * rim * rim * rim * 0.6) * _Gloss * o_Colour.a;
#endif
}
#endif
