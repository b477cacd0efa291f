#pragma once

#include "game/DravikCardMetaData.h"
#include "shell/GameDatabase.h"

namespace KVB::Dravik {
class CardViewController;
class CharacterInGameMetaData;
class CharacterMetaData;
class InfoPopUpOneLiner;
class MainPlayerHUDController;
class ZareSheetController;
} // namespace KVB::Dravik

/// The rest of the match as the suggestion and accusation screens reach it.
namespace KVB::Dravik::Backstage {

GameDatabase& GameData();
int CurrentPlayerId();
bool IsLocalPlayersTurn();
CardPtr CardWithId(int cardId);
const CharacterMetaData& CharacterOf(int playerId);
const CharacterInGameMetaData& PicturesOf(int characterId);
/// The colour of a character's name on a dark ground.
Color NameColour(const CharacterMetaData& character);

CardViewController& CardTable();
ZareSheetController& Notebook();
InfoPopUpOneLiner& InfoPopUp();
MainPlayerHUDController& LocalPanel();
void PlaySound(std::string_view effect);

/// False for a lesson that the player has already had.
bool ShowLesson(const char* lesson);
bool IsLessonShowing();
/// Also true while the backend, which grants the lesson's hint cards, cannot be reached.
bool WasHintLessonPlayed(const char* lesson, const char* achievement = "");
/// The card that the lesson on the notebook points out.
void SetLessonCard(int cardId);
void ShowPointingHand(const char* hand);
void HidePointingHand();

} // namespace KVB::Dravik::Backstage
