#pragma once

#include "game/actions/Action.h"
#include "kit/EventManager.h"

namespace KVB::UI {
class UICanvasStateMachine;
}

namespace KVB::Dravik {
class SelectSuggestionUI;
}

namespace KVB::Dravik::Actions {

/// The button for suggesting, in rule sets that leave the player that choice.
class SuggestionAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnStop() override;

    Ref<KVB::UI::UICanvasStateMachine> m_UI;
    bool m_InitiateSuggestion = false;
};

/// Lets the player name a suspect and a weapon for the room.
class SelectSuggestionAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnStop() override;

    void OnSubmitSuggestionMove(const Payload& move);

    Ref<SelectSuggestionUI> m_UI;
};

/// Lets the player show one of the suggested cards, or say that the hand has none.
class RespondToSuggestionAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnStop() override;

    void OnRespondToSuggestionCard(const Payload& cardId);
};

/// Shows the player the answer to the suggestion, until the screen is left.
class RevealSuggestedCardAction final : public Action {
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override { RequestAction(); }
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    bool IsActionPerformed() const override { return m_CloseWindow; }
    void OnStop() override;

    Rules::RevealSuggestedCardInstructions m_Instructions;
    bool m_CloseWindow = false;
};

} // namespace KVB::Dravik::Actions
