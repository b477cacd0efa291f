#pragma once

#include "frontend/setup/CharacterExpandScrollViewManager.h"

namespace KVB::Dravik {

class FrontEndCharacterContainer;

namespace UI {
class FrontEndController;
}

/// What the two set-up pages share: a grid with a tile for each suspect, and a drawer with that suspect's characters.
class CharacterPage : public Component {
public:
    /// The key of the UI store that holds the human's character.
    static constexpr std::string_view kHumanKey = "humanPlayerID";

    static void Describe(Fields<CharacterPage>& fields);

    /// Moves the tiles below the row of that one into the drawer's holder, for a scene that opens the drawer by itself.
    void MoveElementsBelowSelectedIntoSkinViewTrans(int selected);

protected:
    void OnCreated() override;

    const FrontEndCharacterContainer& Catalogue() const;
    /// Makes the tiles, in the order of the catalogue and without pictures or tap actions.
    std::vector<Ref<MenuElement>> BuildGrid();
    void InitialiseSkinSelection();
    void InitialiseSkinExpandView();
    void OpenDrawer(Ref<MenuElement> tile);
    virtual void OnCharacterTapped(Ref<MenuElement> tile, int characterId) = 0;

    Ref<Object> m_RootTrans;
    Ref<CharacterExpandScrollViewManager> m_CharExpandScrollViewManager;
    Ref<UI::FrontEndController> m_FrontEndController;

private:
    void ExpandView(bool isOpening, const std::string& category, Ref<MenuElement> tile);

    Ref<MenuElement> m_TileTemplate;
    Ref<MenuElement> m_SkinTemplate;
    Ref<Object> m_SkinSelectRoot;
    Ref<Object> m_ExpandedViewTrans;
    Ref<Object> m_CharSelectElementsMoveToSkinSelectRoot;
    Ref<Localize> m_Biography;
};

} // namespace KVB::Dravik
