#pragma once

#include "kit/EventManager.h"

namespace KVB::Dravik {

class CardLocator;
class FTUEController;

namespace UI {
class BoosterTooltipUI;
class BoosterUI;
} // namespace UI

/// The menu of hint cards: it answers their buttons, and holds the places and shields that they share.
class BoosterHUDController final : public Component {
public:
    static void Describe(Fields<BoosterHUDController>& fields);

    /// Ignored while a card is on the screen.
    void OnBoosterPressed(UI::BoosterUI& button);
    void RefreshAll();
    /// Takes every armed card back.
    void ResetAll();

    /// Holds the card that is being played, clear of the menu, which closes meanwhile.
    Ref<Object> m_CardLayer;
    Ref<CardLocator> m_BoosterCentreLocator;
    Ref<CardLocator> m_TopPanelLocator;
    Ref<Object> m_ClickConfirmationArea;
    Ref<Object> m_PeekClickShield;
    Ref<UI::BoosterTooltipUI> m_PanelLeftTooltipUI;
    Ref<UI::BoosterTooltipUI> m_PanelRightTooltipUI;
    std::vector<Ref<Object>> m_ToolTipPoints;

private:
    void OnFirstFrame() override;
    void OnBoosterActive(const Payload& isActive);
    void Play(int boosterId);

    bool m_boosterIsActive = false;
};

/// Fills the menu with the hint cards of this kind of match, and hands their buttons to the lessons about them.
class OnlineController final : public Component {
public:
    static void Describe(Fields<OnlineController>& fields);

private:
    void OnFirstFrame() override;

    Ref<FTUEController> m_FTUEController;
    Ref<Object> m_BoosterContainer;
    Ref<Object> m_PermanentBoosterContainer;
    std::vector<std::string> m_BoosterButtonsOfflinePaths;
    std::vector<std::string> m_BoosterButtonsOnlinePaths;
};

} // namespace KVB::Dravik
