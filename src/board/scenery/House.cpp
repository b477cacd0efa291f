/*
 * Turns a floor plan into one model for each room, one for the hall and one for the outside.
 * Builder first copies the furniture and paves the floors, then walks the plan's cells and decides
 * for each side whether a wall, an opening, a parapet or a rail belongs there. Room walls record
 * their ends in m_Joints on the way, so the posts can only follow once the walk is over.
 */
#include "board/scenery/House.h"

#include <glm/ext/matrix_transform.hpp>
#include <ranges>
#include <set>
#include <unordered_set>

namespace KVB::Dravik::Board {

namespace {

using Edge = FloorPlan::Edge;
using Ground = FloorPlan::Ground;

constexpr float kOutlineWidth = 0.7f;
constexpr float kOutlineHeight = 0.04f;

/// Each passage has a light of its own colour at both its ends.
constexpr std::string_view kHatchLights[] = {"passageOne", "passageTwo"};

Vec3 StepOf(Direction side) {
    return CentreOf(TileLocation(side));
}

// Needs kDirections to hold the sides clockwise and in the order of their enum values; the
// remainder leads from the last back to the first.
Direction Clockwise(Direction side) {
    return kDirections[(static_cast<int>(side) + 1) % std::size(kDirections)];
}

/// A stretch of a room's or the hall's boundary. The models that stand on it have the inside to their south.
struct Stretch {
    Vec3 middle;
    Vec3 outwards;
    float length = 1;

    static Stretch Of(const Edge& edge) { return {CentreOf(edge), StepOf(edge.side)}; }

    Mat4 Placement() const {
        return glm::scale(glm::translate(Mat4(1), middle) * glm::mat4_cast(LookRotation(outwards)), {length, 1, 1});
    }
    Vec3 End(float sign) const { return middle + glm::cross(kUp, outwards) * (sign * length / 2); }
    // The middle of a side has one whole and one half coordinate, and the 0.25 keeps rounding
    // errors from tipping floor to the number below. (2, 3.5) gives 2 + 3 = 5, odd, and its
    // neighbour (3, 3.5) gives 6, even.
    bool IsOdd() const {
        return static_cast<int>(std::floor(middle.x + 0.25f) + std::floor(middle.z + 0.25f)) % 2 != 0;
    }
};

/// The cells that pass a test as a few large rectangles, which a software renderer fills faster than many squares.
Geometry Pave(const FloorPlan& plan, auto isWanted) {
    // Where a corner of one rectangle meets the side of another, rounding would open cracks.
    constexpr float kOverlap = 0.004f;

    std::unordered_set<TileLocation> paved;
    const auto isBare = [&](TileLocation cell) { return isWanted(plan.At(cell)) && !paved.contains(cell); };
    Geometry floor;
    // Each cell still bare starts a rectangle that grows along x first and then by whole rows. The
    // search can ask for cells past the plan's rim, which must fail the test for it to end.
    for (const TileLocation corner : plan.Locations()) {
        int width = 0;
        while (isBare(corner + TileLocation(width, 0)))
            ++width;
        if (width == 0)
            continue;

        const auto columns = std::views::iota(corner.x, corner.x + width);
        int depth = 0;
        for (; std::ranges::all_of(columns, [&](int x) { return isBare({x, corner.y + depth}); }); ++depth)
            for (const int x : columns)
                paved.emplace(x, corner.y + depth);
        // The plane is centred, so it moves from the first cell's centre by half the remaining
        // cells: 3 by 2 cells from (4, 1) have their middle at (5, 1.5).
        floor.Append(Geometry::Plane(Vec2(width, depth) + kOverlap),
                     CentreOf(corner) + Vec3(width - 1, 0, depth - 1) / 2.0f);
    }
    return floor;
}

class Builder {
public:
    Builder(const FloorPlan& plan, const ModelLibrary& library, const std::string& style, House& house)
        : m_Plan(plan), m_Library(library), m_Style(style), m_House(house) {}

