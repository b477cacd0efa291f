#pragma once

#include "game/DravikCardCategory.h"
#include "harness/Match.h"
#include "shell/GameDatabase.h"
#include "support/Stage.h"

/// Plays the suggestion and accusation screens of a running match by taps.
namespace KVB::Dravik::Theatre {

/// Steps until the object of that name or path is active and has had time to come in.
Engine::Object& Await(std::string_view path);
void Await(ActionType type);
void Press(std::string_view path);
bool IsShown(std::string_view path);
/// The path of the picture on an object.
std::string PictureOn(std::string_view path);
/// The text on or below an object, without its colours.
std::string TextOf(std::string_view path);

std::vector<int> CardsOf(DravikCardCategory category);
/// The card that lies face up on the row, or `kNoCard`.
int CardOnRow(DravikCardCategory category);
void TapRow(DravikCardCategory category);
/// Opens the card's list and taps the card.
void Pick(int cardId);

/// Plays up to the human's accusation, and waits for its banner to go.
void BeginAccusation();

} // namespace KVB::Dravik::Theatre
