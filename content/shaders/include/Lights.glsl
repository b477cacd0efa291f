// The lights that shine on a mesh.

uniform vec3 u_ToSun;
uniform vec3 u_SunColour;
uniform vec3 u_Sky;
uniform vec3 u_Ground;

vec3 Ambient(vec3 normal) {
    return mix(u_Ground, u_Sky, normal.y * 0.5 + 0.5);
}

#if LAMPS
uniform vec4 u_LampPlaces[LAMPS]; // w is one over the squared range.
uniform vec4 u_LampColours[LAMPS];

vec3 Lamps(vec3 place, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 toLamp = u_LampPlaces[i].xyz - place;
        float distanceSquared = dot(toLamp, toLamp) + 1e-4;
        float fade = max(1.0 - distanceSquared * u_LampPlaces[i].w, 0.0);
        // Some light wraps round, as if the room threw it back.
        float facing = max(dot(normal, toLamp) * inversesqrt(distanceSquared) * 0.75 + 0.25, 0.0);
        light += u_LampColours[i].rgb * (fade * fade * facing);
    }
    return light;
}
#endif

#if SHADOWS && VERTEX
uniform mat4 u_ShadowMatrix;
uniform float u_ShadowBias;

vec3 ShadowPlace(vec3 place, vec3 normal) {
    return (u_ShadowMatrix * vec4(place + normal * u_ShadowBias, 1.0)).xyz;
}
#elif SHADOWS
uniform sampler2DShadow u_ShadowMap;

float Sunlit(vec3 shadowPlace) {
    return texture(u_ShadowMap, vec3(shadowPlace.xy, min(shadowPlace.z, 1.0)));
}
#endif
