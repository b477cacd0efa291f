#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Picks the graphics quality by the memory of the device.
class CustomQualitySettingSetter final : public Component {
public:
    static void SetQuality();
    /// -1 where no level has that name.
    static int GetQualityIndex(std::string_view name);

private:
    void OnCreated() override { SetQuality(); }
};

} // namespace KVB::Dravik
