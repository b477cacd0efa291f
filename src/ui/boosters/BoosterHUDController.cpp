/*
 * Turns presses on the hint card buttons into play, and builds those buttons to suit the match.
 * OnlineController clones them on its first frame, offline as well as online, and hands some to
 * the tutorial. BoosterHUDController judges a press by the state of the button and its booster,
 * then refreshes the buttons, as it also does when products or booster states change. While a
 * booster is active, presses are ignored.
 */
#include "ui/boosters/BoosterHUDController.h"

#include "engine/widgets/Button.h"
#include "game/GameSettings.h"
#include "game/boosters/BoosterController.h"
#include "online/IAPController.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/boosters/BoosterTooltipUI.h"
#include "ui/boosters/BoosterUI.h"
#include "ui/cards/CardLocator.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

/// The place in a list of buttons of the one that is never spent.
constexpr std::size_t kPermanentEntry = 3;

/// The place in the tutorial's table of the lesson that points at a hint card's button.
std::optional<std::size_t> LessonSlotOf(int boosterId) {
    // The slots skip 14, and a card not named here, such as the reveal card, gets no lesson.
    switch (boosterId) {
    case kMoveRoomBoosterId: return 13;
    case kPeekBoosterId: return 15;
    case kWarningBoosterId: return 16;
    case kAccuseBoosterId: return 17;
    default: return std::nullopt;
    }
}

} // namespace

REGISTER_TYPE(BoosterHUDController);

void BoosterHUDController::Describe(Fields<BoosterHUDController>& fields) {
    using Menu = BoosterHUDController;
    fields.Add("m_CardLayer", &Menu::m_CardLayer).Required();
    fields.Add("m_BoosterCentreLocator", &Menu::m_BoosterCentreLocator).Required();
    fields.Add("m_TopPanelLocator", &Menu::m_TopPanelLocator).Required();
    fields.Add("m_ClickConfirmationArea", &Menu::m_ClickConfirmationArea).Required();
    fields.Add("m_PeekClickShield", &Menu::m_PeekClickShield).Required();
    fields.Add("m_PanelLeftTooltipUI", &Menu::m_PanelLeftTooltipUI).Required();
    fields.Add("m_PanelRightTooltipUI", &Menu::m_PanelRightTooltipUI).Required();
    fields.Add("m_ToolTipPoints", &Menu::m_ToolTipPoints).Required();
}

void BoosterHUDController::OnFirstFrame() {
    IAPController::Instance()->OnProductsUpdated.Add({this, &BoosterHUDController::RefreshAll});
    Bus().RegisterListener("OnBoosterStateChanged", {this, &BoosterHUDController::RefreshAll});
    Bus().RegisterListener("BoosterActive", {this, &BoosterHUDController::OnBoosterActive});
}

void BoosterHUDController::OnBoosterActive(const Payload& isActive) {
    // An event that carries no flag counts as the start of a booster.
    m_boosterIsActive = FlagOf(isActive).value_or(true);
}

void BoosterHUDController::OnBoosterPressed(UI::BoosterUI& button) {
    if (m_boosterIsActive)
        return;
    Bus().SendEvent("BoosterMenuPressed", true);

    const Ref<Booster> booster = Boosters().GetBoosterById(button.GetBoosterId());
    // The order decides the answer. A card that is not affordable only makes a sound, even if it
    // is also not playable; one that is affordable but not playable, or not consumable, shows its
    // tooltip instead.
    if (!button.IsAffordable())
        PlaySound("InvalidHint");
    else if (!button.IsPlayable() || !booster->GetMetadata()->IsConsumable())
        button.ShowTooltip();
    else
        Play(booster->Id());
    RefreshAll();
}

void BoosterHUDController::Play(int boosterId) {
    const bool isOnline = MainController::GameSettings().IsOnline();
    // Offline every card that gets here takes this way. Online only the move-room card does, the
    // reveal card goes out as an event, and the others do nothing.
    if (!isOnline || boosterId == kMoveRoomBoosterId)
        Boosters().ToggleArmBooster(boosterId);
    else if (boosterId == kRevealBoosterId)
        Bus().SendEvent("UseRevealBooster");
}

void BoosterHUDController::RefreshAll() {
    if (!MainController::UI())
        return;
    // The buttons are looked up anew each time, so those added below this object later are
    // refreshed too.
    for (const Ref<UI::BoosterUI>& button : Self().FindAllInChildren<UI::BoosterUI>())
        button->Refresh();
}

void BoosterHUDController::ResetAll() {
    // Disarming comes first, so that the refresh shows the buttons in their new state.
    Boosters().DisarmAll();
    RefreshAll();
}

REGISTER_TYPE(OnlineController);

void OnlineController::Describe(Fields<OnlineController>& fields) {
    fields.Add("m_FTUEController", &OnlineController::m_FTUEController).Required();
    fields.Add("m_BoosterContainer", &OnlineController::m_BoosterContainer).Required();
    fields.Add("m_PermanentBoosterContainer", &OnlineController::m_PermanentBoosterContainer).Required();
    fields.Add("m_BoosterButtonsOfflinePaths", &OnlineController::m_BoosterButtonsOfflinePaths).Required();
    // The one entry not marked as required: with an empty list, an online match gets no buttons
    // from OnFirstFrame.
    fields.Add("m_BoosterButtonsOnlinePaths", &OnlineController::m_BoosterButtonsOnlinePaths);
}

void OnlineController::OnFirstFrame() {
    const std::vector<std::string>& paths =
        MainController::GameSettings().IsOnline() ? m_BoosterButtonsOnlinePaths : m_BoosterButtonsOfflinePaths;
    for (std::size_t entry = 0; entry < paths.size(); ++entry) {
        // The entry counts from zero: of five paths, the fourth goes into the permanent container
        // and the other four into the common one. A list of three or fewer leaves the permanent
        // container without a button.
        const Ref<Object> container = entry == kPermanentEntry ? m_PermanentBoosterContainer : m_BoosterContainer;
        const Ref<Object> made = Scenes::Template("Boosters/UI/" + paths[entry])->Clone(container);
        // The Button sits either on the clone's root or on its second child, and the BoosterUI
        // read below must be on that same object.
        const Ref<Button> button = made->Get<Button>() ? made->Get<Button>() : made->Child(1)->Get<Button>();
        if (const auto slot = LessonSlotOf(button->Self().Get<UI::BoosterUI>()->GetBoosterId()))
            m_FTUEController->SetLessonButton(*slot, button);
    }
}

} // namespace KVB::Dravik
