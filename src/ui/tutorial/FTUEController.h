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
    /// Has a child "Text", and perhaps "Options" and "DismissButton".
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

    /// Shows a lesson, after those that are waiting. False for one that was seen, or that the table lacks.
    bool ShowBanner(std::string_view lessonName);
    /// A lesson is on the screen.
    bool IsBusy() const { return m_IsBusy; }
    /// Whether a lesson on hint cards is not to be offered: it was seen, its gift was given, or the backend is away.
    bool HintFTUEPlayed(std::string_view lessonName, std::string_view achievementPlayed = {}) const;
    /// The card at which the lesson "ZareSheet" opens the notebook.
    void SetZareSheetCard(int cardId) { m_ZareSheetCard = cardId; }

    /// Marks every lesson as seen, or as unseen.
    void ResetFTUE(bool isDisabled);

    void OnFTUETap();
    void OnNoThanks();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    std::vector<FTUEEntry> m_FTUELessons;
    bool m_IsBusy = false;
    int m_ZareSheetCard = kNoCard;
};

} // namespace KVB::Dravik
