/*
 * Ties a term to the text or picture on the same object. While enabled, the component listens to
 * `OnLocalize`, so a change of language shows the term anew. Setters show it at once, whereas a
 * change to a described field does so only while the component is live.
 */
#include "engine/platform/Localize.h"

#include "engine/render/Texture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace Engine {

REGISTER_TYPE(Localize);

void Localize::Describe(Fields<Localize>& fields) {
    fields.Add("term", &Localize::m_Term).OnChange(&Localize::ShowIfLive);
    fields.Add("parameters", &Localize::m_Parameters).OnChange(&Localize::ShowIfLive);
    fields.Operation("SetTerm", &Localize::SetTerm);
}

void Localize::SetTerm(std::string term) {
    m_Term = std::move(term);
    Show();
}

void Localize::SetParameter(std::string name, std::string value) {
    m_Parameters.insert_or_assign(std::move(name), std::move(value));
    Show();
}

std::optional<std::string> Localize::Parameter(std::string_view name) const {
    const auto found = m_Parameters.find(name);
    return found == m_Parameters.end() ? std::nullopt : std::optional(found->second);
}

void Localize::OnEnabled() {
    Localisation::OnLocalize().Add({this, &Localize::Show});
    Show();
}

void Localize::OnDisabled() {
    // The signal was given a pointer to this component, so it must be taken out again here.
    Localisation::OnLocalize().RemoveAll(this);
}

void Localize::ShowIfLive() {
    if (IsLive())
        Show();
}

void Localize::Show() {
    if (m_Term.empty())
        return;
    // Passing its own object lets the translation come back to `Parameter` for values before it
    // turns to the global providers.
    std::string translation = Localisation::Translate(m_Term, &Self());
    // A `Text` takes precedence; the translation is loaded as a sprite only where there is none.
    if (const Ref<Text> text = Self().Get<Text>())
        text->SetText(std::move(translation));
    else if (const Ref<Image> image = Self().Get<Image>())
        image->SetSprite(Resources::Load<Sprite>(translation));
}

} // namespace Engine
