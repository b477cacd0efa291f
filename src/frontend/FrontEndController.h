#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class ScrollView;
} // namespace Engine

namespace KVB::Dravik {

class BottomBarController;
class ChooseAIPlayerFrontEndController;
class FrontEndCharacterContainer;
class IntroScreenController;
class MainMenuController;

namespace UI {

/// The root of the front end. It leads from the title to the main menu, between the two set-up pages, and back.
class FrontEndController final : public Component {
public:
    static void Describe(Fields<FrontEndController>& fields);

    const FrontEndCharacterContainer& CharContainer() const { return *m_CharContainer; }

    /// From the title to the main menu, and back.
    void OnPlayButtonPressed();
    void OnHomeButtonPressed();
    /// From the page of the own character to that of the opponents.
    void OnNextButtonPressed() { ShowOpponents(true); }
    /// One step back from either set-up page.
    void GoBack();
    void GoBackToMainMenu();
    void OnAndroidBackButtonPressed();

private:
    static constexpr float kUnattendedStepSeconds = 2;

    void OnCreated() override;
    void OnEnabled() override { SetScrollViewScrollPosition(); }
    void OnFirstFrame() override;
    void OnFrame() override;

    void RegisterConsoleCommands();
    void InitialiseGameBoards();
    void SetScrollViewScrollPosition();
    Routine DelayedAdjustScrollViewPosition(float position);
    Routine DelayedGoBack();
    void ShowTitle(bool isShown);
    void ShowOpponents(bool isShown);
    bool AreOpponentsShown() const;

    Ref<FrontEndCharacterContainer> m_CharContainer;
    Ref<MainMenuController> m_MainMenu;
    Ref<BottomBarController> m_BottomBar;
    Ref<IntroScreenController> m_IntroScreenController;
    Ref<ChooseAIPlayerFrontEndController> m_Opponents;
    Ref<ScrollView> m_BoardsMenuSelection;
    Ref<Animator> m_MainMenuFrame;

    RoutineHandle m_DelayedBackButtonIE;
    float m_DoOnce = kUnattendedStepSeconds;
};

} // namespace UI
} // namespace KVB::Dravik
