#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// The studio's logo. Its animation, or a tap, leads on to the game.
class QuillburnLogo final : public Component {
public:
    static void Describe(Fields<QuillburnLogo>& fields);

    void GoToMainScene();

private:
    bool m_IsLeaving = false;
};

} // namespace KVB::Dravik
