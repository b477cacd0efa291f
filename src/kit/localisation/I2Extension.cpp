#include "kit/localisation/I2Extension.h"

namespace KVB::I2Loc {

REGISTER_TYPE(I2Extension);

std::optional<std::string> I2Extension::TryLocalizeWithParamReplace(std::string_view term, Ref<Object> leaf) {
    const std::optional<std::string> translation = Localisation::FindTranslation(term);
    return translation ? std::optional(ApplyLocalizationParams(*translation, leaf)) : std::nullopt;
}

std::string I2Extension::ApplyLocalizationParams(std::string_view translation, Ref<Object> leaf) {
    const auto provider = leaf ? leaf->FindInParents<ILocalizationParamsManager>() : nullptr;
    const auto nearestValue = [&](std::string_view name) {
        return provider ? provider->GetParameterValue(name) : std::nullopt;
    };
    return Localisation::ApplyParameters(Localisation::FillParameters(translation, nearestValue), leaf);
}

void I2Extension::UpdateLocalizationExtensions() {
    for (const auto& listener : m_OnLocalizeListeners)
        if (listener)
            listener->OnLocalize();
}

void I2Extension::OnEnabled() {
    if (!s_InstanceAvailable)
        s_InstanceAvailable = this;
    else if (s_InstanceAvailable.Get() != this)
        SetEnabled(false);

    // A second extension is switched off, yet still serves its own descendants.
    Localisation::OnLocalize().RemoveAll(this);
    Localisation::OnLocalize().Add({this, &I2Extension::UpdateLocalizationExtensions});
    m_OnLocalizeListeners = Self().FindAllInChildren<I2ExtensionOnLocalizeEvent>(Search::All);
    UpdateLocalizationExtensions();
}

void I2Extension::OnDisabled() {
    Localisation::OnLocalize().RemoveAll(this);
}

} // namespace KVB::I2Loc
