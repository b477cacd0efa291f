/*
 * Runs the dialog that follows a match: medal, counted-up score, best-score stamp and sounds. The
 * server's numbers are requested beforehand and merely stored by the callbacks; opening the dialog
 * copies them, so a later answer does not change what is shown. The dialog then waits for
 * OnScoreTickStart, after which OnFrame drives the score tick and, if the best score was beaten,
 * the best-score tick. One medal number picks both image and colour, and the stamp plays its
 * sounds through the dialog.
 */
#include "frontend/rank/DetectiveRankController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Localize.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/ScoreGame.h"
#include "kit/Extensions.h"
#include "online/GameSparksManager.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/WebAddresses.h"

namespace KVB::Dravik {
namespace {

/// Leaves `number` alone unless the whole text is one: a separator row has no figures.
void KeepNumber(std::optional<int>& number, std::string_view text) {
    if (const std::optional<int> value = Utils::ParseInt(text))
        number = value;
}

// Takes 64 bits because the total plus the match score, or the games count plus one, may exceed an
// int.
void ShowNumber(Text& label, std::int64_t number) {
    label.SetText(std::to_string(number));
}

// Interpolates in double, which holds an int exactly, and cuts off the fraction: a third of the
// way from 0 to 500 gives 166.
int Between(int from, int to, float progress) {
    return static_cast<int>(std::lerp(from, to, double{progress}));
}

} // namespace

REGISTER_TYPE(DetectiveMedalController);
REGISTER_TYPE(DetectiveRankController);
REGISTER_TYPE(TopScoreStampUI);

void DetectiveMedalController::Describe(Fields<DetectiveMedalController>& fields) {
    fields.Add("m_MedalImages", &DetectiveMedalController::m_MedalImages);
    fields.Add("m_MedalColours", &DetectiveMedalController::m_MedalColours);
}

void DetectiveMedalController::ShowMedal(int rank) {
    ResetMedals();
    // `rank` must be an index of m_MedalImages, or at() throws. GetMedalColor uses the same index,
    // so images and colours need the same order.
    m_MedalImages.at(rank)->SetActive(true);
}

void DetectiveMedalController::ResetMedals() {
    for (const Ref<Object>& medal : m_MedalImages)
        medal->SetActive(false);
}

void DetectiveRankController::Describe(Fields<DetectiveRankController>& fields) {
    using Dialog = DetectiveRankController;
    fields.Add("m_DialogAnimator", &Dialog::m_DialogAnimator).Required();
    fields.Add("m_ScoreText", &Dialog::m_ScoreText).Required();
    fields.Add("m_ScoreTitleText", &Dialog::m_ScoreTitleText).Required();
    fields.Add("m_BestScoreText", &Dialog::m_BestScoreText).Required();
    fields.Add("m_TotalScoreText", &Dialog::m_TotalScoreText).Required();
    fields.Add("m_TimeText", &Dialog::m_TimeText).Required();
    fields.Add("m_TurnsText", &Dialog::m_TurnsText).Required();
    fields.Add("m_GamesPlayedText", &Dialog::m_GamesPlayedText).Required();
    fields.Add("m_DifficultyText", &Dialog::m_DifficultyText).Required();
    fields.Add("m_MedalController", &Dialog::m_MedalController).Required();
    fields.Add("m_TopScoreStamp", &Dialog::m_TopScoreStamp).Required();
    fields.Add("m_FacebookButton", &Dialog::m_FacebookButton).Required();
    fields.Add("m_audioClips", &Dialog::m_audioClips);
    fields.Operation("OnMainMenuButtonPressed", &Dialog::OnMainMenuButtonPressed);
    fields.Operation("OnLeaderboardButtonPressed", &Dialog::OnLeaderboardButtonPressed);
    fields.Operation("OnFacebookButtonPressed", &Dialog::OnFacebookButtonPressed);
    fields.Operation("OnScoreTickStart", &Dialog::OnScoreTickStart);
    fields.Operation("PlaySFX", &Dialog::PlayNamedSFX);
}

void DetectiveRankController::OnEnabled() {
    Localisation::OnLocalize().Add({this, &DetectiveRankController::OnLocalize});
}

void DetectiveRankController::OnDisabled() {
    Localisation::OnLocalize().RemoveAll(this);
}

void DetectiveRankController::OnLocalize() {
    m_DifficultyText->SetTerm(m_DifficultyTag);
}

void DetectiveRankController::OnFrame() {
    if (m_DRCState == DRCState::Open_ScoreTickRunning)
        UpdateScoreTick();
    else if (m_DRCState == DRCState::Open_TopScoreTickRunning)
        UpdateBestScoreTick();
}

void DetectiveRankController::ShowRankDialog(bool isShown, int score) {
    // OnFrame runs neither tick in this state, so the numbers stand still until OnScoreTickStart.
    m_DRCState = DRCState::Open_WaitingForTick;
    m_IsOpen = isShown;
    m_DialogAnimator->SetBool("isOpen", isShown);
    if (isShown)
        PopulateDialogFields(score);
}

void DetectiveRankController::RequestServerScoreData() {
    GameSparksManager::RequestMyBestScore({this, &DetectiveRankController::OnMyBestScoreRetrievedCB});
    GameSparksManager::RequestMyTotalScore({this, &DetectiveRankController::OnMyTotalScoreRetrievedCB});
}

void DetectiveRankController::OnMyBestScoreRetrievedCB(bool hasErrors, const Rows& rows) {
    // An error, or any count of rows but one, leaves the earlier value standing.
    if (!hasErrors && rows.size() == 1)
        KeepNumber(m_MyBestScore, rows.front().m_Score);
}

void DetectiveRankController::OnMyTotalScoreRetrievedCB(bool hasErrors, const Rows& rows) {
    if (hasErrors || rows.size() != 1)
        return;
    KeepNumber(m_MyTotalScore, rows.front().m_Score);
    // Parsed separately, so an unreadable games count does not cost the total.
    KeepNumber(m_MyGamesPlayed, rows.front().m_GamesPlayedCount);
}

void DetectiveRankController::OnMainMenuButtonPressed() {
    m_ExitStatus = ExitStatusType::ExitToMainMenu;
    // Closing ignores the score, so -1 is never shown.
    ShowRankDialog(false, -1);
}

void DetectiveRankController::OnFacebookButtonPressed() {
    OpenUrl(WebAddresses::Instance().m_FacebookPageUrl);
}

void DetectiveRankController::PlaySFX(DRScreenSFX clip) {
    // Reuses a source that is not playing and adds one only if all are busy, so overlapping sounds
    // do not cut each other off. A running tick comes here in each frame.
    const std::vector<Ref<AudioSource>> sources = Self().FindAllInChildren<AudioSource>();
    const auto idle = std::ranges::find_if(sources, [](const auto& source) { return !source->IsPlaying(); });
    const Ref<AudioSource> source = idle != sources.end() ? *idle : Self().Add<AudioSource>();
    // The clips must stand in the order of DRScreenSFX: TopScoreStamp, the third name, takes index
    // 2. A list that is too short makes at() throw.
    source->SetClip(m_audioClips.at(static_cast<std::size_t>(clip)));
    source->Play();
}

void DetectiveRankController::PlayNamedSFX(std::string_view name) {
    // `name` must be spelled like one of the enumerators, since value() needs a match.
    PlaySFX(ParseEnum<DRScreenSFX>(name).value());
}

void DetectiveRankController::PopulateDialogFields(int score) {
    m_ScoreTarget = score;
    m_ScoreTickCurrentTime = 0;
    // These copies keep the ticks' starting points fixed while the dialog is open. A number that
    // is not known counts as 0.
    m_PreviousBestScore = m_MyBestScore.value_or(0);
    m_PreviousTotalScore = m_MyTotalScore.value_or(0);
    // Emptied first, because a target left from an earlier match would start the second tick.
    m_BestScoreTarget.reset();
    // Equalling the best is not beating it: 500 against 500 leaves the target empty, 501 sets it.
    if (m_PreviousBestScore < score) {
        m_BestScoreTarget = score;
        Prefs().SetInt("BestScore", score);
        Prefs().Save();
    }
    ShowNumber(*m_ScoreText, 0);
    ShowNumber(*m_BestScoreText, m_PreviousBestScore);
    ShowNumber(*m_TotalScoreText, m_PreviousTotalScore);
    m_TopScoreStamp->SetActive(false);
    // Hidden without an address, as a press would have nothing to open.
    m_FacebookButton->SetActive(!WebAddresses::Instance().m_FacebookPageUrl.empty());

    const GameDatabase data;
    const int seconds = data.GetAsInt("PlayTime");
    // 125 seconds become 2m:05s.
    m_TimeText->SetText(fmt::format("{}m:{:02}s", seconds / 60, seconds % 60));
    // Integer division gives the full rounds, and 1 is added for the current one: 7 with 3 players
    // gives 7 / 3 + 1 = 3.
    ShowNumber(*m_TurnsText, data.GetAsInt("Turn") / MainController::GameSettings().GetNumberOfPlayers() + 1);
    // The backend was asked before this match was reported to it; the device has counted it already.
    ShowNumber(*m_GamesPlayedText,
               m_MyGamesPlayed ? *m_MyGamesPlayed + 1LL : std::max(GameController::GamesPlayed(), 1));

    const Ref<ScoreGame> scoring = MainController::GameController()->ScoreGameController();
    m_DifficultyTag = scoring->CalculateDifficulty();
    // Called directly, since the new tag must reach the label without waiting for a change of
    // language.
    OnLocalize();
    m_MedalNum = scoring->CalculateMedalForScore(score);
    m_MedalController->ShowMedal(m_MedalNum);
}

void DetectiveRankController::UpdateScoreTick() {
    // Uses the time before this frame's step, so the count begins at 0. With a target of 900, 0.75
    // of the 1.5 seconds shows 450.
    int value = Between(0, m_ScoreTarget, m_ScoreTickCurrentTime / m_ScoreTickTotalTime);
    PlaySFX(DRScreenSFX::ScoreText);
    // The last frame usually overshoots the time, so the exact target replaces the interpolated
    // value.
    if ((m_ScoreTickCurrentTime += Time::Delta()) >= m_ScoreTickTotalTime) {
        m_ScoreTitleText->color = m_ScoreText->color = m_MedalController->GetMedalColor(m_MedalNum);
        value = m_ScoreTarget;
        m_BestScoreTickCurrentTime = 0;
        // The second tick may run only with a target, because UpdateBestScoreTick reads it without
        // a check.
        m_DRCState = m_BestScoreTarget ? DRCState::Open_TopScoreTickRunning : DRCState::Open_Idle;
    }
    ShowNumber(*m_ScoreText, value);
    // The total climbs along with the score: 5000 before the match shows 5450 when the score
    // stands at 450.
    ShowNumber(*m_TotalScoreText, std::int64_t{m_PreviousTotalScore} + value);
}

void DetectiveRankController::UpdateBestScoreTick() {
    int value = Between(m_PreviousBestScore, *m_BestScoreTarget, m_BestScoreTickCurrentTime / m_BestScoreTickTotalTime);
    PlaySFX(DRScreenSFX::BestScoreText);
    if ((m_BestScoreTickCurrentTime += Time::Delta()) >= m_BestScoreTickTotalTime) {
        m_TopScoreStamp->SetActive(true);
        value = *m_BestScoreTarget;
        m_DRCState = DRCState::Open_Idle;
    }
    ShowNumber(*m_BestScoreText, value);
}

void TopScoreStampUI::Describe(Fields<TopScoreStampUI>& fields) {
    fields.Add("m_drc", &TopScoreStampUI::m_drc).Required();
    fields.Operation("PlayStampSFX", &TopScoreStampUI::PlayStampSFX);
    fields.Operation("PlayStampConfettiSFX", &TopScoreStampUI::PlayStampConfettiSFX);
}

// Two sounds start together; the first source is already in use, so PlaySFX looks for another.
void TopScoreStampUI::PlayStampSFX() {
    m_drc->PlaySFX(DetectiveRankController::DRScreenSFX::TopScoreStamp);
    PlayStampConfettiSFX();
}

} // namespace KVB::Dravik
