// A room's picture on its way from day to night.
#include "Widget"

#if !VERTEX
uniform sampler2D _SubtractiveOverlay; // The room by night. Without one, the day picture is shown by moonlight.
uniform float _FadeAmount;

// How the night is graded: exposure, brightness, contrast and saturation, where (1, 0.5, 0.5, 0.5) changes nothing.
// The first is for its shadows, the second for where lightning can reach.
uniform vec4 _NonLightningHSBC;
uniform vec4 _LightningHSBC;

float Luminance(vec3 colour) {
    return dot(colour, vec3(0.299, 0.587, 0.114));
}

vec3 Graded(vec3 colour, vec4 grading) {
    colour = (colour * grading.x - 0.5) * (2.0 * grading.z) + 2.0 * grading.y - 0.5;
    return mix(vec3(Luminance(colour)), colour, 2.0 * grading.w);
}

void main() {
    vec4 day = texture(_MainTex, v_Uv);
#if HAS_SubtractiveOverlay
    vec3 night = texture(_SubtractiveOverlay, v_Uv).rgb;
#else
    vec3 night = mix(vec3(Luminance(day.rgb)), day.rgb, 0.5) * vec3(0.38, 0.46, 0.72);
#endif
#if HAS_LightningHSBC
    night = Graded(night, mix(_NonLightningHSBC, _LightningHSBC, smoothstep(0.08, 0.4, Luminance(night))));
#endif
    Show(vec4(mix(day.rgb, clamp(night, 0.0, day.a), _FadeAmount), day.a));
}
#endif
