#pragma once

#include "game/DravikCardCategory.h"

namespace KVB::Dravik::Events {

/// The payload of "SuggestionRespondedEvent": one player's answer to a suggestion.
struct SuggestionRespondedEvent {
    int EnquirerPlayerId = 0;
    int CharacterCardId = 0;
    int WeaponCardId = 0;
    int RoomCardId = 0;
    int ResponderPlayerId = 0;
    int RespondedCardId = kNoCard;

    bool CannotHelp() const { return RespondedCardId < 0; }
};

} // namespace KVB::Dravik::Events
