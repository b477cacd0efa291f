#pragma once

#include "frontend/setup/CharacterPage.h"
#include "frontend/setup/LineUp.h"

namespace Engine {
class Sprite;
}

namespace KVB::Dravik {

/// The last page before a match, where the human seats two to five opponents and says how well each plays.
/// It is a view of a `LineUp`: a tile for every suspect but the human's, and a pip for every player.
class ChooseAIPlayerFrontEndController final : public CharacterPage {
public:
    static void Describe(Fields<ChooseAIPlayerFrontEndController>& fields);

    const LineUp& Players() const { return m_LineUp; }
    const std::vector<FrontEndAIPlayerData>& AllPlayersReadOnly() const { return m_LineUp.AllPlayers(); }

    /// Seats an easy opponent.
    void CharacterChosen(int characterId) { OnAIPlayerPressed(characterId); }
    void CharacterRemoved(int characterId);
    /// Steps an opponent on to the next difficulty.
    void OnAIPlayerPressed(int characterId);
    /// Removes any player; for the human that means going back to choose again.
    void SetNotPlaying(int characterId);
    void CloseExpandView() { m_CharExpandScrollViewManager->CloseView(); }
    void OnStartButtonPressed();

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override { m_CharExpandScrollViewManager->ManualReset(); }
    void OnCharacterTapped(Ref<MenuElement>, int characterId) override;

    void InitialiseCharacters();
    void InitialisePlayers(int humanId);
    void InitialisePlayerSelectedCharacter();
    void ExpandViewListener(Ref<MenuElement> tile);
    void RecordLastGame(int boardId) const;

    void ArrangeGrid();
    void ShowLineUp();
    void UpdateSilhouetteVisuals();
    void ShowOpponent(MenuElement& tile, const FrontEndAIPlayerData& seat);
    void UpdateTopPipBar();
    void ManageOkButtonText();

    std::vector<Ref<MenuElement>> m_TopSelectedCharIcons;
    Ref<Button> m_OKButton;
    Ref<Localize> m_StartText;
    /// For an easy, a medium and a hard opponent.
    std::array<std::shared_ptr<Sprite>, 3> m_DifficultyIcons;

    LineUp m_LineUp;
    std::vector<Ref<MenuElement>> m_CharacterSilhouetteRefs;
    bool m_HasStarted = false;
};

} // namespace KVB::Dravik
