#pragma once

#include "shell/SavedMatch.h"

namespace Stage {

/// A match of three in its ninth turn, with every kind of value that a save holds.
KVB::Dravik::SavedMatch SampleMatch();

} // namespace Stage
