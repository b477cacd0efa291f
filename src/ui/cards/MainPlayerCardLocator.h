#pragma once

#include "kit/Kit.h"

namespace Engine {
class Image;
}

namespace KVB::Dravik {

/// Where the local player's cards lie. They are created under this object.
class MainPlayerCardLocator final : public Component {
public:
    static void Describe(Fields<MainPlayerCardLocator>& fields);

    Signal<>& OnDismiss() { return m_OnDismiss; }
    void OnBackgroundPressed() { m_OnDismiss(); }

    /// The pivot of the open fan, the place of the closed hand, and where a dealt card appears.
    Ref<Object> CardFanOutPoint;
    Ref<Object> CardStartPoint;
    Ref<Object> CardDropPoint;
    float CardScaleStart = 0.3f;
    float CardScaleFanOpen = 1.25f;
    /// Behind the open fan.
    Ref<Image> Background;

private:
    Signal<> m_OnDismiss;
};

} // namespace KVB::Dravik
