#pragma once

#include "engine/platform/Localisation.h"
#include "kit/Kit.h"

namespace KVB::Dravik {
namespace UI {

class UIDatabase;

/// Fills the `Text` on its object from a template with variables between dollar signs: `$Key$` and `$this.Key$` read
/// the UI store, `$gd.Key$` the game-data store, and `$i2.Term$` is a translation. Where there is none, the key stays.
///
/// The text is rebuilt on the first frame, after a string was written to any store, and on a change of language.
class UITextParser final : public Component {
public:
    static void Describe(Fields<UITextParser>& fields);

    const std::string& Template() const { return m_Text; }
    /// Shows from the next frame on.
    void SetTemplate(std::string text);

private:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void MarkDirty() { m_IsDirty = true; }
    std::string Expand() const;
    std::string ValueOfVariable(const std::string& name) const;

    std::string m_Text;
    Ref<UIDatabase> m_Database;
    bool m_IsDirty = false;
};

} // namespace UI

/// Lets the parameters of any translation read the UI store, and as `{[gd.Key]}` the game-data store.
class GamePropertiesToI2LocBridge final : public Component, public ILocalizationParamsManager {
public:
    std::optional<std::string> GetParameterValue(std::string_view name) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int m_Depth = 0;
};

} // namespace KVB::Dravik
