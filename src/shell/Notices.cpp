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
    std::vector<Notice> shown;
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
    Notice notice{std::move(term), std::move(parameters)};
    Log::Warning("[Notices] Told: {}", notice.Text());
    Store().waiting.push_back(std::move(notice));
}

void Notices::Forget() {
    Store() = {};
}

std::vector<std::string> Notices::Told() {
    std::vector<std::string> texts;
    for (const Notice& notice : Store().shown)
        texts.push_back(notice.Text());
    for (const Notice& notice : Store().waiting)
        texts.push_back(notice.Text());
    return texts;
}

void Notices::OnFrame() {
    Kept& board = Store();
    if (board.waiting.empty() || (m_Showing && m_Showing->Self().IsActive()))
        return;
    if (!MainController::IsShowing(MainController::kFrontEndScene) &&
        !MainController::IsShowing(MainController::kGameScene))
        return;
    const Ref<KVB::UI::MessageBoxController> boxes = KVB::UI::MessageBoxController::Instance();
    // Another's message goes first, and is not to be replaced.
    const Ref<KVB::UI::MessageBox> box = boxes ? boxes->FindMessageBox("Generic") : nullptr;
    if (!box || box->Self().IsActive())
        return;
    m_Showing = boxes->ShowMessageBox("Generic", board.waiting.front().Text());
    board.shown.push_back(std::move(board.waiting.front()));
    board.waiting.pop_front();
}

} // namespace KVB::Dravik
