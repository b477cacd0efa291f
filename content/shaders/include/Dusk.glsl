// The lights of a room, turned down by `_LutFadeAmount`: at 0 a colour is as lit, at 1 it has gone to dusk.

uniform float _LutFadeAmount;

vec3 Dusk() {
    return mix(vec3(1.0), vec3(0.24, 0.28, 0.42), _LutFadeAmount);
}
