/*
 * Sets up, runs and ends one run of the game. The constructor checks the content, locks and reads
 * the data folder, applies the options, connects the backend and opens the window before it loads
 * the first scene, so each step can count on those before it. Problems found on the way go through
 * Stop, which throws; when that happens inside the constructor, the destructor does not run. Run
 * then steps frames, and the destructor saves the preferences while m_Lock still holds the data
 * folder, as members are destroyed after its body.
 */
#include "app/Application.h"

#include "ai/Config.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Window.h"
#include "engine/scene/Screen.h"
#include "kit/Kit.h"
#include "kit/storage/SecureStorage.h"
#include "services/BackendClient.h"
#include "shell/Notices.h"

#include <csignal>
#include <sys/stat.h>

namespace KVB::Dravik {

Application::Application(Options options) : m_Options(std::move(options)) {
    // A server that hangs up must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    Utils::SecureStorage::CheckKey();
    CheckContent();
    // Has to come before OpenDataFolder, which asks Paths::Data() for the folder to lock and read.
    if (!m_Options.dataFolder.empty())
        Paths::SetData(m_Options.dataFolder);
    OpenDataFolder();

    // Seeded before the first scene loads, so that whatever chance the scene draws on repeats too.
    // A seed of 0 counts as given, because the option is an optional and not a plain number.
    if (m_Options.seed)
        Random() = RandomSource(*m_Options.seed);
    AI::Config::IsPureAI = m_Options.isPureAI;
    AI::Config::IsPureHuman = m_Options.isPureHuman;
    Runtime::OnSuspended().Add({this, [] { Prefs().Save(); }});
    Services::BackendClient::Instance().Connect(m_Options.backend);

    OpenWindow();
    Scenes::Load("BootScene");
    // Loading the scene can already turn up broken content, so this looks once before the first
    // frame; Run looks again after each one.
    StopOnBrokenContent();
}

Application::~Application() {
    // Shutting down comes before the save, so preferences that change during the shutdown are
    // still written.
    Runtime::Shutdown();
    Prefs().Save();
    Services::BackendClient::Instance().Connect("off");
}

namespace {

void TellSaveFailed(const std::filesystem::path& file, std::error_code error) {
    // Picks the notice by what the player can do about the cause: a read-only disk gives
    // SaveNotAllowed, a full one SaveFull, and an error that fits no group, such as an I/O error,
    // SaveFailed. EDQUOT is compared by its raw value because std::errc has no name for an
    // exceeded quota.
    const std::string term = error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
                                     error == std::errc::read_only_file_system
                                 ? "Notices/SaveNotAllowed"
                             : error == std::errc::no_space_on_device || error.value() == EDQUOT ? "Notices/SaveFull"
                             : error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory
                                 ? "Notices/SaveNoFolder"
                                 : "Notices/SaveFailed";
    Notices::Tell("Save", term, {{"Folder", file.parent_path().string()}, {"Reason", error.message()}});
}

void TellSetAside(const std::filesystem::path& copy) {
    Notices::Tell("Identity " + copy.string(), "Notices/IdentitySetAside",
                  {{"Copy", copy.filename().string()}, {"Folder", copy.parent_path().string()}});
}

} // namespace

// The current umask can only be read by setting another, hence the inner call with 0. A mask of
// 022 becomes 077, so a file requested with mode 0666 is created as 0600. The mask holds for the
// whole process from here on.
void Application::OpenDataFolder() {
    // All that the game writes is the player's alone, whatever the umask: logs and its backend hold their account too.
    umask(umask(0) | S_IRWXG | S_IRWXO);
    Notices::Forget();
    // Both listeners are in place before the files are read, so a failure or a copy set aside
    // during the steps below already reaches the player.
    PreferenceStore::OnSaveFailed().Add({this, TellSaveFailed});
    Services::Identity::OnSetAside().Add({this, TellSetAside});
    try {
        // The lock is taken before the files are checked and loaded, and is kept until this object
        // is destroyed.
        m_Lock.emplace(Paths::Data());
        CheckPlayerFiles(Paths::Data());
        Prefs() = PreferenceStore(Paths::Data());
        Services::Identity::Check();
    } catch (const UnreadableFile& failure) {
        Stop(fmt::format("{}. The game has stopped, and has changed nothing in its data folder.", failure.what()));
    } catch (const std::system_error& failure) {
        Stop(fmt::format("{}. The game has stopped.", failure.what()));
    }
}

void Application::CheckContent() const {
    // With an error code, a folder that cannot be examined counts as missing instead of throwing a
    // filesystem error past Stop.
    std::error_code error;
    for (const std::filesystem::path& folder : {Paths::Content() / "scenes", Paths::Baked() / "art"})
        if (!std::filesystem::is_directory(folder, error))
            Stop(fmt::format("The game's content is missing: it looked in {} and found nothing there.",
                             folder.parent_path().string()));
}

void Application::OpenWindow() {
    using enum Window::Visibility;
    // A headless run that takes a screenshot gets an offscreen window, a headless run without one
    // gets none, and a screenshot in a normal run asks for a window that is shown if possible.
    const bool takesScreenshot = !m_Options.screenshot.empty();
    if (m_Options.isHeadless && !takesScreenshot) {
        // Checking the width is enough for a size from the command line, which sets both sides or
        // neither.
        if (m_Options.width > 0)
            Screen::FitWindow(m_Options.width, m_Options.height);
        return;
    }
    const Window::Visibility visibility = m_Options.isHeadless ? Offscreen : takesScreenshot ? ShownIfPossible : Shown;
    m_Window = std::make_unique<Window>(Window::Options{"Dravik", m_Options.width, m_Options.height, visibility,
                                                        m_Options.hasConsole, "UI/WindowIcon"});
    if (!m_Options.isHeadless)
        m_Mixer = std::make_unique<Mixer>();
}

void Application::StopOnBrokenContent() {
    if (const std::optional<std::string>& fault = Log::BrokenContent())
        Stop("The game's content is broken: " + *fault);
}

void Application::Stop(const std::string& message) const {
    // A headless run shows no dialog, so nothing waits for a click; the exception alone carries
    // the message.
    if (!m_Options.isHeadless)
        ShowFailure(message);
    throw std::runtime_error(message);
}

void Application::Run() {
    // Without a frame limit the optional is empty, and an empty optional never equals a number, so
    // only a quit ends the loop.
    while (!Runtime::IsQuitRequested() && Time::Frame() != m_Options.frames) {
        if (m_Options.isHeadless)
            Runtime::Step();
        else
            Runtime::Step(m_Window->WaitForFrame(), m_Window.get());
        StopOnBrokenContent();
    }
    // OpenWindow leaves the window out only when no screenshot was asked for, so m_Window is set
    // here.
    if (!m_Options.screenshot.empty())
        m_Window->Capture().WritePng(m_Options.screenshot);
}

} // namespace KVB::Dravik
