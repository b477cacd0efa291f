#pragma once

#include "frontend/setup/CharacterPage.h"

namespace KVB::Dravik::UI {

/// The page on which the human picks a character.
class ChoosePlayerController final : public CharacterPage {
public:
    /// Makes that character the human's and goes on to the opponents.
    void SelectCharAndCloseExpandView(int chosenID);
    void UpdateChoosePlayer(int characterId, bool isChosen);

private:
    void OnCreated() override;
    void OnCharacterTapped(Ref<MenuElement>, int characterId) override { SelectCharAndCloseExpandView(characterId); }
    void InitialiseCharacters();
    Routine CloseOutOfSight();

    RoutineHandle m_DelayedSkinClose;
};

} // namespace KVB::Dravik::UI
