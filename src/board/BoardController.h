#pragma once

#include "board/BoardNavigator.h"
#include "board/BoardTile.h"
#include "board/IBoardInteraction.h"
#include "board/Room.h"

#include <map>
#include <set>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {
class GameSettings;
class GridHighlight;
} // namespace KVB::Dravik

namespace KVB::Dravik::Board {

class DiceController;
class Pawn;
class PawnController;
class RoomConnectionController;

/// The root of the board: it links the tiles and rooms below it, places the pawns, answers the questions of movement,
/// lights what can be reached and passes taps on. Pawn ids are character ids.
class BoardController final : public Component {
public:
    static void Describe(Fields<BoardController>& fields);

    /// Puts every pawn on its start tile or, for a continued match, where the game store says it stood.
    void SetupBoard(const GameSettings& settings, bool loadPawnLocationsFromGameData);
    void FreeBoardTiles();
    /// The preferred spawn point if it is free, else the first free one, else none.
    Ref<BoardTile> GetFreeSpawnPoint(int preferedSpawnPoint) const;
    void ResetBoard() {}
    /// Collects the rooms, for a caller that has found the board before its creation.
    void AwakeEditMode() { InitialiseRooms(); }
    /// For a board that is made by code.
    void SetMainStairCase(Ref<BoardTile> tile) { m_MainStairCaseBoardTile = tile; }
    /// The cells that the board's plan draws, whatever their ground: the rest is sea or open grounds.
    void SetDrawnCells(std::set<std::pair<int, int>> cells) { m_DrawnCells = std::move(cells); }
    bool IsDrawn(TileLocation location) const { return m_DrawnCells.contains({location.x, location.y}); }

    Ref<DiceController> Dice() const { return m_DiceController; }
    BoardNavigator& Navigator() { return m_Navigator; }
    Ref<RoomConnectionController> RoomConnections() const { return m_RoomConnector; }

    Ref<BoardTile> GetBoardTile(TileLocation location) const;
    Ref<BoardTile> GetBoardTile(Vec3 worldLocation) const { return GetBoardTile(TileLocationOf(worldLocation)); }
    static TileLocation WorldToTileLocation(Vec3 worldLocation) { return TileLocationOf(worldLocation); }
    Ref<Room> GetRoom(int roomId) const;
    /// None unless the tile is a door.
    Ref<Room> GetRoomOfTile(Ref<BoardTile> tile) const;
    const std::vector<Ref<Room>>& GetAllRooms() const { return m_Rooms; }
    std::vector<Ref<Room>> GetHighlightedRooms() const;
    void GetDirectConnectedRooms(std::vector<Ref<Room>>& rooms, int roomId) const;
    void ClearVisitedFlags();

    Ref<Pawn> GetPawnOfPlayer(int playerId) const;
    /// -1 for a player without a pawn.
    int GetPawnIdOfPlayer(int playerId) const;
    Vec3 GetPawnWorldLocationOfPlayer(int playerId) const;
    void MovePawnOfPlayer(int playerId, TileLocation location);
    bool IsPawnMoving(int pawnId) const;
    void PawnEnteredDoorToRoom(int pawnId, Ref<Room> room);
    void TeleportCharacterToRoom(int characterId, int roomId);

    /// Appends the reach of a roll, with the navigator's repetitions, and lights nothing.
    void GetBoardTilesPlayerReaches(std::vector<Ref<BoardTile>>& tiles, int playerId, int distance, bool canStayPut);
    /// No free tile beside the pawn or its room's doors, and no shortcut either.
    bool IsPawnOfPlayerBlocked(int playerId);
    /// From a room this is simply the first door; invalid where no door can be reached.
    TileLocation FindNearestDoorToRoom(const Room& room, int playerId);

    /// Shows where a roll can take the pawn, shortcuts included, and counts the tiles among those places.
    int HighlightTilesForPawnMovement(int playerId, int distance, bool interactable, bool canStayPut);
    void HighlightTiles(TileLocation center, int distance, bool interactable);
    /// Lights that tile alone, to show a destination.
    void HighlightTile(TileLocation location) { HighlightTiles(location, -1, false); }
    int UpdateHighlightedTiles(bool excludeCenters);
    void DimTiles();
    void ResetRoomHighlights() { HighlightAllRooms(false); }
    void HighlightAllRooms(bool bHighlight);
    void SelectBoardObject(Ref<IBoardHighlight> highlight);

    /// Both take effect in the next frame, so they are safe to call while a tap is being delivered.
    void RegisterListener(Ref<IBoardInteraction> interaction);
    void UnregisterListener(Ref<IBoardInteraction> interaction);
    void OnBoardTilePressed(TileLocation location);
    /// Presses a touched tile or room that is lit and interactable. Any other touch goes to the lit, interactable tile
    /// or room nearest to it, when one lies under the fingertip: lit squares stand closer together than a finger is
    /// wide.
    template <class Lit>
    void OnTouched(Lit& touched, const PointerEvent& touch) {
        if (touched.Highlight() && touched.Interactable())
            touched.Press();
        else
            PressNearest(touch);
    }

private:
    void PressNearest(const PointerEvent& touch);

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void InitialiseBoardTiles();
    void InitialiseRooms();
    void AddToTileTypeList(Ref<BoardTile> tile);
    void LinkTileConnections(BoardTile& tile);
    void LinkTileConnection(BoardTile& tile, Direction direction);
    void RestorePawn(Pawn& pawn) const;
    void PlayConfirmation();

    Ref<BoardTile> m_MainStairCaseBoardTile;
    std::shared_ptr<AudioClip> m_TileSelectedSFX;
    std::shared_ptr<AudioClip> m_TileSelectionConfirmedSFX;
    std::shared_ptr<AudioClip> m_RoomSelectedSFX;

    Ref<PawnController> m_Pawns;
    Ref<DiceController> m_DiceController;
    Ref<RoomConnectionController> m_RoomConnector;
    Ref<GridHighlight> m_GridHighlight;
    Ref<AudioSource> m_AudioSource;
    BoardNavigator m_Navigator{*this};

    std::vector<Ref<BoardTile>> m_BoardTiles;
    std::map<std::pair<int, int>, Ref<BoardTile>> m_TilesByLocation;
    std::set<std::pair<int, int>> m_DrawnCells;
    std::map<TileType, std::vector<Ref<BoardTile>>> m_TilesByType;
    std::vector<Ref<Room>> m_Rooms;

    std::vector<TileLocation> m_HighlightCenters;
    int m_HighlightDistance = 0;
    bool m_HighlightInteraction = false;
    std::vector<Ref<BoardTile>> m_HighlightedTiles;
    Ref<Room> m_HighlightedRoom;
    Ref<IBoardHighlight> m_SelectedHighlight;

    std::vector<Ref<IBoardInteraction>> m_BoardInteractionListener;
    std::vector<Ref<IBoardInteraction>> m_BoardInteractionListenerToAdd;
    std::vector<Ref<IBoardInteraction>> m_BoardInteractionListenerToRemove;
};

} // namespace KVB::Dravik::Board
