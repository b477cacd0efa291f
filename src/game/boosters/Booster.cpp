/*
 * Keeps the state of one hint card: available, armed and used this round. Changes to the first two
 * pass through SetAvailable and Arm, which announce them on the event bus only when the value
 * really changes. The used flag is set silently from outside and cleared here when the local
 * player's turn begins.
 */
#include "game/boosters/Booster.h"

#include "game/GameSettings.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

REGISTER_TYPE(BoosterMetadata);

void BoosterMetadata::Describe(Fields<BoosterMetadata>& fields) {
    fields.Add("m_Id", &BoosterMetadata::m_Id);
    fields.Add("m_Title", &BoosterMetadata::m_Title);
    fields.Add("m_Description", &BoosterMetadata::m_Description);
    fields.Add("m_Instructions", &BoosterMetadata::m_Instructions);
    fields.Add("m_ConsumableType", &BoosterMetadata::m_ConsumableType);
    fields.Add("m_ConsumableCost", &BoosterMetadata::m_ConsumableCost);
    fields.Add("m_IsConsumable", &BoosterMetadata::m_IsConsumable);
    fields.Add("m_Combinable", &BoosterMetadata::m_Combinable);
    fields.Add("m_BoosterCardPath", &BoosterMetadata::m_BoosterCardPath);
    fields.Add("m_ShowInfoBar", &BoosterMetadata::m_ShowInfoBar);
}

void Booster::Describe(Fields<Booster>& fields) {
    // After the match controller, which restores a saved match, and after the players' panels.
    fields.Turn(20);
    fields.Add("m_BoosterMetadata", &Booster::m_BoosterMetadata).Required();
    fields.Add("m_Available", &Booster::m_Available);
}

void Booster::OnEnabled() {
    Bus().RegisterListener("OnStartNextTurn", {this, &Booster::RenewOnOwnTurn});
}

void Booster::OnDisabled() {
    Bus().UnregisterListener("OnStartNextTurn", {this, &Booster::RenewOnOwnTurn});
}

void Booster::SetAvailable(bool bAvailable) {
    // Disarming comes first, so listeners to BoosterDisarmed still find the old m_Available. An
    // armed, available card thus sends OnBoosterStateChanged twice: once for disarming, once for
    // the loss of availability.
    if (!bAvailable)
        Arm(false);
    if (std::exchange(m_Available, bAvailable) != bAvailable)
        OnStateChanged();
}

bool Booster::Arm(bool bArm) {
    // IsAvailable is virtual, so a derived card's own rule decides here. Arming an already armed,
    // available card returns true without an event.
    if (bArm && !IsAvailable())
        return false;
    if (std::exchange(m_Armed, bArm) != bArm)
        OnArmedStateChanged();
    return true;
}

void Booster::OnArmedStateChanged() {
    Bus().SendEvent(m_Armed ? "BoosterArmed" : "BoosterDisarmed", Ref<Booster>(this));
    OnStateChanged();
}

bool Booster::IsLocalPlayersTurn() {
    return GameDatabase().GetAsInt("CurrentPlayerId") == MainController::GameSettings().GetLocalPlayerId();
}

void Booster::RenewOnOwnTurn() {
    // The turn is tested first: at the start of an opponent's turn the exchange is not reached and
    // the flag survives.
    if (IsLocalPlayersTurn() && std::exchange(m_WasUsedThisRound, false))
        OnStateChanged();
}

} // namespace KVB::Dravik
