/*
 * Shows questions, failure messages and web pages to the user through SDL. The free functions at
 * the end call the one Desktop held by Current(), which is created on first use and exchanged by
 * Replace. Where a window or browser is unavailable, its methods log a line and return.
 */
#include "engine/platform/Desktop.h"

#include "engine/core/Log.h"
#include "engine/platform/Network.h"

#include <SDL.h>

namespace Engine {
namespace {

std::unique_ptr<Desktop>& Current() {
    static auto desktop = std::make_unique<Desktop>();
    return desktop;
}

// The driver is null until SDL's video has started; "offscreen" and "dummy" run without a visible
// window.
bool HasVisibleWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

} // namespace

bool Desktop::Ask(const NativeDialog& dialog) {
    constexpr int kCancel = 0;
    constexpr int kAccept = 1;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAccept, dialog.accept.label.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, dialog.cancel.label.c_str()}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 SDL_GL_GetCurrentWindow(),
                                 dialog.title.c_str(),
                                 dialog.message.c_str(),
                                 SDL_arraysize(buttons),
                                 buttons,
                                 nullptr};
    // Starting from kCancel makes a dialog that was not shown count as declined.
    int chosen = kCancel;
    if (!HasVisibleWindow() || SDL_ShowMessageBox(&box, &chosen) != 0)
        Log::Warning("[Desktop] Cannot show the dialog \"{}\": {}", dialog.title, dialog.message);
    return chosen == kAccept;
}

void Desktop::Tell(const std::string& failure) {
    // The window may not be open yet, or may be what has failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasVisibleWindow() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dravik", failure.c_str(), nullptr) != 0)
        Log::Info("[Desktop] No display for the message: {}", SDL_GetError());
    // SDL counts the starts of a subsystem, so this takes back the one above and leaves video
    // running if it already was.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Desktop::Open(const std::string& url) {
    if (!HasVisibleWindow() || SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("[Desktop] No browser to open {}", url);
}

void Desktop::Replace(std::unique_ptr<Desktop> desktop) {
    // Destroys the previous object. The new one must not be null, since the functions below call
    // straight through it.
    Current() = std::move(desktop);
}

void ShowNativeDialog(const NativeDialog& dialog) {
    // Ask only reports the answer; the callback runs here, after the dialog has closed, and a
    // choice may leave it empty.
    const NativeDialog::Choice& choice = Current()->Ask(dialog) ? dialog.accept : dialog.cancel;
    if (choice.onChosen)
        choice.onChosen();
}

void ShowFailure(const std::string& message) {
    Current()->Tell(message);
}

void OpenUrl(const std::string& url) {
    if (IsWebAddress(url))
        Current()->Open(url);
    else
        Log::Error("[Desktop] Refused to open \"{}\": not an http(s) address", url);
}

} // namespace Engine
