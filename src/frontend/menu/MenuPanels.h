#pragma once

#include "frontend/MenuIconReferencesBoardsCharacters.h"

namespace Engine {
class ScrollView;
}

// The small parts of the main menu.
namespace KVB::Dravik {

/// New game and Continue.
class PlayButtonPanelController final : public Component {
public:
    static void Describe(Fields<PlayButtonPanelController>& fields);

    void Show(bool isShown) { Self().SetActive(isShown); }
    bool IsActive() const { return Self().IsActiveSelf(); }
    void SetContinueAvailable(bool isAvailable);
    void OnNewGameButtonPressed();
    void OnContinueButtonPressed();

private:
    Ref<Button> m_ContinueButton;
};

/// The menu's shortcuts, which the animator on the same object slides in and out.
class BottomBarController final : public Component {
public:
    void Show(bool isOpen);
    bool IsActive() const { return Self().IsActiveSelf(); }
};

/// The button on a board's tile.
class BoardPlayButtonPressed final : public Component {
public:
    static void Describe(Fields<BoardPlayButtonPressed>& fields);

    void OnPlayButtonPressed();

private:
    Ref<MenuElement> m_item;
};

/// Dresses the list of boards: the tiles recede from the middle, and an arrow that leads nowhere is dimmed.
class BoardCarousel final : public Component {
public:
    static void Describe(Fields<BoardCarousel>& fields);

private:
    void OnLateFrame() override;

    Ref<ScrollView> m_List;
    Ref<Button> m_Previous;
    Ref<Button> m_Next;
    /// Moves over a row of dots, one for each tile.
    Ref<Object> m_Marker;
    float m_DotSpacing = 60;
};

} // namespace KVB::Dravik
