/*
 * Finds screens below the roots tagged "UI", hands out the store on the controller's own object,
 * and lets a canvas state machine follow one key of it. UIDatabaseState reads its key again every
 * frame, so a written value takes effect without an event.
 */
#include "shell/UIController.h"

namespace KVB::Dravik::UI {
namespace {

constexpr std::string_view kRootTag = "UI";

} // namespace

REGISTER_TYPE(UIDatabase);
REGISTER_TYPE(UIController);
REGISTER_TYPE(UIDatabaseState);

// Adds the store if the object has none, so callers need no test for null.
UIDatabase& UIController::Database() {
    const Ref<UIDatabase> database = Self().Get<UIDatabase>();
    return database ? *database : *Self().Add<UIDatabase>();
}

Ref<UICanvasStateMachine> UIController::FindCanvas(std::string_view canvas) const {
    Ref<UICanvasStateMachine> found;
    for (const Ref<Object>& root : Scenes::FindAllByTag(kRootTag)) {
        // An object with the right name but no state machine is passed over.
        const auto isWanted = [&](Object& object) {
            return object.Name() == canvas && object.Get<UICanvasStateMachine>();
        };
        if (const Ref<Object> screen = root->FindIf(isWanted, Search::All))
            found = screen->Get<UICanvasStateMachine>();
    }
    return found;
}

std::vector<Ref<Object>> UIController::RequireRoots() {
    std::vector<Ref<Object>> roots = Scenes::FindAllByTag(kRootTag);
    if (roots.empty())
        Log::Error("[UIController] Missing at least one top level active UI game object with tag 'UI'!");
    return roots;
}

// Climbs from the object through its parents. Only the tagged object itself is tested for being
// active, so a hidden screen still counts.
bool UIController::IsBelowRoot(const Object& object) {
    if (object.IsActive() && object.Tag() == kRootTag)
        return true;
    const Ref<Object> parent = object.Parent();
    return parent && IsBelowRoot(*parent);
}

void UIDatabaseState::Describe(Fields<UIDatabaseState>& fields) {
    fields.Add("m_DatabaseStateKey", &UIDatabaseState::m_DatabaseStateKey);
}

void UIDatabaseState::OnCreated() {
    m_StateMachine = Self().Get<UICanvasStateMachine>();
}

void UIDatabaseState::OnFrame() {
    if (m_StateMachine && !m_DatabaseStateKey.empty())
        m_StateMachine->SetState(UIController::Instance()->Database().GetAsString(m_DatabaseStateKey));
}

} // namespace KVB::Dravik::UI
