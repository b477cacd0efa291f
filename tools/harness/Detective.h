#pragma once

#include "game/DravikCardCategory.h"
#include "harness/Touch.h"

/// Plays the human's part of a running match by taps and drags alone. It looks into the game only to learn where to
/// tap.
namespace KVB::Dravik::Harness::Detective {

struct Theory {
    int suspect, weapon, room;
};

int LocalPlayer();
/// What is in the envelope.
Theory Solution();
/// The first card of a category that is not in the envelope.
int Innocent(DravikCardCategory category);

void ThrowDice();
void TapRoom(int roomId);
void TapOpponent(int playerId);
/// Taps a card of the suggestion or accusation, which opens its list.
void TapRow(DravikCardCategory category);
/// Opens the card's list and taps the card.
void Pick(int cardId);
void Suggest(int suspect, int weapon);
void ConfirmSuggestion();
/// The cards of the hand that would answer the suggestion now.
std::vector<int> Answers();
void Answer(int cardId);
/// In the open notebook: `column` counts the opponents from 'A', and `choice` is a mark such as "Tick" or "Number2".
void Mark(int cardId, char column, std::string_view choice);

/// Opens the hint menu, unless it is open, and taps "Peek", "Move", "Block" or "Warning".
void PlayHint(std::string_view hint);

/// Plays on until an accusation can be made, begins it, and waits for its banner to go.
void BeginAccusation();
/// From there until the envelope's cards lie ready to be turned.
void Accuse(const Theory& theory);
void TurnEnvelopeCard(DravikCardCategory category);
/// Turns all three and waits for the way out.
void OpenEnvelope();
/// Through the pause dialog to the menu.
void QuitMatch();

/// Does the next thing that the screen asks for, if there is one: reads a lesson's page, throws the dice, heads for a
/// room, suggests at random, answers, looks at a shown card or ends the turn. It never accuses.
void PlayOn();
/// Plays on until the condition holds; `what` names it in the complaint.
void PlayUntil(const std::function<bool()>& condition, std::string_view what);
void PlayUntilShown(std::string_view path);
/// Whether the match is waiting for the human to throw the dice, or to say where to go.
bool MayThrow();
bool MayMove();

} // namespace KVB::Dravik::Harness::Detective
