#pragma once

#include "engine/platform/Localisation.h"

namespace Engine {

/// Shows the translation of a term in the `Text` on its object, in whichever language is current.
/// Beside an `Image`, the translation is the resource path of the picture.
class Localize final : public Component {
public:
    static void Describe(Fields<Localize>& fields);

    const std::string& Term() const { return m_Term; }
    /// Shows the term at once. An empty one leaves the text to code.
    void SetTerm(std::string term);

    /// Gives the parameter `{[name]}` a value for this text alone.
    void SetParameter(std::string name, std::string value);
    std::optional<std::string> Parameter(std::string_view name) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void ShowIfLive();
    void Show();

    std::string m_Term;
    Localisation::Terms m_Parameters;
};

} // namespace Engine