    void Run() {
        m_House.hall = Part("Hall");
        m_House.hallFloor = Pave(m_Plan, [](FloorPlan::Cell cell) { return cell.IsHall(); });
        m_House.hall.AddGround(m_House.hallFloor, PaintOf(m_House.hall, "floor"));
        m_House.outside = Part("Outside");
        m_House.rooms.reserve(m_Plan.Rooms().size());
        for (int room = 0; room < std::ssize(m_Plan.Rooms()); ++room)
            m_House.rooms.push_back(Furnish(room));

        // The walls go into the rooms by index and read the marks of the furniture there, so all
        // rooms must be furnished before this walk.
        for (const TileLocation cell : m_Plan.Locations()) {
            if (m_Plan.At(cell).IsHall())
                BuildHallCell(cell);
            else if (const int room = m_Plan.At(cell).room; room != FloorPlan::kNoRoom)
                BuildRoomCell(cell, room);
            else if (const std::optional<Edge> corner = CornerFilledAt(cell))
                BuildFilledCorner(*corner);
        }
        BuildPosts();
        BuildHatches();
    }

private:
    /// Where two stretches of a room's wall meet, in half cells.
    using JointKey = std::tuple<int, long, long>;
    struct Joint {
        Vec3 position{0};
        Vec3 outwards{0};
        int stretches = 0;
        int tallStretches = 0;
        bool turns = false;
    };

    // The first call for a name and paint builds the part from the style, or else from "Plain";
    // where both lack it, an empty model is kept. Later calls return the stored one.
    const Model& Part(const std::string& name, const Paint* paint = nullptr) {
        const auto [entry, isNew] = m_Parts.try_emplace({name, paint});
        for (const std::string& candidate : {m_Style + '.' + name, "Plain." + name})
            if (isNew && m_Library.Has(candidate))
                return entry->second = m_Library.Build(candidate, std::span(&paint, paint ? 1 : 0));
        return entry->second;
    }

    /// Every other stretch takes the part's variant "<name>.Odd", where the style has one.
    void Place(Model& model, const std::string& name, const Stretch& stretch, const Paint* paint = nullptr) {
        const bool takesVariant = stretch.IsOdd() && m_Library.Has(m_Style + '.' + name + ".Odd");
        model.Append(Part(takesVariant ? name + ".Odd" : name, paint), stretch.Placement());
    }

    const Paint& PaintOf(const Model& model, std::string_view mark) const {
        const Model::Mark* found = model.FindMark(mark);
        return found && found->paint ? *found->paint : m_Library.FindPaint("plaster");
    }

    House::Room Furnish(int index) {
        House::Room room;
        room.model = Part({static_cast<char>('A' + index)});
        room.model.AddGround(Pave(m_Plan, [&](FloorPlan::Cell cell) { return cell.room == index; }),
                             PaintOf(room.model, "floor"));

        // What the furniture does not mark goes to the cells nearest the middle.
        std::vector<Vec3> cells;
        for (const TileLocation cell : m_Plan.Rooms()[index].floor)
            room.centre += cells.emplace_back(CentreOf(cell));
        room.centre /= cells.size();
        // Needs the finished centre. A stable sort keeps cells at equal distance in the plan's
        // order, so ties fall the same way each time.
        std::ranges::stable_sort(cells, {}, [&](Vec3 cell) { return glm::distance(cell, room.centre); });
        const auto marked = [&](std::string_view name, Vec3 fallback) {
            const Model::Mark* mark = room.model.FindMark(name);
            return mark ? mark->position : fallback;
        };

        for (const Model::Mark& mark : room.model.marks)
            if (mark.name == "seat")
                room.seats.push_back(mark.position);
        // Too few marked seats are dropped altogether: with 4 marks all 6 seats come from the
        // cells, while 7 marks are all kept.
        if (room.seats.size() < House::kSeatsPerRoom)
            room.seats.assign(cells.begin(), cells.begin() + House::kSeatsPerRoom);
        // The fallback is read even where the mark exists, so a room needs at least 8 floor cells:
        // 0 to 5 for seats, 6 for the weapon and 7 for the hatch.
        room.weapon = marked("weapon", cells[House::kSeatsPerRoom]);
        room.hatch = marked("hatch", cells[House::kSeatsPerRoom + 1]);
        room.label = marked("label", room.centre);
        return room;
    }

