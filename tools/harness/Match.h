#pragma once

#include "ai/AIType.h"
#include "game/ActionType.h"
#include "harness/Touch.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KVB::Dravik::Actions {
class Action;
}

/// Starts and drives real matches without the front end, for tests and tools. Everything runs at the fixed step, and
/// whatever does not come about in reasonable game time throws `std::runtime_error`.
namespace KVB::Dravik::Harness {

/// A computer player of that type, or the human.
using Seat = std::optional<AI::AIType>;
inline constexpr Seat kHuman;

struct MatchSetup {
    std::string board = "manor"; ///< The name of any of `ContentBoards`.
    /// Without a human, the match runs as with the switch "PureAI".
    std::vector<Seat> seats{kHuman, AI::AIType::Easy, AI::AIType::Medium, AI::AIType::Hard};
    /// Seat i plays this character plus i; the rest of the six stand by.
    int firstCharacter = 1;
    bool hasTutorial = false;
};

/// The seat named "human" or by an `AIType` in any case. Throws `std::invalid_argument` for another name.
Seat ParseSeat(std::string_view name);

/// Steps until that scene is on show.
void AwaitScene(std::string_view name);
/// Starts the game unless it is running, and steps until the front end is up.
void Boot();
/// From anywhere into a new match. Returns as the intro begins.
void StartMatch(const MatchSetup& setup = {});
/// From anywhere into the saved match. Returns once its scene is on show.
void ContinueMatch();
/// Marks every lesson and pointing hand as seen. Call it before the intro ends.
void SkipTutorial();
/// Taps twice, as an impatient player does.
void SkipIntro();
void LeaveMatch();

/// The local player's action of that type, while it is on offer or being played out.
Engine::Ref<Actions::Action> LocalAction(ActionType type);
/// Does what is next asked of the human, if anything, past the screens: throws the dice, walks into a room where it
/// can, suggests, answers truly, dismisses a shown card and ends the turn. It never accuses.
void PlayForHuman();
/// Plays for the human until the human has an action of that type, and leaves that one alone.
Engine::Ref<Actions::Action> PlayUntil(ActionType type);

struct MatchResult {
    bool isFinished = false;
    int winner = 0; ///< A player id; 0 after a wrong accusation.
    int turn = 0;
    int suggestions = 0;
};

/// Plays for the human, if there is one, until a computer player's accusation is decided. Gives up after 2,000 turns or
/// ten minutes without a new phase, and at once after a frame in which `isImpossible` holds. `afterPhase` runs between
/// frames, each time that a phase has ended.
MatchResult PlayOut(const std::function<void()>& afterPhase = {}, const std::function<bool()>& isImpossible = {});

} // namespace KVB::Dravik::Harness
