/*
 * Drives the card screens of a running match by object paths and taps. Waiting, looking up and
 * tapping build on each other: Press awaits its object, Pick opens a list through TapRow, and
 * BeginAccusation plays the match up to the point where Pick can be used. The fixed runs after a
 * tap or an appearance give the screen time to settle before a test looks at it.
 */
#include "support/Theatre.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "shell/MainController.h"
#include "ui/suggestion/CardToSelectUI.h"

namespace KVB::Dravik::Theatre {
namespace {

// The cards of the row are children in the order of the enum, so the category serves as the child
// index.
Object& RowCard(DravikCardCategory category) {
    return *Stage::At("CardRow/Cards").Child(static_cast<int>(category));
}

} // namespace

// The object has to exist from the start, if inactive: IsShown looks it up through Stage::At,
// which throws on an unknown path instead of waiting for it.
Object& Await(std::string_view path) {
    Harness::RunUntil([path] { return IsShown(path); }, path);
    Stage::Run(0.4f);
    return Stage::At(path);
}

void Await(ActionType type) {
    Harness::RunUntil([type] { return static_cast<bool>(Harness::LocalAction(type)); }, EnumName(type));
}

void Press(std::string_view path) {
    Stage::Tap(Await(path));
}

bool IsShown(std::string_view path) {
    return Stage::At(path).IsActive();
}

std::string PictureOn(std::string_view path) {
    return Stage::At(path).Get<Image>()->GetSprite()->Path();
}

std::string TextOf(std::string_view path) {
    std::string text = Stage::At(path).FindInChildren<Text>(Search::All)->GetText();
    // Cuts one tag per pass, from '<' up to and including the next '>', so "<b>Hi</b>" becomes
    // "Hi".
    for (std::size_t tag; (tag = text.find('<')) != std::string::npos;)
        text.erase(tag, text.find('>', tag) - tag + 1);
    return text;
}

std::vector<int> CardsOf(DravikCardCategory category) {
    return MainController::GameController()->cardController()->GetDravikCardIdsByCategory(category);
}

int CardOnRow(DravikCardCategory category) {
    const CardPtr card = RowCard(category).FindInChildren<CardToSelectUI>(Search::All)->Card();
    // An empty place on the row has a null card.
    return card ? card->m_Id : kNoCard;
}

void TapRow(DravikCardCategory category) {
    Stage::Tap(RowCard(category));
    Stage::Run(0.4f);
}

// The category is taken from the card's own data, so callers pass just the id. The tap on the row
// must come first, as it opens the list in which the card is then sought.
void Pick(int cardId) {
    TapRow(MainController::GameController()->cardController()->GetMetaDataForId(cardId)->m_Type);
    // Both kinds of screen offer their cards in the same way. If the suggestion screen is not up,
    // the accusation screen is taken to be.
    const Object& screen = Stage::At(IsShown("SelectSuggestionUI") ? "SelectSuggestionUI" : "SelectAccusationUI");
    for (const Ref<CardToSelectUI>& face : screen.FindAllInChildren<CardToSelectUI>())
        if (face->Card()->m_Id == cardId) {
            Stage::Tap(face->Self());
            return Stage::Run(0.8f);
        }
    throw std::runtime_error(fmt::format("The card {} is not on offer.", cardId));
}

// The banner is awaited before the row, so that the row's appearance marks the end of the
// introduction.
void BeginAccusation() {
    Harness::PlayUntil(ActionType::InitiateAccusation);
    Press("InitiateAccusationUI/Accuse");
    Await("AccusationBanner");
    Await("CardRow");
}

} // namespace KVB::Dravik::Theatre
