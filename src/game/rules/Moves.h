#pragma once

#include "game/DravikCardCategory.h"

namespace KVB::Dravik::Rules {

// What a player chooses in answer to an offer. Rooms, suspects and weapons are named by their card ids.

struct SelectSuggestionMove {
    int roomId = 0;
    int suspectId = 0;
    int weaponId = 0;

    bool operator==(const SelectSuggestionMove&) const = default;
};

struct RespondSuggestionMove {
    bool cannotHelp = false;
    int selectedCardId = kNoCard;

    /// Shows that card; a negative id means that the player has none to show.
    static RespondSuggestionMove Showing(int cardId) { return {cardId < 0, cardId < 0 ? kNoCard : cardId}; }

    bool operator==(const RespondSuggestionMove&) const = default;
};

struct SelectAccusationMove {
    int roomId = 0;
    int suspectId = 0;
    int weaponId = 0;
    bool isCancleAccusation = false; ///< The player backs out; the cards mean nothing then.

    bool operator==(const SelectAccusationMove&) const = default;
};

} // namespace KVB::Dravik::Rules
