#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

class LeaderboardDisplayScript;

/// Opens and closes the leaderboards.
class LeaderboardButtonScript final : public Component {
public:
    static void Describe(Fields<LeaderboardButtonScript>& fields);

    /// Offline it says so instead.
    void OnPressed();
    void OnClose();
    /// Only tells the subscribers; the pop-up stays.
    void OnBackToMainMenu() { m_BackToMainMenuEvent(); }
    bool IsOpen() const { return m_bActive; }

    void SubscribeOnCloseEvent(Listener<> action) { m_BackToMainMenuEvent.Add(std::move(action)); }
    void UnsubscribeOnCloseEvent(const Listener<>& action) { m_BackToMainMenuEvent.Remove(action); }

private:
    void OnFirstFrame() override { SetOpen(m_bActive); }
    void SetOpen(bool open);

    Ref<LeaderboardDisplayScript> m_PopUp;
    Ref<Object> m_ClickShield;
    Signal<> m_BackToMainMenuEvent;
    bool m_bActive = false;
};

} // namespace KVB::Dravik
