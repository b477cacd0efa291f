#include "harness/Menus.h"

#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "engine/Runtime.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/ScrollView.h"
#include "harness/Match.h"
#include "shell/MainController.h"

namespace KVB::Dravik::Harness {
namespace {

/// Longer than any slide of the front end.
constexpr double kSettleSeconds = 0.6;
constexpr double kPatienceSeconds = 5;

Vec2 CentreOnScreen(const Object& widget) {
    return WidgetToScreen(widget, widget.ToWorld(Vec3(widget.LocalRect().Centre(), 0)));
}

bool IsInReach(const Ref<Object>& button) {
    return button && Pointer::PressTarget(Pointer::HitTest(CentreOnScreen(*button)).object) == button;
}

void TurnWheelTowards(const Object& button) {
    const Ref<ScrollView> list = button.FindInParents<ScrollView>();
    if (!list)
        return;
    const Vec2 middle = CentreOnScreen(list->Self());
    Input::FeedMove(middle);
    Input::FeedWheel({0, CentreOnScreen(button).y > middle.y ? 0.2f : -0.2f});
}

void Settle() {
    const double end = Time::RealNow() + kSettleSeconds;
    RunUntil([end] { return Time::RealNow() >= end; }, "the screen to settle");
}

void PickFromDrawer(std::string_view page, int characterId) {
    const std::string& suspect = MainController::Characters()->GetCharacterById(characterId)->m_CharacterCategory;
    TapButton(fmt::format("{}/View/Grid/{}", page, suspect));
    TapButton(fmt::format("{}/View/Grid/Drawer/Window/Cards/{}", page, characterId));
}

} // namespace

Object& Widget(std::string_view path) {
    const Ref<Object> widget = Scenes::Find(path);
    if (!widget)
        throw std::runtime_error(fmt::format("\"{}\" is not on the screen.", path));
    return *widget;
}

void TapButton(std::string_view path) {
    RunUntil(
        [path] {
            const Ref<Object> button = Scenes::Find(path);
            if (button && !IsInReach(button))
                TurnWheelTowards(*button);
            return IsInReach(button);
        },
        path, kPatienceSeconds);
    if (const Ref<ScrollView> list = Widget(path).FindInParents<ScrollView>())
        list->StopMovement();
    const Vec2 spot = CentreOnScreen(Widget(path));
    Input::FeedPress(spot);
    Input::FeedRelease(spot);
    Settle();
}

void OpenMainMenu() {
    Boot();
    if (Scenes::Find("TitleScreen"))
        TapButton("TitleScreen/Controls/Play");
}

void ChooseBoard(int boardId) {
    TapButton("PlayButtons/NewGame");
    const Object& tile = Widget(fmt::format("Boards/List/Tiles/{}", boardId));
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
    RunUntil([] { return MainController::IsShowing(MainController::kGameScene); }, "the match");
}

} // namespace KVB::Dravik::Harness
