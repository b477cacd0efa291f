#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

/// A question in a window of the operating system's own.
struct NativeDialog {
    struct Choice {
        std::string label;
        std::function<void()> onChosen;
    };

    std::string title;
    std::string message;
    Choice accept;
    Choice cancel;
};

/// Waits for the answer and runs its callback. Closing the dialog cancels, and so does running without a window.
void ShowNativeDialog(const NativeDialog& dialog);

/// Tells the player, in a window of the system's own, why the game cannot go on, and waits until they have read it.
/// Nothing is shown where there is no display.
void ShowFailure(const std::string& message);

/// Opens a web page in the user's browser. Anything but an http(s) address is refused with an error line.
void OpenUrl(const std::string& url);

/// What the calls above ask of the system; tests put their own in its place.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Whether the user accepted.
    virtual bool Ask(const NativeDialog& dialog);
    virtual void Tell(const std::string& failure);
    virtual void Open(const std::string& url);

    static void Replace(std::unique_ptr<Desktop> desktop);
};

} // namespace Engine
