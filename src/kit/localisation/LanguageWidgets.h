#pragma once

#include "kit/localisation/I2Extension.h"

#include <span>

namespace KVB {

/// Switches the language when the button on or below its object is tapped.
class UIButtonToChangeLanguage final : public Component {
public:
    static void Describe(Fields<UIButtonToChangeLanguage>& fields);

    void OnClick() { Localisation::SetLanguageName(m_Language); }

private:
    void OnCreated() override;

    std::string m_Language;
};

namespace I2Loc {

/// Shows its object in some languages only, and follows every change.
class ActiveOnLanguage final : public Component, public I2ExtensionOnLocalizeEvent {
public:
    /// The first two look at the one language, the others at the list; an empty list passes both.
    enum class Check { Is, IsNot, IsAny, IsNone };

    static void Describe(Fields<ActiveOnLanguage>& fields);

    void OnLocalize() override;

private:
    void OnCreated() override;

    Check m_Check = Check::Is;
    std::string m_Language;
    std::vector<std::string> m_Languages;
};

} // namespace I2Loc

namespace PreciseLocaleExtension {

/// Whether the device's region is among these codes, whatever their case.
bool IsDeviceInAnyOf(std::span<const std::string> regions);

/// Shows its object in some regions only. It decides once, when it is created.
class ActiveOnRegion final : public Component {
public:
    enum class Check { IsAny, IsNone };

    static void Describe(Fields<ActiveOnRegion>& fields);

    void CheckForActivation() { Self().SetActive(IsDeviceInAnyOf(m_Locales) == (m_Check == Check::IsAny)); }

private:
    void OnCreated() override { CheckForActivation(); }

    Check m_Check = Check::IsAny;
    std::vector<std::string> m_Locales;
};

} // namespace PreciseLocaleExtension
} // namespace KVB
