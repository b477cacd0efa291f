#pragma once

#include "board/TileLocation.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {
class TokenOutliner;
}

namespace KVB::Dravik::Board {

class BoardController;
class BoardTile;
class IRoomConnection;
class PawnLocator;
class Room;
class RoomConnection;
class SecretPassage;

/// The token of one character. It hops along paths, a straight run at a time, paced by its animator; a move has ended
/// when `IsMoving` is false again.
class Pawn final : public Component {
public:
    enum class LocationType { Nirvana, OnGrid, InRoom, Staircase };
    enum class MovementState {
        Undefined,
        Idle,
        MovingOnGrid,
        EnterRoom,
        ExitingRoomToGrid,
        GotoSecretPassage,
        EnterSecretPassage,
        TravelToOtherSecretPassage,
        ExitSecretPassage,
        ExitingRoomToRoomConnection,
        WaitingForAnimToComplete,
    };
    using Path = std::vector<Ref<BoardTile>>;

    /// Every pawn hops from tile to tile.
    static inline bool s_bUseSingleStepMove = false;

    static void Describe(Fields<Pawn>& fields);

    void Initialise(Ref<BoardTile> tile, int pawnId);

    int PawnId() const { return m_PawnId; }
    MovementState MoveState() const { return m_MoveState; }
    bool IsMoving() const { return m_MoveState != MovementState::Idle; }
    LocationType Location() const { return m_LocationType; }
    void SetLocation(LocationType location);
    /// The room that the pawn is in or on its way into.
    Ref<Room> CurrentRoom() const { return m_Room; }
    bool CanMove() const { return m_bCanMove; }
    void SetCanMove(bool canMove) { m_bCanMove = canMove; }
    Vec3 WorldLocation() const { return Self().Position(); }
    void SetWorldLocation(Vec3 location) { Self().SetPosition(location); }
    TileLocation GridLocation() const;
    /// Where a walk may start: the doors of its room, or its own tile.
    std::vector<TileLocation> GetAccessToGridLocations() const;
    /// Empty unless the pawn is walking on the grid.
    std::span<const Ref<BoardTile>> WalkedPath() const {
        return IsMoving() ? m_Path : std::span<const Ref<BoardTile>>();
    }
    /// The index on that path of the tile that the pawn is hopping to.
    std::size_t CurrentPathNode() const { return m_CurrentPathNode; }
    /// What is left of the path.
    float TravelDistance() const;
    /// From 0 to 1 on the way under ground; 0 otherwise.
    float TimeBetweenSecretPassages() const { return m_TimeBetweenSecretPassages; }
    static BoardController& Board();

    /// Takes the best way to a tile; a door stands for its room. Without any way the pawn is put there at once.
    void MoveTo(TileLocation targetLocation);
    /// Walks from a door to a free seat.
    void MoveTo(Ref<Room> room);
    void MoveOnGridTo(Ref<BoardTile> tile);
    void LeaveRoomAndMoveTo(Ref<BoardTile> tile);
    /// Reserves the last tile at once.
    void FollowPath(Path path);
    void MoveFromRoomToRoom(Ref<Room> room, Ref<IRoomConnection> connection);
    void UseSecretPassage(Ref<Room> nextRoom, Ref<SecretPassage> passage);
    void UseRoomToRoomConnection(Ref<Room> nextRoom, Ref<RoomConnection> connection);
    /// Climbs the stairs on to the board. Until then a pawn on the staircase has nowhere to go.
    void EnterMainStairCase();

    void SetTile(Ref<BoardTile> tile);
    void TeleportTo(TileLocation tileLocation);
    void TeleportToRoom(Ref<Room> room);

    void LeaveGrid();
    void LeaveRoom();
    void LeaveStaircase();
    void LeaveCurrentLocation();
    void GotoIdle() { m_MoveState = MovementState::Idle; }

    /// A pawn on its way out walks on; any other goes in.
    void OnDoorTriggered(Ref<Room> room);
    void OnRoomExited(Ref<Room> room);

    void SetVelocityModifierBetweenPassages(float modifier) { m_VelocityBetweenSecretPassage *= modifier; }
    void Highlight(bool bHighlight);
    void UpdatePawnHighlight();
    void ResetTriggers();

    void OnSecretPassageEnteredInAnimation();
    void OnSecretPassageExitedInAnimation();
    void OnStaircaseAscendedAnimation();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void OnHopStartedComplete();
    void OnHopComplete() { m_bCanMove = true; }

    void WalkOrJumpTo(Ref<BoardTile> tile, std::span<const TileLocation> starts, MovementState state);
    void StandOn(Ref<BoardTile> tile);
    void TakeSeat(Ref<Room> room, Ref<PawnLocator> seat);
    void HopToSeat();

    void SetUpAnimations(float distance);
    void PrepareHopTo(Vec3 target);
    static float GetHopHeight(float normalisedTime, float maxHeight);
    bool UpdateMoveTowardsTarget(Vec3 target, float speed);
    bool UpdateMoveTowardsTargetUsingSecretPassage(Vec3 target, float speed);
    void HoldFor(std::string_view& trigger);
    void PawnRotation(Vec3 target);
    void CalculateNextPathNode();
    void PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips);

    void UpdateMoveWithGridPath();
    void UpdateEnteringRoom();
    void UpdateTravelToOtherPassage();
    void BeginEnteringSecretPassage();
    void BeginTravelToOtherPassage();
    void BeginExitingSecretPassage();
    void BeginEnterRoomFromSecretPassage();
    void ShowToken(bool shown);

    static constexpr float kWalkingSpeed = 3;
    static constexpr float m_rotationSpeed = 12; ///< Radians a second.
    static constexpr float m_MinDistanceToTargetTile = 0.01f;
    static constexpr float m_shortHopHeight = 0.5f;

    std::vector<std::shared_ptr<AudioClip>> m_HopSFX;
    std::vector<std::shared_ptr<AudioClip>> m_SlideSFX;
    Ref<Animator> m_Animator;
    Ref<AudioSource> m_AudioSource;
    Ref<TokenOutliner> m_TokenOutliner;

    int m_PawnId = 0;
    LocationType m_LocationType = LocationType::Nirvana;
    MovementState m_MoveState = MovementState::Undefined;
    Ref<BoardTile> m_CurrentTile;
    Ref<Room> m_Room;
    Ref<PawnLocator> m_RoomPawnLocator;
    Ref<SecretPassage> m_UsingSecretPassage;
    Ref<RoomConnection> m_UsingRoomConnection;
    Path m_Path;
    std::size_t m_CurrentPathNode = 0;

    float m_Speed = 0;
    float m_VelocityBetweenSecretPassage = 6;
    float m_TimeBetweenSecretPassages = 0;
    Vec3 m_pawnMoveStartPosition{0};
    float m_pawnCurrentMoveTime = 0;
    float m_hopHeight = 0;
    /// The animator triggers that this hop has yet to set.
    std::string_view m_moveAnimToPlay, m_moveAnimTravelToPlay, m_moveAnimEndToPlay;
    bool m_bCanMove = true;
    bool m_bRotating = false;
    bool m_IsHighlighted = false;
    bool m_IsAscendingStaircase = false;
};

} // namespace KVB::Dravik::Board
