/*
 * Turns the text of a board into a FloorPlan, or fails with the place in the text that is wrong.
 * The Parser first reads the map up to the first empty line, then the statements below it, and
 * last checks what can be judged only when both are known. Cells are stored row by row from the
 * south, while the text begins with the northernmost row, so rows are flipped on reading and again
 * when a place is reported.
 */
#include "board/plan/FloorPlan.h"

#include "board/plan/SourceText.h"

#include <algorithm>
#include <fmt/core.h>
#include <unordered_set>

namespace KVB::Dravik::Board {
namespace {

constexpr int kMaxRooms = 9;

/// Six seats, a weapon and a hatch each need a cell.
constexpr std::size_t kMinFloorCells = 8;

std::optional<FloorPlan::Cell> CellOfMark(char mark) {
    using enum FloorPlan::Ground;
    // Capital letters are floor and small ones doors: 'C' and 'c' both give room 2. The letters
    // end at 'I'; with 19 rooms or more, 'S' would be taken for a room here and never reach the
    // staircase case.
    if (mark >= 'A' && mark < 'A' + kMaxRooms)
        return FloorPlan::Cell{Floor, mark - 'A'};
    if (mark >= 'a' && mark < 'a' + kMaxRooms)
        return FloorPlan::Cell{Door, mark - 'a'};
    switch (mark) {
    case ' ': return FloorPlan::Cell{Void};
    case '#': return FloorPlan::Cell{Solid};
    case '=': return FloorPlan::Cell{Steps};
    case '.': return FloorPlan::Cell{Corridor};
    case 'S': return FloorPlan::Cell{Staircase};
    default: return std::nullopt;
    }
}

std::string LetterOf(int room) {
    return std::string(1, static_cast<char>('A' + room));
}

} // namespace

// Holds views into the text and a reference to the name, so both must outlive it. It serves for
// one Run, which moves the plan out.
class FloorPlan::Parser {
public:
    Parser(std::string_view text, const std::string& name) : m_Name(name), m_Lines(SplitLines(text)) {}

    FloorPlan Run() {
        ReadMap();
        // Statements come after the map because they refer to its rooms, and a connection needs
        // their floors. The line at m_Height is the empty one that ended the map, and gives no
        // words.
        for (std::size_t line = m_Plan.m_Height; line < m_Lines.size(); ++line)
            ReadStatement(SplitWords(m_Lines[line], {&m_Name, static_cast<int>(line) + 1}));
        CheckRooms();
        CheckEveryTileIsReached();
        return std::move(m_Plan);
    }

private:
    SourcePlace PlaceOf(TileLocation cell) const { return {&m_Name, m_Plan.m_Height - cell.y, cell.x + 1}; }

    void ReadMap() {
        // A line of spaces is not empty and still counts as a row of the map.
        const auto end = std::ranges::find_if(m_Lines, &std::string_view::empty);
        m_Plan.m_Height = static_cast<int>(end - m_Lines.begin());
        for (auto line = m_Lines.begin(); line != end; ++line)
            m_Plan.m_Width = std::max(m_Plan.m_Width, static_cast<int>(line->size()));

        for (const TileLocation location : m_Plan.Locations()) {
            const std::string_view line = m_Lines[m_Plan.m_Height - 1 - location.y];
            // Rows may be shorter than the widest one; the rest of such a row is Void.
            const char mark = location.x < std::ssize(line) ? line[location.x] : ' ';
            const std::optional<Cell> cell = CellOfMark(mark);
            if (!cell)
                PlaceOf(location).Fail(fmt::format("unknown mark '{}'", mark));
            m_Plan.m_Cells.push_back(*cell);
        }
        // This needs a second pass: DoorAt looks at neighbours to the north and east, and At would
        // read past the end of m_Cells while these are not yet stored.
        for (const TileLocation location : m_Plan.Locations())
            Record(location);
        if (!m_Plan.m_Staircase.IsValid())
            SourcePlace{&m_Name}.Fail("the map has no staircase");
    }

    void Record(TileLocation location) {
        const Cell cell = m_Plan.At(location);
        // Cells without a room have -1 and never pass this signed comparison. If C is the first
        // letter met, the list grows to three, and A and B stay empty until their own cells turn
        // up. CheckRooms rejects a letter that was skipped.
        if (cell.room >= std::ssize(m_Plan.m_Rooms))
            m_Plan.m_Rooms.resize(cell.room + 1);

        if (cell.ground == Ground::Floor) {
            m_Plan.m_Rooms[cell.room].floor.push_back(location);
        } else if (cell.ground == Ground::Door) {
            m_Plan.m_Rooms[cell.room].doors.push_back(DoorAt(location));
        } else if (cell.ground == Ground::Staircase) {
            if (m_Plan.m_Staircase.IsValid())
                PlaceOf(location).Fail("the map has more than one staircase");
            m_Plan.m_Staircase = location;
        }
    }