    /// An empty cell in a corner of a room's outer wall is half floor, which turns steps into slopes. The edge names
    /// the first of the two sides, going clockwise, that the room lies on.
    std::optional<Edge> CornerFilledAt(TileLocation cell) const {
        if (!m_Plan.At(cell).IsOutside())
            return std::nullopt;
        // The room has to lie on two adjoining sides and on the diagonal between them, with the
        // other two sides outside. A notch with the room on three sides therefore stays as it is.
        for (const Direction side : kDirections) {
            const TileLocation first(side), second(Clockwise(side));
            const int room = m_Plan.At(cell + first).room;
            if (room != FloorPlan::kNoRoom && m_Plan.At(cell + second).room == room &&
                m_Plan.At(cell + first + second).room == room &&
                m_Plan.At(cell + TileLocation(FlipDirection(side))).IsOutside() &&
                m_Plan.At(cell + TileLocation(FlipDirection(Clockwise(side)))).IsOutside())
                return Edge{cell, side};
        }
        return std::nullopt;
    }

    void BuildFilledCorner(const Edge& corner) {
        const int index = m_Plan.At(corner.Beyond()).room;
        // For a cell at (4, 4) with the room towards +x and +z, the slope runs from (4.5, 3.5) to
        // (3.5, 4.5), and the floor is the triangle between it and (4.5, 4.5).
        const Vec3 inwards = StepOf(corner.side) + StepOf(Clockwise(corner.side));
        const Stretch slope{CentreOf(corner.cell), -Normalised(inwards), glm::length(inwards)};

        Model& model = m_House.rooms[index].model;
        Geometry floor;
        floor.AddFace(std::array{slope.End(-1), slope.End(1), slope.middle + inwards / 2.0f});
        model.AddGround(std::move(floor), PaintOf(model, "floor"));
        BuildRoomWall(index, slope, true);
    }

    void BuildRoomCell(TileLocation cell, int index) {
        Model& model = m_House.rooms[index].model;
        for (const Direction side : kDirections) {
            const Edge edge{cell, side};
            const FloorPlan::Cell beyond = m_Plan.At(edge.Beyond());
            // A filled corner borders on this room alone, and its slope already carries the wall.
            if (beyond.room == index || CornerFilledAt(edge.Beyond()))
                continue;
            if (!IsOpening(edge)) {
                BuildRoomWall(index, Stretch::Of(edge), beyond.room == FloorPlan::kNoRoom && !beyond.IsHall());
                continue;
            }
            Place(model, beyond.IsHall() ? "Doorway" : "Archway", Stretch::Of(edge));
            AddOutline(m_House.rooms[index], Stretch::Of(edge));
        }
    }

    bool IsOpening(const Edge& edge) const {
        if (m_Plan.At(edge.cell).IsTile() && m_Plan.At(edge.Beyond()).IsTile())
            return true;
        // Middles are compared because the same side can be named from either of its cells. Halves
        // are exact in floating point, so == works here.
        return std::ranges::any_of(m_Plan.Connections(), [&](const FloorPlan::Connection& connection) {
            return CentreOf(connection.opening) == CentreOf(edge);
        });
    }

    void BuildRoomWall(int index, const Stretch& stretch, bool isOuter) {
        House::Room& room = m_House.rooms[index];
        // A wall with nothing behind it can be as tall as the back of a dolls' house.
        const bool isTall = isOuter && stretch.outwards.z > 0.5f && !IsMarked(room.model, "low", stretch);
        // Slopes can be back walls too: their outwards.z of about 0.71 passes the test above.
        const std::string wall = isTall ? "BackWall" : "Wall";
        const Paint* paper = &PaintOf(room.model, "walls");
        if (IsMarked(room.model, "blind", stretch))
            room.model.Append(Part(wall, paper), stretch.Placement());
        else
            Place(room.model, wall, stretch, paper);
        if (isOuter)
            Place(m_House.outside, isTall ? "BackFacade" : "Facade", stretch);
        AddOutline(room, stretch);

        for (const Vec3& end : {stretch.End(-1), stretch.End(1)}) {
            // Doubling and rounding gives neighbouring stretches one key for their shared end: x =
            // 2.5 becomes 5.
            Joint& joint = m_Joints[{index, std::lround(end.x * 2), std::lround(end.z * 2)}];
            // Must read joint.outwards before it is replaced below. A straight run gives a dot
            // product of 1, a slope 0.71 and a right angle 0; the first stretch has nothing to be
            // compared with.
            joint.turns |= joint.stretches > 0 && glm::dot(joint.outwards, stretch.outwards) < 0.99f;
            joint.position = end;
            joint.outwards = stretch.outwards;
            joint.stretches += 1;
            joint.tallStretches += isTall;
        }
    }

