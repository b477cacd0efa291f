/*
 * Gives the screens short ways to the controllers, cards and characters of the running match. The
 * functions keep nothing themselves: each call starts again from MainController, so it follows
 * whichever match is current. Pointers are dereferenced without a test, so whatever goes through
 * Match() needs a game controller to exist.
 */
#include "ui/room/Backstage.h"

#include "board/characters/CharacterController.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "kit/audio/AudioController.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik::Backstage {
namespace {

GameController& Match() {
    return *MainController::GameController();
}

} // namespace

GameDatabase& GameData() {
    return Match().GameData();
}

int CurrentPlayerId() {
    return GameData().GetAsInt("CurrentPlayerId");
}

bool IsLocalPlayersTurn() {
    // Both sides are player ids, read anew at each call, so the answer changes as soon as
    // CurrentPlayerId does.
    return CurrentPlayerId() == MainController::GameSettings().GetLocalPlayerId();
}

CardPtr CardWithId(int cardId) {
    return Match().cardController()->GetMetaDataForId(cardId);
}

const CharacterMetaData& CharacterOf(int playerId) {
    // Goes from player id to character id to character. PicturesOf starts at the character id, and
    // as both are plain ints the compiler does not notice a mix-up.
    return *MainController::Characters()->GetCharacterById(GameData().GetCharacterOfPlayer(playerId));
}

const CharacterInGameMetaData& PicturesOf(int characterId) {
    return *MainController::Characters()->GetCharacterInGameById(characterId);
}

// Moves each channel three tenths of the way to white: 0 becomes 0.3, 0.5 becomes 0.65 and 1 stays
// 1.
Color NameColour(const CharacterMetaData& character) {
    // The darkest of the colours would not read on midnight blue as they are.
    return Lerp(character.m_LabelColour, kWhite, 0.3f);
}

CardViewController& CardTable() {
    return *Match().cardViewController();
}

ZareSheetController& Notebook() {
    return *Match().zareSheetController();
}

InfoPopUpOneLiner& InfoPopUp() {
    // Searched for by type at every call; the panel has to exist.
    return *MainController::UI()->FindUI<InfoPopUpOneLiner>();
}

MainPlayerHUDController& LocalPanel() {
    return *MainController::UI()->FindUI<MainPlayerHUDController>();
}

void PlaySound(std::string_view effect) {
    MainController::SFX()->PlaySFX(effect);
}

bool ShowLesson(const char* lesson) {
    return Match().FTUEController()->ShowBanner(lesson);
}

bool IsLessonShowing() {
    return Match().FTUEController()->IsBusy();
}

bool WasHintLessonPlayed(const char* lesson, const char* achievement) {
    return Match().FTUEController()->HintFTUEPlayed(lesson, achievement);
}

void SetLessonCard(int cardId) {
    Match().FTUEController()->SetZareSheetCard(cardId);
}

void ShowPointingHand(const char* hand) {
    Match().FTUEHandController()->ShowFTUEHand(hand);
}

void HidePointingHand() {
    Match().FTUEHandController()->HideFTUEHand();
}

} // namespace KVB::Dravik::Backstage