    Edge DoorAt(TileLocation location) const {
        std::vector<Edge> ways;
        for (const Direction side : kDirections)
            if (const Edge edge{location, side}; m_Plan.At(edge.Beyond()).IsTile())
                ways.push_back(edge);
        // Two doors side by side fail here, as each is a tile next to the other, and so does a
        // door beside the staircase.
        if (ways.size() != 1 || m_Plan.At(ways[0].Beyond()).ground != Ground::Corridor)
            PlaceOf(location).Fail("a door needs one corridor tile beside it, and no other tile");
        return ways[0];
    }

    void ReadStatement(const std::vector<Word>& words) {
        if (words.empty())
            return;
        const Word& keyword = words[0];
        if (keyword.text == "room" && words.size() >= 3) {
            RoomOutline& room = m_Plan.m_Rooms[RoomNamedBy(words[1])];
            if (!room.name.empty())
                words[1].place.Fail("the room is named twice");
            // The words are views into one line, so this takes everything from the third word to
            // the end of the last, with the spaces between them.
            room.name.assign(words[2].text.begin(), words.back().text.end());
        } else if ((keyword.text == "passage" || keyword.text == "connection") && words.size() == 3) {
            const int from = RoomNamedBy(words[1]);
            const int to = RoomNamedBy(words[2]);
            if (from == to)
                words[2].place.Fail("a room cannot lead to itself");
            if (keyword.text == "passage")
                m_Plan.m_Passages.push_back({from, to});
            else
                m_Plan.m_Connections.push_back({from, to, MiddleOfSharedWall(from, to, keyword.place)});
        } else {
            keyword.place.Fail("expected 'room A Name', 'passage A B' or 'connection A B'");
        }
    }

    int RoomNamedBy(const Word& word) const {
        // SplitWords makes no empty words, so there is a first character to read.
        const int room = word.text[0] - 'A';
        if (word.text.size() != 1 || room < 0 || room >= std::ssize(m_Plan.m_Rooms))
            word.place.Fail("the map has no room " + std::string(word.text));
        return room;
    }

    // Collects the sides of the first room's floor cells that touch the second room, in the order
    // of the cells. Of five such sides the third is taken, and of four also the third.
    Edge MiddleOfSharedWall(int from, int to, const SourcePlace& place) const {
        std::vector<Edge> shared;
        for (const TileLocation cell : m_Plan.m_Rooms[from].floor)
            for (const Direction side : kDirections)
                if (const Edge edge{cell, side}; m_Plan.At(edge.Beyond()).room == to)
                    shared.push_back(edge);
        if (shared.empty())
            place.Fail("the rooms share no wall");
        return shared[shared.size() / 2];
    }

    void CheckRooms() const {
        for (int index = 0; index < std::ssize(m_Plan.m_Rooms); ++index) {
            const RoomOutline& room = m_Plan.m_Rooms[index];
            // A room without floor has no cell to point at, so the error names just the file.
            const SourcePlace place = room.floor.empty() ? SourcePlace{&m_Name} : PlaceOf(room.floor.front());
            if (room.floor.size() < kMinFloorCells)
                place.Fail("room " + LetterOf(index) + " is too small");
            if (room.doors.empty())
                place.Fail("room " + LetterOf(index) + " has no door");
            if (room.name.empty())
                place.Fail("room " + LetterOf(index) + " has no name");
        }
    }

    // Walks from tile to tile, starting at the staircase. Passages and connections do not count as
    // ways.
    void CheckEveryTileIsReached() const {
        std::unordered_set<TileLocation> reached{m_Plan.m_Staircase};
        for (std::vector open{m_Plan.m_Staircase}; !open.empty();) {
            const TileLocation tile = open.back();
            open.pop_back();
            // The insert succeeds only the first time a tile is met, so each one is opened once
            // and the walk ends even where corridors form a ring.
            for (const Direction side : kDirections)
                if (const TileLocation next = tile + TileLocation(side);
                    m_Plan.At(next).IsTile() && reached.insert(next).second)
                    open.push_back(next);
        }
        for (const TileLocation location : m_Plan.Locations())
            if (m_Plan.At(location).IsTile() && !reached.contains(location))
                PlaceOf(location).Fail("no way leads here from the staircase");
    }

    const std::string& m_Name;
    std::vector<std::string_view> m_Lines;
    FloorPlan m_Plan;
};

FloorPlan FloorPlan::Parse(std::string_view text, const std::string& name) {
    return Parser(text, name).Run();
}

FloorPlan::Cell FloorPlan::At(TileLocation location) const {
    // Callers step over the edge of the map without checking. They get a cell that is no tile and
    // belongs to no room.
    const bool onMap = location.x >= 0 && location.x < m_Width && location.y >= 0 && location.y < m_Height;
    return onMap ? m_Cells[location.y * m_Width + location.x] : Cell{};
}

std::vector<TileLocation> FloorPlan::Locations() const {
    std::vector<TileLocation> locations;
    // The order must match the index in At, because ReadMap appends the cells in it. At a width of
    // 5, location (2, 1) is entry 7 in both.
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            locations.emplace_back(x, y);
    return locations;
}

} // namespace KVB::Dravik::Board
