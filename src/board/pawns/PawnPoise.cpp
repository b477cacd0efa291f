#include "board/pawns/PawnPoise.h"

namespace KVB::Dravik::Board {

namespace {

/// Just above the rugs and the tile markers.
constexpr float kShadowHeight = 0.05f;

} // namespace

REGISTER_TYPE(PawnPoise);

void PawnPoise::Describe(Fields<PawnPoise>& fields) {
    fields.Add("m_Token", &PawnPoise::m_Token).Required();
    fields.Add("m_Shadow", &PawnPoise::m_Shadow).Required();
}

void PawnPoise::OnLateFrame() {
    m_Token->SetLocalRotation(glm::inverse(Self().LocalRotation()));
    m_Shadow->SetPosition(Self().Position() * Vec3(1, 0, 1) + kUp * kShadowHeight);
}

} // namespace KVB::Dravik::Board
