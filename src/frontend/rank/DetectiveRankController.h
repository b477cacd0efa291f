#pragma once

#include "kit/Kit.h"
#include "online/account/LeaderboardCommands.h"

namespace Engine {
class Animator;
class AudioClip;
class Localize;
class Text;
} // namespace Engine

namespace KVB::Dravik {

/// Shows the medal of one rank.
class DetectiveMedalController final : public Component {
public:
    static void Describe(Fields<DetectiveMedalController>& fields);

    Color GetMedalColor(int rank) const { return m_MedalColours.at(rank); }
    void ShowMedal(int rank);
    void ResetMedals();

private:
    std::vector<Ref<Object>> m_MedalImages;
    std::vector<Color> m_MedalColours;
};

/// The dialog after a won match: it counts the score up and sets it against the player's best.
/// Whoever opens it watches `ExitStatus` and acts on it.
class DetectiveRankController final : public Component {
public:
    enum class DRCState { Closed, Open_WaitingForTick, Open_ScoreTickRunning, Open_TopScoreTickRunning, Open_Idle };
    enum class ExitStatusType { None, ExitToMainMenu, ExitToLeaderboard };
    enum class DRScreenSFX {
        ScreenTextEnter,
        Medal,
        TopScoreStamp,
        ScoreText,
        BestScoreText,
        MedalConfettiBurst,
        TopScoreConfettiBurst,
    };
    using Rows = GSRequestLeaderboardCommand::Rows;

    static void Describe(Fields<DetectiveRankController>& fields);

    void ShowRankDialog(bool isShown, int score);
    bool IsOpen() const { return m_IsOpen; }
    ExitStatusType ExitStatus() const { return m_ExitStatus; }
    /// Tells the dialog that its wish for the leaderboard has been met.
    void OpenLeaderboard() { m_ExitStatus = ExitStatusType::None; }

    /// Fetches the scores as they stand before this match, so call it before the new one is posted.
    void RequestServerScoreData();
    void OnMyBestScoreRetrievedCB(bool hasErrors, const Rows& rows);
    void OnMyTotalScoreRetrievedCB(bool hasErrors, const Rows& rows);

    void OnMainMenuButtonPressed();
    void OnLeaderboardButtonPressed() { m_ExitStatus = ExitStatusType::ExitToLeaderboard; }
    void OnFacebookButtonPressed();
    void OnScoreTickStart() { m_DRCState = DRCState::Open_ScoreTickRunning; }
    void PlaySFX(DRScreenSFX clip);

private:
    static constexpr float m_ScoreTickTotalTime = 1.5f;
    static constexpr float m_BestScoreTickTotalTime = 1.5f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnLocalize();
    void PlayNamedSFX(std::string_view name);
    void PopulateDialogFields(int score);
    void UpdateScoreTick();
    void UpdateBestScoreTick();

    Ref<Animator> m_DialogAnimator;
    Ref<Text> m_ScoreText, m_ScoreTitleText, m_BestScoreText, m_TotalScoreText;
    Ref<Text> m_TimeText, m_TurnsText, m_GamesPlayedText;
    Ref<Localize> m_DifficultyText;
    Ref<DetectiveMedalController> m_MedalController;
    Ref<Object> m_TopScoreStamp;
    Ref<Object> m_FacebookButton;
    std::vector<std::shared_ptr<AudioClip>> m_audioClips;

    std::optional<int> m_MyBestScore, m_MyTotalScore, m_MyGamesPlayed;
    std::string m_DifficultyTag;
    int m_ScoreTarget = 0;
    /// None unless the match has beaten the best score.
    std::optional<int> m_BestScoreTarget;
    int m_PreviousBestScore = 0;
    int m_PreviousTotalScore = 0;
    float m_ScoreTickCurrentTime = 0;
    float m_BestScoreTickCurrentTime = 0;
    int m_MedalNum = 0;
    ExitStatusType m_ExitStatus = ExitStatusType::None;
    DRCState m_DRCState = DRCState::Closed;
    bool m_IsOpen = false;
};

/// Takes the events of the top-score stamp's animation.
class TopScoreStampUI final : public Component {
public:
    static void Describe(Fields<TopScoreStampUI>& fields);

    void PlayStampSFX();
    void PlayStampConfettiSFX() { m_drc->PlaySFX(DetectiveRankController::DRScreenSFX::TopScoreConfettiBurst); }

private:
    Ref<DetectiveRankController> m_drc;
};

} // namespace KVB::Dravik
