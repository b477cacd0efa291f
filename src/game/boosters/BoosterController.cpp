/*
 * Finds the hint cards among its children, arms and disarms them, and handles their payment.
 * ConsumeBooster covers the screen, asks the shop for the price in the card's metadata, and passes
 * the answer through OnPaymentAnswered before the caller's callback hears it. m_IsPaying marks the
 * time in between, so that the overlay can be removed if the controller is destroyed meanwhile.
 */
#include "game/boosters/BoosterController.h"

#include "kit/ui/LoadingOverlay.h"
#include "kit/ui/MessageBox.h"
#include "online/GameSparksManager.h"
#include "online/IAPController.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "ui/boosters/BoosterBannerUI.h"

namespace KVB::Dravik {

REGISTER_TYPE(BoosterController);

void BoosterController::OnCreated() {
    // Without a UI the list of cards stays empty too, so every lookup by id then yields null.
    if (!MainController::UI())
        return;
    m_BoosterBannerUI = MainController::UI()->FindUI<UI::BoosterBannerUI>();
    m_Boosters = Self().FindAllInChildren<Booster>();
}

void BoosterController::OnDestroyed() {
    // The flag limits this to an overlay that a pending payment put up; one shown by other code is
    // left alone.
    if (m_IsPaying)
        HideBusyOverlay();
}

Ref<Booster> BoosterController::GetBoosterById(int id) const {
    const auto found = std::ranges::find_if(m_Boosters, [id](const auto& booster) { return booster->Id() == id; });
    return found != m_Boosters.end() ? *found : nullptr;
}

bool BoosterController::ToggleArmBooster(int boosterId) {
    const Ref<Booster> booster = GetBoosterById(boosterId);
    if (!booster)
        return false;
    // Read before the others are disarmed, because DisarmNoncombinable also disarms this card.
    // Read afterwards, it would be false for an armed card, and a second tap would arm it again
    // instead of putting it back.
    const bool wasArmed = booster->IsArmed();
    if (!booster->GetMetadata()->m_Combinable)
        DisarmNoncombinable();
    // True means that the change was accepted, not that the card is armed: putting a card back
    // also returns true. If arming is refused, the other non-combinable cards have been disarmed
    // all the same.
    return booster->Arm(!wasArmed);
}

void BoosterController::DisarmNoncombinable() {
    for (const Ref<Booster>& booster : m_Boosters)
        if (!booster->GetMetadata()->m_Combinable)
            booster->Arm(false);
}

void BoosterController::DisarmAll() {
    for (const Ref<Booster>& booster : m_Boosters)
        booster->Arm(false);
}

void BoosterController::ShowBoosterBanner(int boosterId, bool bCancelRequired) {
    const Ref<Booster> booster = GetBoosterById(boosterId);
    if (!booster) {
        Log::Warning("[BoosterController] No banner for {}, which names no hint card of this match.", boosterId);
        return;
    }
    m_BoosterBannerUI->SetMetadata(booster->GetMetadata());
    m_BoosterBannerUI->Show(true, bCancelRequired);
}

void BoosterController::HideBoosterBanner(int /*boosterId*/) {
    m_BoosterBannerUI->Show(false, false);
}

void BoosterController::ConsumeBooster(int boosterId, Listener<bool> callback) {
    if (!GameSparksManager::IsAvailable()) {
        UI::MessageBoxController::Instance()->ShowMessageBox("Generic",
                                                             Localisation::Translate("InfoPopUp/NoWifiHintCards"));
        return callback(false);
    }
    Log::Info("BoosterController::ConsumeBooster {}", boosterId);
    const Ref<Booster> booster = GetBoosterById(boosterId);
    if (!booster)
        return callback(false);

    // Set before the request because the answer may come before ConsumeVirtualGood returns.
    // Setting it afterwards would leave it true with no payment pending.
    m_IsPaying = true;
    UI::LoadingOverlayController::Instance()->Show("Default");
    const BoosterMetadata& price = *booster->GetMetadata();
    IAPController::Instance()->ConsumeVirtualGood(price.GetConsumableType(), price.GetConsumableCost(),
                                                  {this, [this, booster, callback](bool isPaid) {
                                                       // Runs before the callback, so the callback already
                                                       // finds the card marked as used and the overlay
                                                       // gone.
                                                       OnPaymentAnswered(*booster, isPaid);
                                                       callback(isPaid);
                                                   }});
}

void BoosterController::OnPaymentAnswered(Booster& booster, bool isPaid) {
    if (isPaid) {
        // The setter sends nothing, so the change is announced by hand, and only after the flag is
        // set, so that listeners read the new value.
        booster.SetWasUsedThisRound(true);
        booster.OnStateChanged();
        Bus().SendEvent("OnBoosterConsumed", booster.Id());
    }
    HideBusyOverlay();
}

void BoosterController::HideBusyOverlay() {
    m_IsPaying = false;
    if (const auto overlays = UI::LoadingOverlayController::Instance())
        overlays->Hide();
}

} // namespace KVB::Dravik
