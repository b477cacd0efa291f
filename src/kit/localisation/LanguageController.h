#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Chooses the language at the start: the device's, with English by region and British English for all others.
class LanguageController final : public Component {
public:
    static void Describe(Fields<LanguageController>& fields);

    /// For the developer console.
    static std::string LanguageCode();
    static void SetLanguageCode(std::string code);
    static std::string DeviceLanguageCode();
    static std::string DeviceRegionCode();
    static bool LanguageAutoRotate() { return m_IsRotateLanguage; }
    static void SetLanguageAutoRotate(bool rotate) { m_IsRotateLanguage = rotate; }
    static std::string LanguageRotationDelayinSec();
    /// Throws where the text is no number.
    static void SetLanguageRotationDelayinSec(std::string_view seconds);
    /// While rotation is on, moves to the next language each time the delay has passed.
    static void UpdateDebug();

private:
    void OnCreated() override;
    void RegisterConsoleCommands();

    static inline std::string m_DebugLanguageCode;
    static inline bool m_IsRotateLanguage = false;
    static inline float m_DelayToChangeLanguageInSec = 1;
    static inline double m_NextTimeToRotateLanguage = 0;

    /// The regions whose English speakers get American English.
    std::vector<std::string> m_EnglishNolkRegions;
};

} // namespace KVB::Dravik
