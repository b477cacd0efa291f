#pragma once

#include "engine/platform/Localisation.h"
#include "kit/Singleton.h"
#include "kit/ui/UICanvasStateMachine.h"
#include "shell/Database.h"

namespace KVB::Dravik::UI {

using namespace KVB::UI;

/// A store of values for screens, which also fills the parameters of the translations below its object.
class UIDatabase final : public Database, public ILocalizationParamsManager {
public:
    using Database::GetAsLocalizedString;

    std::optional<std::string> GetParameterValue(std::string_view name) override { return GetAsLocalizedString(name); }
};

/// Finds screens under the active objects tagged "UI", and carries the UI store.
class UIController final : public Singleton<UIController> {
public:
    UIDatabase& Database();

    /// The first `T` on or below those objects, active or not. A screen that was found stays the answer for as
    /// long as it can be found; looking for one that is missing searches every time.
    template <class T>
    Ref<T> FindUI() const {
        static Ref<T> found;
        if (found && IsBelowRoot(found->Self()))
            return found;
        for (const Ref<Object>& root : RequireRoots())
            if ((found = root->FindInChildren<T>(Search::All)))
                return found;
        return {};
    }

    /// The state machine on the object of that name; of several roots that have one, the last counts.
    Ref<UICanvasStateMachine> FindCanvas(std::string_view canvas) const;

private:
    void OnCreated() override { Database(); }
    static std::vector<Ref<Object>> RequireRoots();
    static bool IsBelowRoot(const Object& object);
};

/// Keeps the state machine on its object in the state that a key of the UI store names.
class UIDatabaseState final : public Component {
public:
    static void Describe(Fields<UIDatabaseState>& fields);

private:
    void OnCreated() override;
    void OnFrame() override;

    std::string m_DatabaseStateKey;
    Ref<UICanvasStateMachine> m_StateMachine;
};

} // namespace KVB::Dravik::UI
