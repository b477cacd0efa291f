#include "shell/Notices.h"

#include "engine/platform/Localisation.h"
#include "kit/ui/MessageBox.h"
#include "shell/MainController.h"

#include <deque>
#include <set>

namespace KVB::Dravik {
namespace {

struct Notice {
    std::string term;
    Notices::Parameters parameters;

    std::string Text() const {
        const std::string text = Localisation::FindTranslation(term).value_or(term);
        return Localisation::FillParameters(text, [this](std::string_view name) {
            const auto found = parameters.find(name);
            return found == parameters.end() ? std::nullopt : std::optional(found->second);
        });
    }
};

/// Kept for the whole run, since a notice may come before any scene and must not be told again after a scene change.
struct Kept {
    std::set<std::string, std::less<>> keys;
    std::deque<Notice> waiting;
};

Kept& Store() {
    static Kept kept;
    return kept;
}

} // namespace

REGISTER_TYPE(Notices);

void Notices::Tell(std::string_view key, std::string term, Parameters parameters) {
    if (!Store().keys.emplace(key).second)
        return;
    Store().waiting.push_back({std::move(term), std::move(parameters)});
}

void Notices::Forget() {
    Store() = {};
}

void Notices::OnFrame() {
    std::deque<Notice>& waiting = Store().waiting;
    if (waiting.empty())
        return;
    if (!MainController::IsShowing(MainController::kFrontEndScene) &&
        !MainController::IsShowing(MainController::kGameScene))
        return;
    const Ref<KVB::UI::MessageBoxController> boxes = KVB::UI::MessageBoxController::Instance();
    // The one before it, or another's message, is still open and must not be replaced.
    const Ref<KVB::UI::MessageBox> box = boxes ? boxes->FindMessageBox("Generic") : nullptr;
    if (!box || box->Self().IsActive())
        return;
    const std::string text = waiting.front().Text();
    Log::Warning("[Notices] {}", text);
    boxes->ShowMessageBox("Generic", text);
    waiting.pop_front();
}

} // namespace KVB::Dravik
