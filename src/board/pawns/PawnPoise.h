#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Board {

/// However its pawn turns and hops, keeps the token's emblem towards the player and the shadow on the floor.
class PawnPoise final : public Component {
public:
    static void Describe(Fields<PawnPoise>& fields);

private:
    void OnLateFrame() override;

    Ref<Object> m_Token;
    Ref<Object> m_Shadow;
};

} // namespace KVB::Dravik::Board
