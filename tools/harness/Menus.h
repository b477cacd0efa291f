#pragma once

#include "harness/Touch.h"

/// Finds its way through the front end by taps, as a player does. What is missing, covered or does not come about
/// throws `std::runtime_error`.
namespace KVB::Dravik::Harness {

/// From a fresh start, the title or a match to the play buttons.
void OpenMainMenu();
/// From the play buttons to the page of the own character.
void ChooseBoard(int boardId);
/// From there to the opponents.
void ChooseCharacter(int characterId);
void AddOpponent(int characterId);

struct MenuChoices {
    int board = 5001;
    int character = 1;
    /// Seated besides those that the game proposes.
    std::vector<int> opponents;
};

/// The whole way into a new match. Returns as the intro begins.
void TapIntoMatch(const MenuChoices& choices = {});

} // namespace KVB::Dravik::Harness
