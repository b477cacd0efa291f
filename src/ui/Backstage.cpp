/*
 * Gives screens short access to the objects of the running match and to a few shared habits of
 * sound, text and colour. The accessors ask MainController, directly or through TheMatch, on each
 * call and cache nothing, so a result follows a change of match. They dereference what they find
 * without a test, so call them only while the object in question exists.
 */
#include "ui/Backstage.h"

#include "board/characters/CharacterController.h"
#include "engine/platform/Localize.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Text.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/boosters/BoosterController.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "shell/audio/AudioController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerHUDController.h"

namespace KVB::Dravik::Backstage {

GameController& TheMatch() {
    return *MainController::GameController();
}

GameDatabase& GameData() {
    return TheMatch().GameData();
}

int LocalPlayerId() {
    return MainController::GameSettings().GetLocalPlayerId();
}

int CurrentPlayerId() {
    return GameData().GetAsInt("CurrentPlayerId");
}

// Compares two sources: the current player comes from the match's GameDatabase, the local player
// from the game settings.
bool IsLocalPlayersTurn() {
    return CurrentPlayerId() == LocalPlayerId();
}

CardController& TheCards() {
    return *TheMatch().cardController();
}

BoosterController& Boosters() {
    return *MainController::BoosterController();
}

CardViewController& CardTable() {
    return *TheMatch().cardViewController();
}

ZareSheetController& Notebook() {
    return *TheMatch().zareSheetController();
}

InfoPopUpOneLiner& InfoPopUp() {
    return *MainController::UI()->FindUI<InfoPopUpOneLiner>();
}

MainPlayerHUDController& LocalPanel() {
    return *MainController::UI()->FindUI<MainPlayerHUDController>();
}

SecondaryPlayerHUDController& Opponents() {
    return *MainController::UI()->FindUI<SecondaryPlayerHUDController>();
}

FTUEController& Lessons() {
    return *TheMatch().FTUEController();
}

FTUEHandController& PointingHands() {
    return *TheMatch().FTUEHandController();
}

// Goes in two steps, from player id to character id and from there to the character's data.
const CharacterMetaData& CharacterOf(int playerId) {
    return *MainController::Characters()->GetCharacterById(GameData().GetCharacterOfPlayer(playerId));
}

// Takes a character id, not a player id as CharacterOf does.
const CharacterInGameMetaData& PicturesOf(int characterId) {
    return *MainController::Characters()->GetCharacterInGameById(characterId);
}

// The category names the file, so characters of one category share an emblem.
std::shared_ptr<Sprite> EmblemOf(const CharacterMetaData& character) {
    return Resources::Load<Sprite>("UI/Emblems/" + character.m_CharacterCategory);
}

// Moves each channel 30 percent of the way to white: 0 becomes 0.3 and 0.5 becomes 0.65.
Color NameColour(const CharacterMetaData& character) {
    // The darkest of the colours would not read on midnight blue as they are.
    return Lerp(character.m_LabelColour, kWhite, 0.3f);
}

void PlaySound(std::string_view effect) {
    MainController::SFX()->PlaySFX(effect);
}

void PlayDrawerSound(bool isOpening) {
    PlaySound(isOpening ? "Zare_Sheet_Expand" : "Zare_Sheet_Collapse");
}

// The text itself is not written; the Localize on the same object receives the term.
void SetTerm(const Text& text, std::string term) {
    text.Self().Get<Localize>()->SetTerm(std::move(term));
}

void ApplyFontSize(Text& text, std::string_view sizeTerm) {
    // A translation of "42" sets size 42. One that does not parse as a number leaves the present
    // size.
    if (const std::optional<int> size = Utils::ParseInt(Localisation::FindTranslation(sizeTerm).value_or("")))
        text.SetFontSize(static_cast<float>(*size));
}

std::optional<bool> FlagOf(const Payload& payload) {
    // The pointer form of std::any_cast yields null for another type, where the value form would
    // throw.
    const bool* flag = std::any_cast<bool>(&payload);
    return flag ? std::optional(*flag) : std::nullopt;
}

} // namespace KVB::Dravik::Backstage
