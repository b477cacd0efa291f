/*
 * Shows the local player's character as a portrait, an emblem and a label. OnFirstFrame passes the
 * chosen id through onSetCharacter to SetCharacterMetaData, which looks up the in-game data that
 * holds the sprites; SetCharacterExpression swaps the portrait among them. That method therefore
 * needs a character to have been set first.
 */
#include "ui/hud/MainPlayerView.h"

#include "board/characters/CharacterController.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/GameSettings.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(MainPlayerView);

void MainPlayerView::Describe(Fields<MainPlayerView>& fields) {
    // After the match controller, which restores a saved match, and before the panel dims the portrait.
    fields.Turn(5);
    fields.Add("m_Emblem", &MainPlayerView::m_Emblem).Required();
}

void MainPlayerView::OnFirstFrame() {
    // A negative id stands for no character, and the view stays as it is.
    if (const int characterId = MainController::GameSettings().GetLocalCharacterId(); characterId >= 0)
        onSetCharacter(characterId);
}

void MainPlayerView::onSetCharacter(int characterId) {
    SetCharacterMetaData(MainController::Characters()->GetCharacterById(characterId));
}

void MainPlayerView::SetCharacterMetaData(std::shared_ptr<CharacterMetaData> character) {
    m_CharacterMetaData = std::move(character);
    // A null character clears the stored one but leaves the picture as it was.
    if (!m_CharacterMetaData)
        return;

    // Must precede SetCharacterExpression, which takes its sprites from this object.
    m_CharacterInGameMetaData = MainController::Characters()->GetCharacterInGameByCharacter(m_CharacterMetaData);
    SetCharacterExpression(EXPRESSION::eNormal);
    m_Emblem->SetSprite(EmblemOf(*m_CharacterMetaData));
    const Ref<Text> label = Self().FindInChildren<Text>();
    SetTerm(*label, "Game/You");
    label->color = m_CharacterMetaData->m_LabelColour;
}

void MainPlayerView::SetCharacterExpression(EXPRESSION expression) {
    m_Expression = expression;
    Image& portrait = *Self().Get<Image>();
    switch (expression) {
    case EXPRESSION::eNormal: portrait.SetSprite(m_CharacterInGameMetaData->m_MainHUDImage); break;
    case EXPRESSION::eHappy: portrait.SetSprite(m_CharacterInGameMetaData->m_HUDHappy); break;
    case EXPRESSION::eSad: portrait.SetSprite(m_CharacterInGameMetaData->m_HUDSad); break;
    }
}

void MainPlayerView::DimPlayer(bool dim) {
    constexpr Color kDimmed{0.3f, 0.3f, 0.3f, 1};
    // Assigns the colour instead of multiplying it, so dimming twice still gives 0.3, and a single
    // call with false ends it.
    for (const Ref<Graphic>& graphic : Self().FindAllInChildren<Graphic>())
        graphic->color = dim ? kDimmed : kWhite;
}

} // namespace KVB::Dravik
