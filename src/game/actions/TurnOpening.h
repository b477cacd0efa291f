#pragma once

#include <optional>

namespace KVB::Dravik::Actions {

/// The start of a turn as it is shown: the camera travels to the pawn, the turn banner comes up, and a pawn that is
/// still on the staircase climbs onto the board. The first turn of a match needs none of it after the intro.
class TurnOpening {
public:
    struct Timing {
        float travel = 0;
        float bannerDelay = 0;
        float climbAheadOfBanner = 0;
    };

    void Begin(int playerId, bool isLocalPlayer, const Timing& timing);
    void Update();
    bool IsOver() const;
    /// Does at once whatever is still to come.
    void Finish();

private:
    int m_PlayerId = 0;
    bool m_IsLocalPlayer = false;
    bool m_IsFirstTurnOfGame = false;
    double m_TimeToClimb = 0;
    std::optional<double> m_TimeToShowCurrentTurn;
};

} // namespace KVB::Dravik::Actions
