#pragma once

#include "engine/Engine.h"

/// Finds its way through the front end by taps, as a player does. What is missing, covered or does not come about
/// throws `std::runtime_error`.
namespace KVB::Dravik::Harness {

/// The active object at a path such as "PlayButtons/NewGame".
Engine::Object& Widget(std::string_view path);
/// Waits until the button is in reach, scrolling to it if it lies in a list, taps it, and lets the screen settle.
void TapButton(std::string_view path);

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
