/*
 * Settles the language when the component is created, then lets the developer console read it,
 * replace it or rotate through the engine's list. The console properties and the rotation work on
 * static state, so they need no instance. Both change the language through `SetLanguageCode`,
 * which stores the console's copy and passes the same code to the engine.
 */
#include "kit/localisation/LanguageController.h"

#include "engine/debug/Console.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localisation.h"
#include "kit/localisation/LanguageWidgets.h"

namespace KVB::Dravik {
namespace {

constexpr std::string_view kBritish = "en-GB";
constexpr std::string_view kAmerican = "en-US";

} // namespace

REGISTER_TYPE(LanguageController);

void LanguageController::Describe(Fields<LanguageController>& fields) {
    fields.Add("m_EnglishNolkRegions", &LanguageController::m_EnglishNolkRegions);
}

void LanguageController::OnCreated() {
    RegisterConsoleCommands();
    // English is chosen by region, whatever variant was set before: en-AU becomes en-US in a
    // listed region and en-GB elsewhere. A code of another language stays if the engine knows a
    // name for it; otherwise British English takes its place.
    const std::string code = Localisation::LanguageCode();
    if (code.starts_with("en"))
        Localisation::SetLanguageCode(PreciseLocaleExtension::IsDeviceInAnyOf(m_EnglishNolkRegions) ? kAmerican
                                                                                                    : kBritish);
    else if (Localisation::LanguageNameOfCode(code).empty())
        Localisation::SetLanguageCode(kBritish);
    Log::Info("Using language: {}", Localisation::LanguageName());
}

void LanguageController::RegisterConsoleCommands() {
    Console::AddProperty(Life(), "LanguageCode", LanguageCode, SetLanguageCode);
    Console::AddProperty(Life(), "DeviceLanguageCode", DeviceLanguageCode);
    Console::AddProperty(Life(), "DeviceRegionCode", DeviceRegionCode);
    Console::AddProperty(Life(), "LanguageAutoRotate", LanguageAutoRotate, SetLanguageAutoRotate);
    Console::AddProperty(Life(), "LanguageRotationDelayinSec", LanguageRotationDelayinSec,
                         SetLanguageRotationDelayinSec);
}

// The copy is filled on first use. Should the engine have no code either, British English is set
// in both.
std::string LanguageController::LanguageCode() {
    if (m_DebugLanguageCode.empty())
        m_DebugLanguageCode = Localisation::LanguageCode();
    if (m_DebugLanguageCode.empty())
        SetLanguageCode(std::string(kBritish));
    return m_DebugLanguageCode;
}

void LanguageController::SetLanguageCode(std::string code) {
    m_DebugLanguageCode = std::move(code);
    Localisation::SetLanguageCode(m_DebugLanguageCode);
}

std::string LanguageController::DeviceLanguageCode() {
    return Device().language;
}

std::string LanguageController::DeviceRegionCode() {
    return Device().region;
}

std::string LanguageController::LanguageRotationDelayinSec() {
    return fmt::to_string(m_DelayToChangeLanguageInSec);
}

void LanguageController::SetLanguageRotationDelayinSec(std::string_view seconds) {
    Console::Parse(seconds, m_DelayToChangeLanguageInSec);
    // A new delay starts its wait now, whatever was left of the old one.
    m_NextTimeToRotateLanguage = Time::RealNow() + m_DelayToChangeLanguageInSec;
}

void LanguageController::UpdateDebug() {
    if (!m_IsRotateLanguage || Time::RealNow() < m_NextTimeToRotateLanguage)
        return;
    // Counted from now and not from the moment that was due, so a late call moves on by one
    // language instead of catching up.
    m_NextTimeToRotateLanguage = Time::RealNow() + m_DelayToChangeLanguageInSec;
    const auto& languages = Localisation::Languages();
    const auto current = std::ranges::find(languages, Localisation::LanguageName(), &Localisation::Language::name);
    // Of three languages, the second leads to the third. The last one, and a name that is not in
    // the list, lead back to the first.
    if (!languages.empty())
        SetLanguageCode((languages.end() - current > 1 ? current[1] : languages.front()).code);
}

} // namespace KVB::Dravik
