/*
 * Shows one card as a face or a back, and turns it from back to face with an animation. The side
 * is chosen by activating one of two objects, while m_CurrentCardData holds the face and is null
 * for a back. A turn has two halves: FlipCardTo stores the card and starts the animator, and
 * OnCardReadyToSwapSides, registered by name as an operation, puts the face up. If the object is
 * disabled in between, OnDisabled finishes the turn.
 */
#include "ui/suggestion/CardToSelectUI.h"

#include "board/characters/CharacterController.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Localize.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/CustomTools.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(CardToSelectUI);

void CardToSelectUI::Describe(Fields<CardToSelectUI>& fields) {
    fields.Add("m_Animator", &CardToSelectUI::m_Animator).Required();
    fields.Add("m_Front", &CardToSelectUI::m_Front).Required();
    fields.Add("m_Back", &CardToSelectUI::m_Back).Required();
    fields.Add("m_CardImage", &CardToSelectUI::m_CardImage).Required();
    fields.Add("m_CardText", &CardToSelectUI::m_CardText).Required();
    fields.Add("m_Circle", &CardToSelectUI::m_Circle).Required();
    fields.Operation("OnCardReadyToSwapSides", &CardToSelectUI::OnCardReadyToSwapSides);
}

void CardToSelectUI::SetCard(CardPtr card) {
    const auto suspect = MainController::Characters()->GetCharacterByCardId(card->m_Id);
    m_CardImage->SetSprite(CustomTools::LoadAsset<Sprite>(card->m_LargeViewPath));
    m_CardText->SetTerm(card->m_CardDisplayName);
    m_CardText->Self().Get<Text>()->color = suspect ? NameColour(*suspect) : card->m_LabelColour;
    SetCircled(false);
    m_Front->SetActive(true);
    m_Back->Self().SetActive(false);
    // Moved last, since the lines above still read the card.
    m_CurrentCardData = std::move(card);
    m_IsTurning = false;
}

void CardToSelectUI::SetCard(std::shared_ptr<Sprite> picture) {
    // A null picture keeps the back's present sprite, but the card still turns face down.
    if (picture)
        m_Back->SetSprite(std::move(picture));
    m_Front->SetActive(false);
    m_Back->Self().SetActive(true);
    m_CurrentCardData = nullptr;
    m_IsTurning = false;
}

void CardToSelectUI::SetCard(std::string_view spriteLocalizationTerm) {
    SetCard(CustomTools::LoadAsset<Sprite>(Localisation::Translate(spriteLocalizationTerm)));
}

void CardToSelectUI::FlipCardTo(CardPtr card) {
    // An inactive card gets its face at once instead of waiting for the animation.
    if (!Self().IsActive())
        return SetCard(std::move(card));
    m_CurrentCardData = std::move(card);
    m_IsTurning = true;
    m_Animator->SetBool("FlipCard", true);
}

void CardToSelectUI::OnCardReadyToSwapSides() {
    m_Animator->SetBool("FlipCard", false);
    // SetCard clears m_IsTurning, so a second call in the same turn only resets the animator flag.
    if (m_IsTurning)
        SetCard(m_CurrentCardData);
}

void CardToSelectUI::OnDisabled() {
    if (m_IsTurning && MainController::Characters() && m_CardText)
        SetCard(m_CurrentCardData);
}

} // namespace KVB::Dravik
