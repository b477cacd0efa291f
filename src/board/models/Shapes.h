#pragma once

#include "board/models/ModelLine.h"
#include "engine/render/Geometry.h"

namespace KVB::Dravik::Board {

/// Reads the measures of a shape from a line of a model file; none where `kind` names no shape.
std::optional<Geometry> ReadShape(std::string_view kind, ModelLine& line);

/// Whether a kind of shape lies level, to be lit and patterned as ground.
bool IsGroundShape(std::string_view kind);

} // namespace KVB::Dravik::Board
