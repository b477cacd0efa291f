/*
 * Holds the small working parts of the main menu. The play and board buttons change no panel
 * themselves but send bus events, to which MainMenuController listens. The bottom bar passes its
 * state to an animator, and the carousel restyles its tiles, marker and arrows each frame from the
 * position of the list.
 */
#include "frontend/menu/MenuPanels.h"

#include "board/themes/BoardModelContainer.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ScrollView.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

// Scale and opacity of a tile one whole place from the middle.
constexpr float kDistantTileScale = 0.88f;
constexpr float kDistantTileAlpha = 0.4f;

} // namespace

REGISTER_TYPE(PlayButtonPanelController);
REGISTER_TYPE(BottomBarController);
REGISTER_TYPE(BoardPlayButtonPressed);
REGISTER_TYPE(BoardCarousel);

void PlayButtonPanelController::Describe(Fields<PlayButtonPanelController>& fields) {
    fields.Add("m_ContinueButton", &PlayButtonPanelController::m_ContinueButton).Required();
    fields.Operation("OnNewGameButtonPressed", &PlayButtonPanelController::OnNewGameButtonPressed);
    fields.Operation("OnContinueButtonPressed", &PlayButtonPanelController::OnContinueButtonPressed);
}

void PlayButtonPanelController::SetContinueAvailable(bool isAvailable) {
    m_ContinueButton->SetInteractable(isAvailable);
}

void PlayButtonPanelController::OnNewGameButtonPressed() {
    Bus().SendEvent("OnNewGameButtonPressed");
}

void PlayButtonPanelController::OnContinueButtonPressed() {
    Bus().SendEvent("OnContinueGameButtonPressed");
}

void BottomBarController::Show(bool isOpen) {
    // Only the animation flag changes and the object stays active, so IsActive() does not tell
    // whether the bar is in view.
    Self().Get<Animator>()->SetBool("isOpen", isOpen);
}

void BoardPlayButtonPressed::Describe(Fields<BoardPlayButtonPressed>& fields) {
    fields.Add("m_item", &BoardPlayButtonPressed::m_item).Required();
    fields.Operation("OnPlayButtonPressed", &BoardPlayButtonPressed::OnPlayButtonPressed);
}

void BoardPlayButtonPressed::OnPlayButtonPressed() {
    // The tile's id must belong to a known board, as the result is used without a test. The
    // listener casts the payload to int.
    Bus().SendEvent("OnBoardChosen", MainController::BoardsMetaData()->GetBoardByBoardId(m_item->m_Id)->m_BoardId);
}

void BoardCarousel::Describe(Fields<BoardCarousel>& fields) {
    // After the list has moved.
    fields.Turn(10);
    fields.Add("m_List", &BoardCarousel::m_List).Required();
    fields.Add("m_Previous", &BoardCarousel::m_Previous).Required();
    fields.Add("m_Next", &BoardCarousel::m_Next).Required();
    fields.Add("m_Marker", &BoardCarousel::m_Marker).Required();
    fields.Add("m_DotSpacing", &BoardCarousel::m_DotSpacing);
}

void BoardCarousel::OnLateFrame() {
    const Object& tiles = *m_List->Content();
    const int last = tiles.ChildCount() - 1;
    // The scroll position measured in tiles. With five tiles, last is 4 and a fraction of 0.5
    // gives 2, the third tile. Between two tiles, at 2.5, both neighbours are 0.5 away and get
    // scale 0.94 and alpha 0.7.
    const float middle = m_List->Fraction() * static_cast<float>(last);
    for (int index = 0; index <= last; ++index) {
        const float distance = std::abs(static_cast<float>(index) - middle);
        const Ref<Object> tile = tiles.Child(index);
        tile->SetLocalScale(Vec3(Lerp(1.0f, kDistantTileScale, distance)));
        tile->Get<CanvasGroup>()->alpha = Lerp(1.0f, kDistantTileAlpha, distance);
    }
    // The row of dots is centred on zero, so half its length is taken off. With five tiles and a
    // spacing of 60 the marker runs from -120 to 120; with a single tile it stays at 0.
    m_Marker->SetAnchoredPosition({(middle - static_cast<float>(last) / 2) * m_DotSpacing, 0});
    m_Previous->SetInteractable(m_List->Page() > 0);
    m_Next->SetInteractable(m_List->Page() < last);
}

} // namespace KVB::Dravik
