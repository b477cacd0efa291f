#pragma once

#include "board/models/ModelLibrary.h"
#include "board/plan/FloorPlan.h"

namespace KVB::Dravik::Board {

/// A floor plan raised in one style: floors, walls and doorways from the plan; furniture and grounds from the models
/// "<style>.A" to "<style>.I", "<style>.Hall" and "<style>.Outside". Whatever a style lacks is taken from "Plain".
struct House {
    static constexpr int kSeatsPerRoom = 6;

    struct Room {
        Model model;
        /// A band along the inside of the walls that fades towards the middle.
        Geometry outline;
        std::vector<Vec3> seats;
        Vec3 centre{0};
        Vec3 label{0};
        Vec3 weapon{0};
        /// Where a secret passage goes down, if the room has one.
        Vec3 hatch{0};
    };

    House(const FloorPlan& plan, const ModelLibrary& library, const std::string& style);

    std::vector<Room> rooms;
    Model hall;
    /// The corridors and the staircase tile, unpainted.
    Geometry hallFloor;
    Model outside;
};

/// The middle of a cell, or of one of its sides, on the floor.
Vec3 CentreOf(TileLocation cell);
Vec3 CentreOf(const FloorPlan::Edge& edge);

} // namespace KVB::Dravik::Board
