#pragma once

#include "game/boosters/Booster.h"

namespace KVB::Dravik {

namespace UI {
class BoosterBannerUI;
}

/// The hint cards of a match: which are armed, and their payment from the player's inventory.
class BoosterController final : public Component {
public:
    Ref<Booster> GetBoosterById(int id) const;

    /// Of the boosters that cannot be combined, one at most is armed. False for an unknown or unavailable one.
    bool ToggleArmBooster(int boosterId);
    void DisarmNoncombinable();
    void DisarmAll();

    /// Shows nothing for an id that names no booster of the match.
    void ShowBoosterBanner(int boosterId, bool bCancelRequired);
    void HideBoosterBanner(int boosterId);

    /// Pays for one use. The callback hears exactly once whether it was paid, perhaps before this returns.
    void ConsumeBooster(int boosterId, Listener<bool> callback);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnPaymentAnswered(Booster& booster, bool isPaid);
    void HideBusyOverlay();

    std::vector<Ref<Booster>> m_Boosters;
    Ref<UI::BoosterBannerUI> m_BoosterBannerUI;
    bool m_IsPaying = false;
};

} // namespace KVB::Dravik
