/*
 * Reads a floor plan, has a House lay it out, and clones templates into the tiles, rooms and
 * secret passages of a board. A room's index in the plan ties the steps together: the same index
 * finds its outline, its layout in the House and its object, and added to the first room id it
 * gives the id that tiles, rooms, passages and connections use. Rooms are made before shortcuts
 * and scenery, which hang their parts on the room objects.
 */
#include "board/plan/BoardBuilder.h"

#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "board/scenery/Scenery.h"
#include "board/visuals/RoomLightAnimator.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Collider.h"

namespace KVB::Dravik::Board {

namespace {

/// Colliders lie flat, so that a tap means the spot on the floor that it points at.
constexpr Vec3 kCellCollider{1, 0.02f, 1};

Ref<Object> AddChild(Object& parent, std::string name, Vec3 position) {
    const Ref<Object> child = Object::Create(std::move(name), &parent);
    child->SetPosition(position);
    return child;
}

// Called for tile cells only, so the default case is the corridor. A door cell becomes the tile
// that stands for its whole room.
TileType TypeOfTile(FloorPlan::Ground ground) {
    switch (ground) {
    case FloorPlan::Ground::Door: return TileType::Room;
    case FloorPlan::Ground::Staircase: return TileType::Staircase;
    default: return TileType::Free;
    }
}

/// The way that a pawn faces as it comes up the steps.
Quat StaircaseRotation(const FloorPlan& plan) {
    // Looks away from the first side that has steps: with steps to the south, the pawn faces
    // north. Without steps beside the staircase, the tile is not turned.
    for (const Direction side : kDirections)
        if (plan.At(plan.Staircase() + TileLocation(side)).ground == FloorPlan::Ground::Steps)
            return LookRotation(-CentreOf(TileLocation(side)));
    return kNoRotation;
}

} // namespace

REGISTER_TYPE(BoardBuilder);

void BoardBuilder::Describe(Fields<BoardBuilder>& fields) {
    fields.Add("m_Plan", &BoardBuilder::m_Plan).Required();
    fields.Add("m_Style", &BoardBuilder::m_Style).Required();
    fields.Add("m_FirstRoomId", &BoardBuilder::m_FirstRoomId);
    fields.Add("m_Lighting", &BoardBuilder::m_Lighting);
    fields.Add("m_Board", &BoardBuilder::m_Board).Required();
    fields.Add("m_Tiles", &BoardBuilder::m_Tiles).Required();
    fields.Add("m_Rooms", &BoardBuilder::m_Rooms).Required();
    fields.Add("m_Connections", &BoardBuilder::m_Connections).Required();
    fields.Add("m_TileTemplate", &BoardBuilder::m_TileTemplate).Required();
    fields.Add("m_RoomTemplate", &BoardBuilder::m_RoomTemplate).Required();
    fields.Add("m_PassageTemplate", &BoardBuilder::m_PassageTemplate).Required();
    fields.Add("m_Hall", &BoardBuilder::m_Hall).Required();
    fields.Add("m_Outside", &BoardBuilder::m_Outside).Required();
    fields.Add("m_Veil", &BoardBuilder::m_Veil).Required();
}

// Reading and parsing throw a ContentError on a missing file or a broken plan. Both come before
// the first object is made, so such a plan leaves no half-built board behind.
void BoardBuilder::OnCreated() {
    const std::string file = "boards/" + m_Plan + ".txt";
    const FloorPlan plan = FloorPlan::Parse(ReadContentFile(file), file);
    const House house(plan, ModelLibrary::Shared(), m_Style);

    AddTiles(plan);
    std::vector<Ref<Object>> rooms;
    for (int index = 0; index < std::ssize(house.rooms); ++index)
        rooms.push_back(AddRoom(plan, index, house.rooms[index]));
    AddShortcuts(plan, house, rooms);
    // Without graphics the board still gets its tiles, rooms and shortcuts, and just the meshes
    // and the light map are left out.
    if (Graphics::IsAvailable())
        AddScenery(plan, house, rooms);
    m_Board->Self().SetActive(true);
}

void BoardBuilder::AddTiles(const FloorPlan& plan) {
    std::set<std::pair<int, int>> drawn;
    for (const TileLocation location : plan.Locations()) {
        const FloorPlan::Cell cell = plan.At(location);
        // Drawn cells are more than the tiles: walls, steps and room floors count too, although no
        // BoardTile is made for them.
        if (cell.ground != FloorPlan::Ground::Void)
            drawn.emplace(location.x, location.y);
        if (!cell.IsTile())
            continue;
        const Ref<Object> object = m_TileTemplate->Clone(m_Tiles);
        object->SetName("Tile" + location.ToString());

        const Ref<BoardTile> tile = object->Get<BoardTile>();
        const TileType type = TypeOfTile(cell.ground);
        // With a first room id of 1, the door of room C has cell.room 2 and gets id 3. Tiles that
        // belong to no room get 0.
        tile->Define(location, type, type == TileType::Room ? m_FirstRoomId + cell.room : 0);
        if (type == TileType::Staircase) {
            object->SetRotation(StaircaseRotation(plan));
            m_Board->SetMainStairCase(tile);
        }
    }
    m_Board->SetDrawnCells(std::move(drawn));
}

Ref<Object> BoardBuilder::AddRoom(const FloorPlan& plan, int index, const House::Room& layout) {
    const FloorPlan::RoomOutline& outline = plan.Rooms()[index];
    const Ref<Object> object = m_RoomTemplate->Clone(m_Rooms);
    object->SetName(outline.name);
    // The room has to stand in its place before its locators and seats are set, because moving it
    // later would carry these children along.
    object->SetPosition(layout.centre);

    const Ref<Room> room = object->Get<Room>();
    room->Define(m_FirstRoomId + index, outline.name);
    room->RoomLabelLocator()->SetPosition(layout.label);
    room->WeaponLocator()->SetPosition(layout.weapon);
    for (const Vec3& seat : layout.seats)
        AddChild(*object, "Seat", seat)->Add<PawnLocator>();

    // The doors too: a room that is lit for its passage has doors that are not.
    std::vector<TileLocation> cells = outline.floor;
    std::ranges::transform(outline.doors, std::back_inserter(cells), &FloorPlan::Edge::cell);
    for (const TileLocation cell : cells) {
        const Ref<BoxCollider> collider = object->Add<BoxCollider>();
        // Collider centres count from the room's object, hence the subtraction. For centres on the
        // floor the box is raised by 0.02 and is 0.02 thick, so it spans the heights 0.01 to 0.03.
        collider->centre = CentreOf(cell) - layout.centre + kUp * kCellCollider.y;
        collider->size = kCellCollider;
    }
    return object;
}

void BoardBuilder::AddShortcuts(const FloorPlan& plan, const House& house, std::span<const Ref<Object>> rooms) {
    // Makes the end of a passage that lies in one room, given as plan indexes. A room has one
    // hatch however many passages start there: the first call clones the template, and later calls
    // find that SecretPassage and just add a LeadTo.
    const auto addEnd = [&](int from, int to) {
        Ref<SecretPassage> passage = rooms[from]->FindInChildren<SecretPassage>(Search::All);
        if (!passage) {
            const Ref<Object> object = m_PassageTemplate->Clone(rooms[from]);
            object->SetPosition(house.rooms[from].hatch);
            passage = object->Get<SecretPassage>();
            // The lid is under the room's lights, as the rest of its hatch is.
            if (const Ref<RoomLightAnimator> lights = rooms[from]->Get<RoomLightAnimator>())
                for (const Ref<MeshRenderer>& renderer : object->FindAllInChildren<MeshRenderer>(Search::All)) {
                    // This has to come before the material is read, so that the lights get the one
                    // that belongs to this renderer.
                    renderer->OwnMaterial();
                    lights->Light(renderer->materials.front());
                }
        }
        passage->LeadTo(m_FirstRoomId + to);
    };
    // The plan lists a passage once, but it can be walked both ways, so each room gets an end.
    for (const auto [from, to] : plan.Passages()) {
        addEnd(from, to);
        addEnd(to, from);
    }
    // Unlike a passage, a connection is a single object in the opening between the rooms, and it
    // knows the ids of both.
    for (const auto& [from, to, opening] : plan.Connections())
        AddChild(*m_Connections, "Connection", CentreOf(opening))
            ->Add<RoomConnection>()
            ->Define(m_FirstRoomId + from, m_FirstRoomId + to);
}

void BoardBuilder::AddScenery(const FloorPlan& plan, const House& house, std::span<const Ref<Object>> rooms) {
    // The area starts half a cell before the centre of cell 0: a plan 24 cells wide reaches from
    // -0.5 to 23.5. Hall, outside and rooms all share the one map that is baked for it.
    const LightBaker baker(house, m_Lighting,
                           {-0.5f, -0.5f, static_cast<float>(plan.Width()), static_cast<float>(plan.Height())});
    const std::shared_ptr<Texture> lightMap = Texture::FromBitmap(baker.BakeMap());
    m_Hall->Show(house.hall, baker, lightMap);
    m_Outside->Show(house.outside, baker, lightMap);

    for (std::size_t index = 0; index < rooms.size(); ++index) {
        const House::Room& room = house.rooms[index];
        rooms[index]->FindInChildren<Scenery>(Search::All)->Show(room.model, baker, lightMap);
        const Ref<Object> outline = rooms[index]->Find("Outline");
        // The outline is a child of a room that stands at its own centre. Putting it back at the
        // origin lets the mesh keep the coordinates of the whole board.
        outline->SetPosition(Vec3(0));
        outline->Get<MeshRenderer>()->mesh = Mesh::Create(room.outline);
    }
    m_Veil->mesh = Mesh::Create(house.hallFloor);
}

} // namespace KVB::Dravik::Board
