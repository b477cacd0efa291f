#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/EventManager.h"
#include "shell/GameDatabase.h"

namespace Engine {
class Sprite;
class Text;
} // namespace Engine

namespace KVB::Dravik {
class BoosterController;
class CardController;
class CardViewController;
class CharacterInGameMetaData;
class CharacterMetaData;
class FTUEController;
class FTUEHandController;
class GameController;
class InfoPopUpOneLiner;
class MainPlayerHUDController;
class SecondaryPlayerHUDController;
class ZareSheetController;
} // namespace KVB::Dravik

/// The running match as its screens reach it, and the few habits that they share.
namespace KVB::Dravik::Backstage {

GameController& TheMatch();
GameDatabase& GameData();
int LocalPlayerId();
int CurrentPlayerId();
bool IsLocalPlayersTurn();
CardController& TheCards();
BoosterController& Boosters();

CardViewController& CardTable();
ZareSheetController& Notebook();
InfoPopUpOneLiner& InfoPopUp();
MainPlayerHUDController& LocalPanel();
SecondaryPlayerHUDController& Opponents();
FTUEController& Lessons();
FTUEHandController& PointingHands();

const CharacterMetaData& CharacterOf(int playerId);
const CharacterInGameMetaData& PicturesOf(int characterId);
/// The sign that tells a suspect from the others without the help of colour.
std::shared_ptr<Sprite> EmblemOf(const CharacterMetaData& character);
/// The colour of a character's name on a dark ground.
Color NameColour(const CharacterMetaData& character);

void PlaySound(std::string_view effect);
/// For the notebook and the menu of hint cards alike.
void PlayDrawerSound(bool isOpening);

/// Shows a term in a text that has a `Localize` beside it.
void SetTerm(const Text& text, std::string term);
/// A language may ask for a size of its own by translating the term as a number.
void ApplyFontSize(Text& text, std::string_view sizeTerm = "Fonts/ZareSheet/CardName/FontSize");

/// None for a payload that is not a `bool`.
std::optional<bool> FlagOf(const Payload& payload);

} // namespace KVB::Dravik::Backstage
