/*
 * Builds shown text from templates, and answers the parameters of translations from the same
 * stores. Events and setters only mark a UITextParser as dirty; OnFrame then rebuilds once,
 * however many changes came before it. The bridge serves the opposite direction, where a
 * translation asks for a stored value that may itself be a term.
 */
#include "shell/UITextParser.h"

#include "engine/widgets/Text.h"
#include "kit/EventManager.h"
#include "kit/Extensions.h"
#include "kit/localisation/I2Extension.h"
#include "shell/GameDatabase.h"
#include "shell/UIController.h"

namespace KVB::Dravik {
namespace {

/// What is left of a name that begins with one of the prefixes.
std::optional<std::string> Without(std::initializer_list<std::string_view> prefixes, std::string_view name) {
    for (const std::string_view prefix : prefixes)
        if (name.starts_with(prefix))
            return Utils::ReplaceAll(std::string(name), prefix, "");
    return std::nullopt;
}

// None means that the name belongs elsewhere. "gd.Score" gives "Score", but "Gd.Score" gives none,
// since case counts.
std::optional<std::string> GameDataKey(std::string_view name) {
    return Without({"gd.", "GD."}, name);
}

} // namespace

namespace UI {

REGISTER_TYPE(UITextParser);

void UITextParser::Describe(Fields<UITextParser>& fields) {
    fields.Add("m_Text", &UITextParser::m_Text).OnChange(&UITextParser::MarkDirty);
}

void UITextParser::SetTemplate(std::string text) {
    m_Text = std::move(text);
    MarkDirty();
}

void UITextParser::OnEnabled() {
    // It goes on listening while it is disabled, so as to come back up to date.
    const EventListener onString{this, &UITextParser::MarkDirty};
    // Taking the listener out first keeps a second enabling from registering it twice.
    Bus().UnregisterListener("UITextParserUpdatedString", onString);
    Bus().RegisterListener("UITextParserUpdatedString", onString);
}

void UITextParser::OnFirstFrame() {
    if (const Ref<UIController> root = UIController::Instance())
        m_Database = &root->Database();
    Localisation::OnLocalize().Add({this, &UITextParser::MarkDirty});
    MarkDirty();
}

void UITextParser::OnFrame() {
    if (!std::exchange(m_IsDirty, false))
        return;
    // Until the UI store is found, the template is shown as written, because ValueOfVariable needs
    // the store.
    if (const Ref<Text> textField = Self().Get<Text>())
        textField->SetText(m_Database ? Expand() : m_Text);
}

// Cuts the template at each dollar sign and treats the pieces in turn as plain text and as
// variable. "Hi $Name$!" gives "Hi ", the value of Name, and "!". A template that begins with a
// dollar sign has an empty first piece, which keeps the turns right, and "$$" adds nothing.
std::string UITextParser::Expand() const {
    std::string text;
    bool isVariable = false;
    for (std::size_t start = 0; start < m_Text.size(); isVariable = !isVariable) {
        // With no dollar sign left, find gives npos, and substr cuts the huge length down to the
        // rest.
        const std::string piece = m_Text.substr(start, m_Text.find('$', start) - start);
        text += isVariable && !piece.empty() ? ValueOfVariable(piece) : piece;
        start += piece.size() + 1;
    }
    return text;
}

std::string UITextParser::ValueOfVariable(const std::string& name) const {
    if (const auto key = GameDataKey(name))
        return GameDatabase().GetAsLocalizedString(*key).value_or(*key);
    if (const auto term = Without({"i2.", "I2."}, name)) {
        if (const auto translation = I2Loc::I2Extension::TryLocalizeWithParamReplace(*term, &Self()))
            return *translation;
        Log::Error("Missing translation for term {}", *term);
        return *term;
    }
    const std::string key = Without({"this."}, name).value_or(name);
    return m_Database->GetAsLocalizedString(key).value_or(key);
}

} // namespace UI

REGISTER_TYPE(GamePropertiesToI2LocBridge);

// Filling in the translation can lead back here for its own parameters, and m_Depth counts these
// nested calls. The first runs at depth 0, so the fifth, at depth 4, returns its text untranslated
// and ends the chain.
std::optional<std::string> GamePropertiesToI2LocBridge::GetParameterValue(std::string_view name) {
    // A stored term whose translation asks for the same key would otherwise never end.
    constexpr int kMaxDepth = 4;

    const auto key = GameDataKey(name);
    const std::string text =
        key ? GameDatabase().GetAsString(*key) : UI::UIController::Instance()->Database().GetAsString(name);
    const std::optional<std::string> translation = Localisation::FindTranslation(text);
    if (!translation || m_Depth == kMaxDepth)
        return text;
    ++m_Depth;
    const std::string filled = Localisation::ApplyParameters(*translation);
    --m_Depth;
    return filled;
}

void GamePropertiesToI2LocBridge::OnEnabled() {
    Localisation::AddProvider(this);
    // Texts that were translated before this provider joined are done again with its values.
    Localisation::LocaliseAll();
}

void GamePropertiesToI2LocBridge::OnDisabled() {
    Localisation::RemoveProvider(this);
}

} // namespace KVB::Dravik
