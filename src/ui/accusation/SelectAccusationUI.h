#pragma once

#include "game/rules/Instructions.h"
#include "game/rules/Moves.h"
#include "ui/suggestion/CardChoiceUI.h"

namespace KVB::Dravik {

class AccusationBannerController;

/// The screen on which the local player makes or cancels an accusation, sent as "OnSubmitAccusationMove", and on which
/// a computer player's is played out. It begins on the staircase and ends in the room that is named.
class SelectAccusationUI final : public CardChoiceUI {
public:
    static void Describe(Fields<SelectAccusationUI>& fields);

    SelectAccusationUI() : CardChoiceUI(Purpose::Accusation) {}

    void Show(const Rules::SelectAccusationCardsInstruction& instructions, bool isLocalPlayer);
    /// Unless the accusation was cancelled, the room and the card row stay up for the envelope.
    void Hide();

    /// A computer player's accusation, to be played out after the banner.
    void SetMove(const Rules::SelectAccusationMove& move);
    bool IsBusy() const { return m_choreographState != choreographState::eIdle; }

    void OnAccuseButtonPressed();
    void OnAccusationCancelled();
    void LoadAccusationRoomIdleAnimation();

private:
    enum class choreographState { eIdle, eShowAccusationBanner, eShowSuspect, eShowWeapon, eShowRoom, eShowReveal };

    void OnCreated() override;
    void OnFrame() override;
    void OnCardChosen(const DravikCardMetaData& card) override;

    void Enter(choreographState state, float time = 0);
    void SetUpStaircase();
    void OnBannerClosed();
    void EnterRoom(int roomId);
    void Submit(const Rules::SelectAccusationMove& move);

    Ref<SuggestionBackgroundScript> m_SuggestionBackground;
    Ref<AccusationBannerController> m_AccusationBannerController;
    float m_timeInSuspectState = 1.5f;
    float m_timeInWeaponState = 1.5f;
    float m_timeInRoomState = 1.5f;

    choreographState m_choreographState = choreographState::eIdle;
    float m_choreographTime = 0;
    int m_AISuspectId = kNoCard;
    int m_AIWeaponId = kNoCard;
    int m_AIRoomId = kNoCard;
    /// Who has stepped out of the line-up.
    int m_PreviousSuspectId = kNoCard;
    bool m_IsCancelAccusation = false;
};

} // namespace KVB::Dravik
