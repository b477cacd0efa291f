#pragma once

#include <functional>
#include <string>

namespace KVB::Dravik::Harness {

/// Called between two frames with the name of the screen that is on show, such as "notebook". It may step frames of its
/// own: a fraction of a second does no harm, and frames of no length never do.
using ScreenVisitor = std::function<void(const std::string& name)>;

/// Plays by taps through every screen, pop-up, lesson, hint card and board, and visits each once. It needs a game that
/// has just been started on a fresh data folder with the embedded backend, and throws `std::runtime_error` where it
/// gets stuck or misses a screen.
void TakeTour(const ScreenVisitor& visit);

} // namespace KVB::Dravik::Harness
