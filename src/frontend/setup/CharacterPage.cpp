/*
 * Builds and runs what both character pages need: a grid of tiles cloned from a template, one for
 * each category of the catalogue, and one set of cards reused by whichever tile is open.
 * OpenDrawer hands the tapped tile to the scroll view manager along with ExpandView, which fills
 * the cards when the drawer opens. A tap on a card then reaches the derived page through
 * OnCharacterTapped. The cards and the scroll view must be initialised before a drawer is opened.
 */
#include "frontend/setup/CharacterPage.h"

#include "engine/platform/Localize.h"
#include "engine/widgets/Image.h"
#include "frontend/FrontEndController.h"
#include "frontend/setup/FrontEndCharacterContainer.h"

namespace KVB::Dravik {

void CharacterPage::Describe(Fields<CharacterPage>& fields) {
    fields.Add("m_RootTrans", &CharacterPage::m_RootTrans).Required();
    fields.Add("m_CharExpandScrollViewManager", &CharacterPage::m_CharExpandScrollViewManager).Required();
    fields.Add("m_TileTemplate", &CharacterPage::m_TileTemplate).Required();
    fields.Add("m_SkinTemplate", &CharacterPage::m_SkinTemplate).Required();
    fields.Add("m_SkinSelectRoot", &CharacterPage::m_SkinSelectRoot).Required();
    fields.Add("m_ExpandedViewTrans", &CharacterPage::m_ExpandedViewTrans).Required();
    fields.Add("m_CharSelectElementsMoveToSkinSelectRoot", &CharacterPage::m_CharSelectElementsMoveToSkinSelectRoot)
        .Required();
    fields.Add("m_Biography", &CharacterPage::m_Biography).Required();
    fields.Operation("MoveElementsBelowSelectedIntoSkinViewTrans",
                     &CharacterPage::MoveElementsBelowSelectedIntoSkinViewTrans);
}

// A derived page that overrides this still has to call it, since Catalogue goes through the
// controller found here.
void CharacterPage::OnCreated() {
    m_FrontEndController = Scenes::Find("FrontEndController")->Get<UI::FrontEndController>();
}

const FrontEndCharacterContainer& CharacterPage::Catalogue() const {
    return m_FrontEndController->CharContainer();
}

std::vector<Ref<MenuElement>> CharacterPage::BuildGrid() {
    std::vector<Ref<MenuElement>> tiles;
    for (const auto& [category, characters] : Catalogue().m_CharactersSortedByCategoryData()) {
        const Ref<MenuElement> tile = tiles.emplace_back(Clone(m_TileTemplate, m_RootTrans));
        tile->Self().SetName(category);
        tile->m_Category = category;
        // A category is created together with its first character, so front() exists; as the
        // catalogue is sorted by id, it is the one with the lowest id.
        tile->m_Title->SetTerm(characters.front().localisedName);
    }
    return tiles;
}

void CharacterPage::InitialiseSkinSelection() {
    // Tops the cards up to the size of the largest category, so a repeated call adds none. With a
    // largest category of 4 and one card present, three are cloned.
    while (m_SkinSelectRoot->ChildCount() < Catalogue().MaxSingleCategoryCount())
        Clone(m_SkinTemplate, m_SkinSelectRoot)->Self().SetActive(false);
}

void CharacterPage::InitialiseSkinExpandView() {
    m_CharExpandScrollViewManager->Init(m_RootTrans, m_ExpandedViewTrans, m_CharSelectElementsMoveToSkinSelectRoot,
                                        true);
}

void CharacterPage::OpenDrawer(Ref<MenuElement> tile) {
    m_CharExpandScrollViewManager->OnClickListener(tile->m_Category, tile, {this, &CharacterPage::ExpandView});
}

void CharacterPage::ExpandView(bool isOpening, const std::string& category, Ref<MenuElement> tile) {
    if (!isOpening)
        return;
    // The cards are shared between categories. After a category of 4, one of 2 would otherwise
    // leave two cards of the former showing.
    for (const Ref<Object>& card : m_SkinSelectRoot->Children())
        card->SetActive(false);
    const auto& characters = Catalogue().CharactersOf(category);
    for (int index = 0; const auto& character : characters) {
        const Ref<MenuElement> card = m_SkinSelectRoot->Child(index++)->Get<MenuElement>();
        card->Self().SetName(std::to_string(character.id));
        card->m_Id = character.id;
        card->m_BG->SetSprite(character.spr_Card);
        card->m_Title->SetTerm("SetUp/Pack/" + character.charPack);
        card->SetTapAction({this, [this, tile, id = character.id] { OnCharacterTapped(tile, id); }});
        card->Self().SetActive(true);
    }
    m_Biography->SetTerm(characters.front().biography);
}

void CharacterPage::MoveElementsBelowSelectedIntoSkinViewTrans(int selected) {
    const Vec2 bottom(0.5f, 0);
    // Runs from the last child down, because a tile that leaves the grid would shift the index of
    // those after it.
    for (int index = m_RootTrans->ChildCount() - 1; index > selected + 1 + selected % 2; --index) {
        const Ref<Object> tile = m_RootTrans->Child(index);
        tile->SetParent(m_CharSelectElementsMoveToSkinSelectRoot);
        tile->SetAnchors(bottom, bottom);
        tile->SetPivot(bottom);
    }
}

} // namespace KVB::Dravik
