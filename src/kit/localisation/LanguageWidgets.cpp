/*
 * Ties objects to language and region: a button that sets a language, and two components that show
 * or hide their object. The one for languages subscribes to the engine's signal and decides again
 * on each change, while the one for regions compares the device's region with its list through
 * `IsDeviceInAnyOf`.
 */
#include "kit/localisation/LanguageWidgets.h"

#include "engine/platform/Device.h"
#include "engine/widgets/Button.h"
#include "kit/Exceptions.h"
#include "kit/Extensions.h"

namespace KVB {

REGISTER_TYPE(UIButtonToChangeLanguage);

void UIButtonToChangeLanguage::Describe(Fields<UIButtonToChangeLanguage>& fields) {
    fields.Add("m_Language", &UIButtonToChangeLanguage::m_Language).Required();
}

void UIButtonToChangeLanguage::OnCreated() {
    const Ref<Button> button = Self().FindInChildren<Button>();
    // Without a button there is nothing to subscribe to, so a wrongly built object fails here and
    // not at the first tap.
    if (!button)
        throw InvalidGameObjectException("Missing Button component on game object or child to listen to!");
    button->onClick.Add({this, &UIButtonToChangeLanguage::OnClick});
}

namespace I2Loc {

REGISTER_TYPE(ActiveOnLanguage);

void ActiveOnLanguage::Describe(Fields<ActiveOnLanguage>& fields) {
    fields.Add("m_Check", &ActiveOnLanguage::m_Check);
    fields.Add("m_Language", &ActiveOnLanguage::m_Language);
    fields.Add("m_Languages", &ActiveOnLanguage::m_Languages);
}

void ActiveOnLanguage::OnCreated() {
    // Not left to the first frame, which an object that hides itself here would never have.
    Localisation::OnLocalize().Add({this, &ActiveOnLanguage::OnLocalize});
    OnLocalize();
}

void ActiveOnLanguage::OnLocalize() {
    const std::string& language = Localisation::LanguageName();
    // Comparing the match with the wanted answer covers both checks: under `IsNot`, a matching
    // language gives true == false, which hides the object. The list below works alike for `IsAny`
    // and `IsNone`.
    if (m_Check == Check::Is || m_Check == Check::IsNot)
        Self().SetActive((m_Language == language) == (m_Check == Check::Is));
    else
        Self().SetActive(m_Languages.empty() || Utils::Contains(m_Languages, language) == (m_Check == Check::IsAny));
}

} // namespace I2Loc

namespace PreciseLocaleExtension {

REGISTER_TYPE(ActiveOnRegion);

// An empty list gives false, so an `ActiveOnRegion` without locales is hidden under `IsAny` and
// shown under `IsNone`.
bool IsDeviceInAnyOf(std::span<const std::string> regions) {
    return std::ranges::any_of(
        regions, [](const std::string& region) { return Utils::EqualsIgnoringCase(region, Device().region); });
}

void ActiveOnRegion::Describe(Fields<ActiveOnRegion>& fields) {
    fields.Add("m_Check", &ActiveOnRegion::m_Check);
    fields.Add("m_Locales", &ActiveOnRegion::m_Locales);
}

} // namespace PreciseLocaleExtension
} // namespace KVB
