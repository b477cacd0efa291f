#pragma once

#include "game/DravikCardCategory.h"
#include "kit/Kit.h"

#include <deque>
#include <map>

namespace Engine {
class Button;
class Localize;
} // namespace Engine

namespace KVB::Dravik {

class ClickShieldPanelController;

/// One lesson.
struct FTUEEntry {
    static void Describe(Fields<FTUEEntry>& fields);

    /// Also the preference that marks the lesson as seen.
    std::string m_Id;
    /// The terms of its pages.
    std::vector<std::string> m_Text;
    /// Holds an object "Text", and perhaps "Options" and "DismissButton".
    Ref<Object> m_Banner;
    bool m_UseTouchAnywhereToDismiss = true;
    bool m_UseDismissButton = true;
    /// A bus event that turns the page in place of a tap.
    std::string m_EventName;
    std::string m_FTUEHandId;
    /// The one button that can be pressed through the shield.
    Ref<Button> m_Button;
    Ref<Object> m_OptionObjectToMakeVisible;
};

/// The tutorial: short lessons, each shown once, when the match first asks for it.
class FTUEController final : public Component {
public:
    static void Describe(Fields<FTUEController>& fields);

    /// Shows a lesson, after those that are waiting. False for one that was seen or that the table lacks, and in a
    /// match without a human.
    bool ShowBanner(std::string_view lessonName);
    /// A lesson is on the screen.
    bool IsBusy() const { return m_IsBusy; }
    /// Whether a lesson on hint cards is not to be offered: it was seen, its gift was given, or the backend is away.
    bool HintFTUEPlayed(std::string_view lessonName, std::string_view achievementPlayed = {}) const;
    /// Asks the backend for the gift that goes with such a lesson, and tells the screens on the bus to make way for it.
    static void GrantHintCards(const char* backendEvent, const char* busEvent);
    /// Whether a lesson that asks for this hint card can be followed now: its button is in colour and, unless the
    /// lesson brings a card with it, the player has one to spend.
    static bool CanPlayHintCard(int boosterId, bool isGiven);
    /// The card at which the lesson "ZareSheet" opens the notebook.
    void SetZareSheetCard(int cardId) { m_ZareSheetCard = cardId; }

    /// Gives the lesson at that place in the table a button that was made after the scene.
    void SetLessonButton(std::size_t lessonIndex, Ref<Button> button) {
        m_FTUELessons.at(lessonIndex).m_Button = button;
    }

    /// Marks every lesson as seen, or as unseen.
    void ResetFTUE(bool isDisabled);

    void OnFTUETap();
    void OnNoThanks();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    const FTUEEntry& CurrentLesson() const { return m_FTUELessons[m_CurrentLessonIndex]; }
    bool ShowNextBanner();
    void OpenNotebook() const;
    void ShowPanel(const FTUEEntry& lesson);
    void HighlightButton(Ref<Button> button);
    void UpdateFontSize();
    void ProgressFTUE();
    void HideLesson();

    Ref<ClickShieldPanelController> m_ClickShield;
    std::vector<FTUEEntry> m_FTUELessons;
    Ref<Localize> m_FTUEText;
    Ref<Object> m_FTUETapLabel;
    bool m_IsBusy = false;
    std::size_t m_CurrentText = 0;
    std::size_t m_CurrentLessonIndex = 0;
    /// The shield has a dismiss button of its own, so the banners hide theirs.
    bool m_DismissButtonShown = false;
    Ref<Object> m_FTUEBanner;
    Ref<Object> m_ButtonCopy;
    std::map<std::string, std::size_t, std::less<>> m_LessonIndices;
    std::deque<std::string> m_PanelRequestQueue;
    int m_ZareSheetCard = kNoCard;
};

} // namespace KVB::Dravik
