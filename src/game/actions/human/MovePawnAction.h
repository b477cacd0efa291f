#pragma once

#include "board/IBoardInteraction.h"
#include "game/actions/Action.h"
#include "kit/EventManager.h"

#include <vector>

namespace KVB::Dravik::Actions {

/// Lights where the roll can take the player's pawn, waits for a tap and walks the pawn there. While the hint card for
/// moving is armed every room is a target, and choosing one beyond the roll spends the card.
class MovePawnAction final : public Action, public Board::IBoardInteraction {
public:
    void OnBoardTilePressed(TileLocation location) override;

private:
    void OnStart(const ActionInstruction& data) override;
    void OnWaitForInteraction() override;
    void OnActionRequestGranted(const ActionMove& move) override;
    void OnActionRequestDenied(const ActionMove& move) override;
    void OnUpdate() override;
    bool IsActionPerformed() const override { return m_Ready; }
    void OnRequestCancel() override;
    void OnStop() override;

    void SetReachableRooms(bool forceAll);
    /// Returns the number of targets.
    int LightTargets(bool forceAll);
    void BeginChoice(bool isLimitedMovement);
    void OfferLessons(bool isAnyRoomLit) const;
    void OnMoveRoomBoosterArmed();
    void OnMoveRoomBoosterDisarmed(const Payload& isUnspent);
    void ExecuteMove(bool allowed);

    Rules::MovePawnInstruction m_DiceMoveInstruction;
    std::vector<int> m_ReachableRooms; ///< The ids of the rooms that the roll itself reaches.
    int m_PawnToMove = -1;
    TileLocation m_Location;
    bool m_Initialised = false;
    bool m_IsLimitedMovement = false; ///< Its notice is up.
    bool m_IsLocationSet = false;
    bool m_MovePending = false; ///< The hint card is being spent.
    bool m_CameraOnPawn = false;
    bool m_Ready = false;
};

} // namespace KVB::Dravik::Actions
