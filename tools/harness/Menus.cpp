/*
 * Walks the front end page by page, each function starting from the page where the one before it
 * ends. `TapIntoMatch` shows the order: main menu, board, own character, then any number of
 * opponents. No pauses are needed in between, because `TapButton` waits for its control and lets
 * the screen settle.
 */
#include "harness/Menus.h"

#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "engine/widgets/ScrollView.h"
#include "harness/Match.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Harness {
namespace {

// The card lies in a drawer below its suspect, so the suspect is tapped first. The widgets are
// named after the character's category and id.
void PickFromDrawer(std::string_view page, int characterId) {
    const std::string& suspect = MainController::Characters()->GetCharacterById(characterId)->m_CharacterCategory;
    TapButton(fmt::format("{}/View/Grid/{}", page, suspect));
    TapButton(fmt::format("{}/View/Grid/Drawer/Window/Cards/{}", page, characterId));
}

} // namespace

void OpenMainMenu() {
    Boot();
    if (Scenes::Find("TitleScreen"))
        TapButton("TitleScreen/Controls/Play");
}

void ChooseBoard(int boardId) {
    TapButton("PlayButtons/NewGame");
    const Object& tile = Widget(fmt::format("Boards/List/Tiles/{}", boardId));
    // Counts one tile to a page. A tile at index 3 with page 1 on show gives 2, two taps on Next;
    // index 0 gives -1, one tap on Previous.
    const int pages = tile.SiblingIndex() - tile.FindInParents<ScrollView>()->Page();
    for (int turn = 0; turn < std::abs(pages); ++turn)
        TapButton(pages > 0 ? "Boards/Pager/Next" : "Boards/Pager/Previous");
    TapButton(fmt::format("Boards/List/Tiles/{}/Play", boardId));
}

void ChooseCharacter(int characterId) {
    PickFromDrawer("SetUp/OwnCharacter", characterId);
}

void AddOpponent(int characterId) {
    PickFromDrawer("SetUp/Opponents", characterId);
}

void TapIntoMatch(const MenuChoices& choices) {
    OpenMainMenu();
    ChooseBoard(choices.board);
    ChooseCharacter(choices.character);
    for (const int opponent : choices.opponents)
        AddOpponent(opponent);
    TapButton("SetUp/Opponents/Footer/Start");
    AwaitScene(MainController::kGameScene);
}

} // namespace KVB::Dravik::Harness
