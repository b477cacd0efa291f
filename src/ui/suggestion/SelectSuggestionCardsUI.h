#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/EventManager.h"

#include <array>

namespace Engine {
class Animator;
class Button;
class Sprite;
} // namespace Engine

namespace KVB::Dravik {

class CardToSelectUI;

/// The row of three cards, one of each category, on which a suggestion or an accusation is laid out. It stays up
/// after those screens have closed, for as long as their room does.
class SelectSuggestionCardsUI final : public Component {
public:
    static void Describe(Fields<SelectSuggestionCardsUI>& fields);

    /// Turns all three down: for the local player into blanks that ask for a card.
    void RestoreCardBackgrounds(bool isLocalPlayer);
    void SetCard(DravikCardCategory category, CardPtr card);
    /// Ends face up even if the row is hidden meanwhile.
    void FlipCard(DravikCardCategory category, CardPtr card);
    void EnableButton(DravikCardCategory category, bool enabled);

    /// Lights the card that is to be chosen next, and nudges it now and then.
    void SetNotificationOnButton(DravikCardCategory category, bool instant);
    void DisableNotification();

    /// Lifts the cards clear of the open hand and its shade, or lowers them again.
    void SetRaised(bool isRaised);

private:
    struct CardButton {
        static void Describe(Fields<CardButton>& fields);

        CardToSelectUI& Card() const;

        Ref<Button> mainAnchor;
        std::shared_ptr<Sprite> localPlayerCardBack;
    };

    void OnFrame() override;
    void ScheduleNotification();

    /// By category.
    std::array<CardButton, 3> m_Buttons;
    Ref<Animator> m_Lift;
    Color m_DisabledCardColorStateLocalPlayer{0.4f, 0.4f, 0.4f, 0.856f};
    Color m_DisabledCardColorStateOtherPlayer = kWhite;
    float m_MinTimeToNotify = 5;
    float m_MaxTimeToNotify = 15;

    std::optional<DravikCardCategory> m_ButtonToNotify;
    double m_NextTimeToNotify = 0;
    /// A stream of its own, so that dawdling never changes a match.
    RandomSource m_Chance;
};

/// Makes way for a hint card while the player decides whether to accuse.
class SuggestionCardsUI final : public Component {
    void OnFirstFrame() override;
    void OnToggleAccusationUI(const Payload& isShown);
    void OnBoosterActive(const Payload& isActive);

    bool m_AccusationUIActive = false;
};

} // namespace KVB::Dravik
