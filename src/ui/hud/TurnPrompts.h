#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Graphic;
class Image;
} // namespace Engine

namespace KVB::UI {
class UICanvasStateMachine;
}

namespace KVB::Dravik {

class SuggestionBackgroundScript;

namespace UI {

/// The banner that says whose turn it is.
class CurrentPlayerTurnUI final : public Component {
public:
    static void Describe(Fields<CurrentPlayerTurnUI>& fields);

    void Show(bool isLocal);
    void Hide();
    /// Clears away the room in which the last suggestion was played.
    void HideRoom();

    /// The banner's animation writes these.
    float AnimatedTextProgress = 0;
    float AnimatedBackgroundProgress = 0;

private:
    void OnCreated() override;
    void OnFrame() override;

    std::string m_UIStateLocalPlayer;
    std::string m_UIStateOtherPlayer;
    Color m_MainColour = kWhite;
    Ref<Image> m_Background;
    /// Asks for a tap on the dice, and holds a button that throws them; so shows only while they wait for one in view.
    Ref<Object> m_Advice;
    std::vector<Ref<Graphic>> m_AffectedTextComponents;
    /// The row of cards, and the room behind it.
    Ref<Object> m_SuggestionBackground;
    Ref<SuggestionBackgroundScript> m_SuggestionSceneBackground;
    Ref<KVB::UI::UICanvasStateMachine> m_UIStateMachine;
    Ref<Animator> m_UIAnimation;
};

} // namespace UI

/// The button with which the player ends a turn.
class EndTurnUI final : public Component {
public:
    static void Describe(Fields<EndTurnUI>& fields);

    void Show() { Self().SetActive(true); }
    void Hide() { Self().SetActive(false); }
    Signal<>& OnEndTurn() { return m_OnEndTurn; }
    void OnEndTurnPressed();

private:
    Signal<> m_OnEndTurn;
};

/// A notice that a pawn cannot move, in the canvas state "LocalIsBlocked" or "AiIsBlocked".
class MovementBlockedUI final : public Component {
public:
    void Show(bool isLocal);
    void Hide() { Self().SetActive(false); }
};

} // namespace KVB::Dravik
