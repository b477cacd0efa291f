#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace KVB::Dravik::Board {
class Room;
}

namespace KVB::Dravik {

class DravikRoomMetaData;

/// A room's name on the interface layer, pinned to its place on the board.
class RoomLabel final : public Component {
public:
    static void Describe(Fields<RoomLabel>& fields);

    const std::shared_ptr<DravikRoomMetaData>& RoomMetaData() const { return m_RoomMetaData; }
    void SetRoomMetaData(std::shared_ptr<DravikRoomMetaData> metaData);
    Ref<Object> RoomLabelLocator() const { return m_RoomLabelLocator; }
    void SetRoomLabelLocator(Ref<Object> locator) { m_RoomLabelLocator = locator; }
    Ref<Board::Room> Room() const { return m_Room; }
    void SetRoom(Ref<Board::Room> room) { m_Room = room; }

    void UpdateFromMetaData();
    /// In the look that the room has now. To change the look, hide the label first.
    void ShowLabel();
    void HideLabel();

private:
    void OnCreated() override;
    void OnLateFrame() override;

    Ref<Text> m_RoomText;
    std::shared_ptr<DravikRoomMetaData> m_RoomMetaData;
    Ref<Object> m_RoomLabelLocator;
    Ref<Animator> m_RoomLabelAnimator;
    Ref<Board::Room> m_Room;
};

/// Keeps one label for each room card, to be shown while a player chooses where to go.
class RoomLabelController final : public Component {
public:
    static void Describe(Fields<RoomLabelController>& fields);

    void SetupRoomLabels();
    void ShowRoomLabels(bool isShown);
    /// Shows every label in the look of its room's present highlight.
    void UpdateAndShowRoomLables();

private:
    void OnFirstFrame() override { SetupRoomLabels(); }

    Ref<RoomLabel> m_RoomLabelTemplate;
    std::vector<Ref<RoomLabel>> m_RoomLabels;
};

} // namespace KVB::Dravik
