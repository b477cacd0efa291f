/*
 * Rebuilds a mesh of the pawn's path each late frame: one tube per pair of neighbouring tiles,
 * plus an arrow from the pawn to the tile it is heading for. One static flag, bound to a console
 * variable, switches the drawing and the labels of all pawns together.
 */
#include "board/BoardTile.h"
#include "board/pawns/DebugPawnHUD.h"
#include "board/pawns/Pawn.h"
#include "engine/debug/Console.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik::Board {
namespace {

constexpr Vec3 kLift{0, 0.3f, 0};
constexpr float kLineRadius = 0.04f;
constexpr Color kPassed{0.25f, 0.15f, 0.15f, 1};
constexpr Color kAhead{1, 0, 0, 1};
constexpr Color kHeading{0.1f, 0.3f, 1, 1};

Geometry Line(Vec3 from, Vec3 to, Color colour) {
    return Geometry::Tube(std::array{from + kLift, to + kLift}, kLineRadius, 4).Paint(colour);
}

Geometry Arrow(Vec3 from, Vec3 to, Color colour) {
    constexpr float kHead = 0.25f;
    // Closer than the length of its head the arrow is left out, which also spares Normalised a
    // zero vector.
    if (glm::distance(from, to) < kHead)
        return {};
    const Vec3 back = Normalised(from - to) * kHead;
    Geometry arrow = Line(from, to, colour);
    for (const float degrees : {-35.0f, 35.0f})
        arrow.Append(Line(to, to + AngleAxis(degrees, kUp) * back, colour));
    return arrow;
}

/// Draws the walk of the pawn above it with the renderer on its object, and shows the pawn's label, while the
/// console's "DrawPawnPaths" is on.
class DebugPawnPath final : public Component {
    void OnCreated() override {
        m_Pawn = Self().FindInParents<Pawn>();
        m_Renderer = Self().Get<MeshRenderer>();
        m_Label = m_Pawn->Self().Get<DebugPawnHUD>();
        Console::AddVariable(Lifetime::Forever(), "DrawPawnPaths", s_IsDrawn);
    }

    void OnLateFrame() override {
        if (m_Label && m_Label->IsEnabled() != s_IsDrawn)
            m_Label->SetEnabled(s_IsDrawn);
        const auto path = m_Pawn->WalkedPath();
        const std::size_t target = m_Pawn->CurrentPathNode();
        // WalkedPath is empty for an idle pawn, so the index test fails and the renderer goes off.
        m_Renderer->SetEnabled(s_IsDrawn && target < path.size());
        if (!m_Renderer->IsEnabled())
            return;

        Geometry lines;
        // With four tiles and target 2, the stretch 0-1 is painted as passed, and 1-2 and 2-3 as
        // ahead.
        for (std::size_t node = 1; node < path.size(); ++node)
            lines.Append(
                Line(path[node - 1]->WorldLocation(), path[node]->WorldLocation(), node < target ? kPassed : kAhead));
        lines.Append(Arrow(m_Pawn->WorldLocation(), path[target]->WorldLocation(), kHeading));
        // The lines are in world space, but the renderer applies this object's transform, so its
        // inverse is baked in to cancel it.
        m_Renderer->mesh = Mesh::Create(Geometry().Append(lines, glm::inverse(Self().LocalToWorld())));
    }

    static inline bool s_IsDrawn = false;

    Ref<Pawn> m_Pawn;
    Ref<MeshRenderer> m_Renderer;
    Ref<DebugPawnHUD> m_Label;
};

} // namespace

REGISTER_TYPE(DebugPawnPath);

} // namespace KVB::Dravik::Board
