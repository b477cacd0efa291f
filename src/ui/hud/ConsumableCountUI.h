#pragma once

#include "kit/Kit.h"

namespace Engine {
class Text;
}

namespace KVB::Dravik::UI {

/// Keeps the text on its object at the number of hint cards that the player owns.
class ConsumableCountUI final : public Component {
public:
    static void Describe(Fields<ConsumableCountUI>& fields);

    std::string consumableType;

private:
    void OnFirstFrame() override;
    void UpdateCount();

    Ref<Text> m_Text;
};

} // namespace KVB::Dravik::UI
