#pragma once

namespace KVB::Dravik {

/// The payload of "AIAboutToAccuse", "AIForceWarning" and "AIHideWarning".
struct SWarningInfo {
    int playerId = 0;
    bool hasSolution = false; ///< The player knows all three cards of the envelope, not just two.
};

} // namespace KVB::Dravik
