#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <deque>

union SDL_Event;

namespace Engine {

class Renderer;
class Texture;

/// Draws the immediate-mode pass and the developer console over the game.
class DebugOverlay : public Owner {
public:
    DebugOverlay();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;

    /// True if the event was for the overlay and not for the game. `pointer` is in screen pixels.
    bool Take(const SDL_Event& event, Vec2 pointer);
    void Draw(Renderer& renderer);

private:
    void Print(std::string line);
    void Run(const std::string& line);
    void ShowViews();
    void ShowConsole();

    std::shared_ptr<Texture> m_Lettering;
    std::deque<std::string> m_Lines;
    std::array<char, 256> m_Typed{};
    bool m_IsConsoleOpen = false;
    bool m_WantsFocus = false;
    bool m_IsPressed = false;
    /// Releases wait for the next frame, or a press shorter than one would never be seen.
    std::vector<int> m_ReleasedKeys;
};

} // namespace Engine