    // The middles of stretches are at least 0.5 apart, so a mark fits one of them at most. Height
    // counts in the distance, so the mark must lie near the floor.
    static bool IsMarked(const Model& model, std::string_view name, const Stretch& stretch) {
        return std::ranges::any_of(model.marks, [&](const Model::Mark& mark) {
            return mark.name == name && glm::distance(mark.position, stretch.middle) < 0.25f;
        });
    }

    static void AddOutline(House::Room& room, const Stretch& stretch) {
        Geometry band = Geometry::Plane({1, kOutlineWidth});
        for (Vertex& vertex : band.vertices) {
            // The alpha has to be set before the shift, which moves the band's z from -0.35..0.35
            // to -0.7..0 and leaves no corner above 0. The opaque edge ends up on the wall line.
            vertex.colour.a = vertex.position.z > 0 ? 255 : 0;
            vertex.position += Vec3(0, kOutlineHeight, -kOutlineWidth / 2);
        }
        room.outline.Append(band, stretch.Placement());
    }

    void BuildHallCell(TileLocation cell) {
        Model& hall = m_House.hall;
        for (const Direction side : kDirections) {
            const Edge edge{cell, side};
            const FloorPlan::Cell beyond = m_Plan.At(edge.Beyond());
            if (beyond.IsTile() && IsOpening(edge))
                continue;
            // A side between corridor and staircase is visited from both cells; only the
            // corridor's visit sets the rail, so there is just one.
            if (beyond.room != FloorPlan::kNoRoom)
                Place(hall, "HallWall", Stretch::Of(edge));
            else if (beyond.IsOutside())
                Place(hall, "Parapet", Stretch::Of(edge));
            else if (m_Plan.At(cell).ground != Ground::Staircase)
                Place(hall, "StairRail", Stretch::Of(edge));
        }
    }

    /// Posts close the gaps where walls turn or change their height.
    void BuildPosts() {
        std::set<std::tuple<long, long, bool>> built;
        for (const auto& [key, joint] : m_Joints) {
            const auto [room, x, z] = key;
            const bool isTall = joint.tallStretches > 0;
            // A single tall stretch at a joint means that the height changes or the tall wall ends
            // there. Where rooms share the spot, only the first of them builds a post of that
            // height.
            if ((joint.turns || joint.tallStretches == 1) && built.emplace(x, z, isTall).second)
                Place(m_House.rooms[room].model, isTall ? "BackPost" : "Post", {joint.position, kForward});
        }
    }

    void BuildHatches() {
        for (std::size_t i = 0; i < m_Plan.Passages().size(); ++i) {
            const Paint& light = m_Library.FindPaint(kHatchLights[i % std::size(kHatchLights)]);
            for (const int room : {m_Plan.Passages()[i].from, m_Plan.Passages()[i].to})
                Place(m_House.rooms[room].model, "Hatch", {m_House.rooms[room].hatch, kForward}, &light);
        }
    }

    const FloorPlan& m_Plan;
    const ModelLibrary& m_Library;
    const std::string& m_Style;
    House& m_House;
    // A map keeps its entries in place, so a reference from Part stays valid while others are
    // added.
    std::map<std::pair<std::string, const Paint*>, Model> m_Parts;
    std::map<JointKey, Joint> m_Joints;
};

} // namespace

House::House(const FloorPlan& plan, const ModelLibrary& library, const std::string& style) {
    Builder(plan, library, style, *this).Run();
}

// The plan's y runs along the world's z, and a cell reaches half a unit to each side of its whole
// coordinates.
Vec3 CentreOf(TileLocation cell) {
    return {cell.x, 0, cell.y};
}

Vec3 CentreOf(const FloorPlan::Edge& edge) {
    return (CentreOf(edge.cell) + CentreOf(edge.Beyond())) / 2.0f;
}

} // namespace KVB::Dravik::Board
