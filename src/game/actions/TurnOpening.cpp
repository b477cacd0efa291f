/*
 * Stages a turn's start by two clock times set in Begin and polled in Update. The optional banner
 * time doubles as the mark that something is still due: it stays empty on a first turn, and Finish
 * clears it.
 */
#include "game/actions/TurnOpening.h"

#include "game/actions/Staging.h"

namespace KVB::Dravik::Actions {

using namespace Staging;

void TurnOpening::Begin(int playerId, bool isLocalPlayer, const Timing& timing) {
    m_PlayerId = playerId;
    m_IsLocalPlayer = isLocalPlayer;
    m_IsFirstTurnOfGame = GameData().GetAsInt("Turn") == 1;
    if (!m_IsFirstTurnOfGame) {
        HideRoomBackdrop();
        TheCamera().MoveToPawnOfPlayer(playerId, Transition::SCurve, timing.travel);
        m_TimeToShowCurrentTurn = Time::Now() + timing.bannerDelay;
        // With a delay of 2 and a lead of 0.5, a turn begun at 10 climbs at 11.5 and shows its
        // banner at 12.
        m_TimeToClimb = *m_TimeToShowCurrentTurn - timing.climbAheadOfBanner;
    }
    PawnOf(playerId).Highlight(true);
}

void TurnOpening::Update() {
    if (!m_TimeToShowCurrentTurn)
        return;
    if (Time::Now() >= *m_TimeToShowCurrentTurn)
        Finish();
    else if (Time::Now() >= m_TimeToClimb)
        PawnOf(m_PlayerId).EnterMainStairCase();
}

bool TurnOpening::IsOver() const {
    // Only the camera counts, so the banner may still be due; Finish then brings it up.
    return m_IsFirstTurnOfGame || !TheCamera().IsCameraInTransition();
}

void TurnOpening::Finish() {
    // Emptying the time first makes a second call do nothing.
    if (!std::exchange(m_TimeToShowCurrentTurn, std::nullopt))
        return;
    ShowTurnBanner(m_IsLocalPlayer);
    PawnOf(m_PlayerId).EnterMainStairCase();
}

} // namespace KVB::Dravik::Actions
