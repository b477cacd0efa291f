// Small labels that only content places: each fills the text on its own object.

#include "engine/widgets/Text.h"
#include "services/Reports.h"
#include "shell/MainController.h"
#include "shell/PreferencesController.h"

namespace KVB::Dravik {
namespace {

void ShowPlain(const Object& label, std::string value) {
    if (const Ref<Text> text = label.Get<Text>()) {
        text->SetRichText(false);
        text->SetText(std::move(value));
    }
}

class DisplayPlayerName final : public Component {
    void OnFirstFrame() override {
        Bus().RegisterListener("FBUserDataFetched", {this, &DisplayPlayerName::Show});
        Show();
    }
    void Show() { ShowPlain(Self(), MainController::Preferences().PlayerName()); }
};

class DisplayPlayerID final : public Component {
    void OnCreated() override { ShowPlain(Self(), MainController::Preferences().PlayerID()); }
};

class DisplayChangelistNumber final : public Component {
    void OnCreated() override {
        ShowPlain(Self(), fmt::format("{}-{}", Services::kApplicationVersion, m_changelistNumber));
    }

    static constexpr std::string_view m_changelistNumber = "492535";
};

/// The backend has no project id, so the label keeps the text that content gave it.
class DisplayGamesparksProjectID final : public Component {};

REGISTER_TYPE(DisplayPlayerName);
REGISTER_TYPE(DisplayPlayerID);
REGISTER_TYPE(DisplayChangelistNumber);
REGISTER_TYPE(DisplayGamesparksProjectID);

} // namespace
} // namespace KVB::Dravik
