#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/EventManager.h"

#include <array>

namespace Engine {
class Animator;
class AudioClip;
class Button;
class Image;
} // namespace Engine

namespace KVB::Dravik {

class DetectiveRankController;
class EndGameBannerController;
class MurderCardLocator;
class SuggestionBackgroundScript;

/// The end of a match: the envelope is opened, its cards are turned and marked against the accusation, the result is
/// announced on the staircase, and the game returns to the front end. It also keeps the local player's books.
class RevealAccusationUI final : public Component {
public:
    static void Describe(Fields<RevealAccusationUI>& fields);

    /// The accused cards, and for each whether it is right.
    void Show(const CardPtr& room, const CardPtr& character, const CardPtr& weapon, std::array<bool, 3> correct,
              bool isLocal);
    void Hide();

    void OnOKButton();
    void OnBackToMenuButtonPressed() { BackToMenu(); }
    void OnCloseLeaderboard() { BackToMenu(); }
    static void EnableButton(Button& button, bool enabled);

    /// Raised ahead of every switch to the front end.
    Signal<> OnEventBackToMenu;

private:
    enum class RevealState { eReveal, eGuilty, eFailedAccusation, eDetectiveRankScreen, eFinished };

    /// In the order in which the cards lie.
    static constexpr std::array kOrder{DravikCardCategory::Character, DravikCardCategory::Weapon,
                                       DravikCardCategory::Room};

    void OnFirstFrame() override;
    void OnFrame() override;

    void Listen();
    void KeepBooks();
    int EnvelopeCard(std::size_t card) const { return m_EnvelopeCardIds.at(IndexOf(kOrder[card])); }
    bool IsRight(std::size_t card) const;

    void OnEnvelopeRevealComplete();
    void OnCardsExitEnvelopeComplete();
    void OnCardClicked(std::size_t card);
    void TurnCard(std::size_t card);
    void OnCardFlipped(std::size_t card);
    void OnCardFlipComplete(std::size_t card);
    Routine TurnCardSoon(std::size_t card);
    Routine AnnounceResult();
    Routine OfferOKSoon();

    void ShowStaircase();
    void ShowCulprit();
    void ShowLineUp();
    void FollowRankDialog();
    void DestroyCards();
    void Play(const std::shared_ptr<AudioClip>& clip) const;
    void SetState(const std::string& state) const;
    void BackToMenu();

    /// The places on which the cards come to lie.
    Ref<Image> m_RoomPanel, m_SuspectPanel, m_WeaponPanel;
    Ref<Object> m_EnvelopeReveal;
    Ref<Animator> m_EnvelopeAnimator;
    std::array<Ref<MurderCardLocator>, 3> m_MurderCardLocators;
    Ref<SuggestionBackgroundScript> m_SuggestionBackground, m_AccusationBackground;
    Ref<Object> m_AccusedCards;
    Ref<EndGameBannerController> m_EndGameBanner;
    Ref<Object> m_OKButton;
    /// Asks the local player to turn the cards.
    Ref<Object> m_TapPrompt;
    /// Celebrates the local player's win.
    Ref<Object> m_Result;
    std::shared_ptr<AudioClip> m_PlayerWinAudioClip, m_PlayerLoseAudioClip, m_AIWinAudioClip;
    std::shared_ptr<AudioClip> m_CardRevealPositiveAudioClip, m_CardRevealNegativeAudioClip;
    std::string m_UIStateInitialState, m_UIStateIfPlayerWon, m_UIStateIfPlayerLost;
    float m_AITimeToWait = 0.5f;
    float m_ContinueDelay = 3;
    float m_GuiltyTimeToWait = 3;

    /// Owns the listeners of one showing.
    std::optional<Owner> m_Showing;
    RevealState m_RevealState = RevealState::eReveal;
    bool m_IsPlayerWon = false;
    bool m_IsLocalPlayer = false;
    int m_PlayerScore = 0;
    Ref<DetectiveRankController> m_DRC;
    /// By category.
    std::vector<int> m_EnvelopeCardIds;
    std::array<Ref<Object>, 3> m_MurderCards;
    std::array<bool, 3> m_CardShown{};
    bool m_AllCardFlipsComplete = false;
};

} // namespace KVB::Dravik
