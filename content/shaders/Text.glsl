// Glyphs from their distance fields. The edge is a ramp that is as steep as the text is large on the screen.
#include "Widget"

#if !VERTEX
void main() {
    Show(vec4(clamp(texture(_MainTex, v_Uv).r * v_Edge.x + v_Edge.y, 0.0, 1.0)));
}
#endif
