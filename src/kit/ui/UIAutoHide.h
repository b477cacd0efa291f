#pragma once

#include "kit/Kit.h"

namespace KVB::UI {

/// Marks an object that is active in its scene, so that it gets created, but should start hidden.
class UIAutoHide final : public Component {
public:
    static void Describe(Fields<UIAutoHide>& fields);

    bool HideOnStartup = true;
};

/// On its first frame, hides the marked objects on and below its own.
class UIAutoHideController final : public Component {
    void OnFirstFrame() override;
};

} // namespace KVB::UI

namespace KVB::Dravik {

/// Switches off an image that only marks a spot for whoever lays out the screen.
class HideUIImageInGame final : public Component {
    void OnCreated() override;
};

} // namespace KVB::Dravik
