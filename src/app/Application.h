#pragma once

#include "app/Options.h"
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"

#include <memory>

namespace Engine {
class Mixer;
class Window;
} // namespace Engine

namespace KVB::Dravik {

/// One run of the game: the one place where the data folder, the window, the sound and the backend come together.
/// The tests and tools start the game through it too.
class Application : public Engine::Owner {
public:
    /// Loads the first scene. What stops the game from starting is thrown as a message for the player.
    /// A headless run has an offscreen window only if it is to take a screenshot.
    explicit Application(Options options);
    ~Application();

    /// Steps frames until the player quits or the given number has passed. Broken content ends the run, as a message
    /// for the player, at the end of the frame that finds it.
    void Run();

    /// None in a headless run without pictures.
    Engine::Window* GetWindow() const { return m_Window.get(); }

private:
    /// Reads all that the player has before anything is written; what cannot be read stops the game.
    void OpenDataFolder();
    /// Stops, naming the folder it looked in, where the content that the build or the install brings is missing.
    void CheckContent() const;
    void OpenWindow();
    void StopOnBrokenContent();
    /// Shows the message where the player looks, and throws it.
    [[noreturn]] void Stop(const std::string& message) const;

    Options m_Options;
    std::optional<Engine::DataFolderLock> m_Lock;
    std::unique_ptr<Engine::Window> m_Window;
    std::unique_ptr<Engine::Mixer> m_Mixer;
};

} // namespace KVB::Dravik
