#pragma once

#include "game/DravikCardCategory.h"

#include <array>

namespace KVB::Dravik::Rules {

// What an offer tells its player about the step. Rooms, suspects and weapons are named by their card ids.

struct MovePawnInstruction {
    int Distance = 0;
    bool CanStayPut = false;
};

struct SelectSuggestionInstruction {
    bool IsAnyRoomAllowed = false;
    int RoomId = 0; ///< Where the player's character stands; 0 outside every room.
};

struct RespondSuggestionInstruction {
    int roomId = 0;
    int suspectId = 0;
    int weaponId = 0;
};

struct RevealSuggestedCardInstructions {
    int RoomId = 0;
    int SuspectId = 0;
    int WeaponId = 0;
    int RevealedCardId = kNoCard;
};

struct SelectAccusationCardsInstruction {};

struct RevealAccusationInstruction {
    int roomId = 0;
    int suspectId = 0;
    int weaponId = 0;
    std::array<bool, 3> correct{}; ///< Whether the envelope holds the room, the suspect and the weapon.

    bool IsCorrect() const { return correct[0] && correct[1] && correct[2]; }
};

} // namespace KVB::Dravik::Rules
