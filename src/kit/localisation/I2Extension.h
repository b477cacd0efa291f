#pragma once

#include "engine/platform/Localisation.h"
#include "kit/Kit.h"

namespace KVB::I2Loc {

/// For components below an `I2Extension` that follow the language even while their objects are inactive.
class I2ExtensionOnLocalizeEvent {
public:
    virtual void OnLocalize() = 0;

protected:
    ~I2ExtensionOnLocalizeEvent() = default;
};

/// Fills the parameters of a translation from the provider nearest to an object, and as a component passes changes
/// of language on to its descendants.
class I2Extension final : public Component {
public:
    /// None when the term has no translation.
    static std::optional<std::string> TryLocalizeWithParamReplace(std::string_view term, Ref<Object> leaf = {});

    /// Asks the nearest provider on or above `leaf` first, and the engine's providers for what is left.
    static std::string ApplyLocalizationParams(std::string_view translation, Ref<Object> leaf = {});

    void UpdateLocalizationExtensions();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    static inline Ref<I2Extension> s_InstanceAvailable;

    std::vector<Ref<I2ExtensionOnLocalizeEvent>> m_OnLocalizeListeners;
};

} // namespace KVB::I2Loc
