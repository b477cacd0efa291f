#pragma once

namespace KVB::Dravik {

/// Between phases: the pawns stand where the store has them, and no opponent believes anything untrue.
void ExpectSoundMatch();

} // namespace KVB::Dravik
