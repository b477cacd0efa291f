#pragma once

#include "kit/Singleton.h"

#include <map>

namespace KVB::Dravik {

/// Tells the player, in the "Generic" box, of what keeps the game from doing what it seems to do: a backend out of
/// reach, a match or settings that cannot be saved, an account set aside. Each trouble is told once a run, and one box
/// waits for the one before it to close; none opens over the logo.
class Notices final : public Component {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    /// `term` is translated when the box opens, so that a notice may come before the language is chosen, and its
    /// `{[NAME]}`s are filled from `parameters`. A key that was told already in this run changes nothing.
    static void Tell(std::string_view key, std::string term, Parameters parameters = {});
    /// Starts a new run: what was told is told again.
    static void Forget();

private:
    void OnFrame() override;
};

} // namespace KVB::Dravik
