#pragma once

#include "kit/EventManager.h"

namespace KVB::Dravik {

constexpr int kPeekBoosterId = 4001;
constexpr int kAccuseBoosterId = 4002;
constexpr int kWarningBoosterId = 4003;
constexpr int kMoveRoomBoosterId = 4004;
constexpr int kSuperSuggestBoosterId = 4005;
constexpr int kRevealBoosterId = 4006;

/// One kind of hint card.
class BoosterMetadata final : public Asset {
public:
    static void Describe(Fields<BoosterMetadata>& fields);

    int GetConsumableCost() const { return m_ConsumableCost; }
    const std::string& GetConsumableType() const { return m_ConsumableType; }
    bool IsConsumable() const { return m_IsConsumable; }

    int m_Id = 0;
    /// Terms: the name, the explanation in the menu, and what the banner asks of the player.
    std::string m_Title;
    std::string m_Description;
    std::string m_Instructions;
    std::string m_ConsumableType;
    int m_ConsumableCost = 1;
    bool m_IsConsumable = true;
    /// It may stay armed beside another.
    bool m_Combinable = false;
    std::string m_BoosterCardPath;
    /// The card moves up beside the banner while the player picks a target; otherwise a tap on it plays it.
    bool m_ShowInfoBar = false;
};

/// A hint card in a match. The player arms it, and then spends it or takes it back; it can be spent once a turn.
class Booster : public Component {
public:
    static void Describe(Fields<Booster>& fields);

    const std::shared_ptr<BoosterMetadata>& GetMetadata() const { return m_BoosterMetadata; }
    int Id() const { return m_BoosterMetadata->m_Id; }

    virtual bool IsAvailable() const { return m_Available; }
    /// Taking it away disarms it.
    void SetAvailable(bool bAvailable);

    bool IsArmed() const { return m_Armed; }
    /// False when it cannot be armed now. Disarming always succeeds.
    bool Arm(bool bArm);

    bool WasUsedThisRound() const { return m_WasUsedThisRound; }
    void SetWasUsedThisRound(bool wasUsed) { m_WasUsedThisRound = wasUsed; }

    void OnStateChanged() const { Bus().SendEvent("OnBoosterStateChanged"); }

protected:
    virtual void OnArmedStateChanged();

    static bool IsLocalPlayersTurn();

private:
    void OnEnabled() final;
    void OnDisabled() final;
    void RenewOnOwnTurn();

    std::shared_ptr<BoosterMetadata> m_BoosterMetadata;
    bool m_Armed = false;
    bool m_Available = false;
    bool m_WasUsedThisRound = false;
};

} // namespace KVB::Dravik
