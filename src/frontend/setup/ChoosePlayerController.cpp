/*
 * Shows the tiles from which the human picks, and passes the choice on through the UI store. The
 * id is written under kHumanKey, "UpdateAIScreen" tells the opponents' page to read it, and the
 * front end then moves to the next page while the drawer closes a little later.
 */
#include "frontend/setup/ChoosePlayerController.h"

#include "engine/widgets/Image.h"
#include "frontend/FrontEndController.h"
#include "frontend/setup/FrontEndCharacterContainer.h"
#include "shell/MainController.h"
#include "shell/UIController.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(ChoosePlayerController);

void ChoosePlayerController::OnCreated() {
    CharacterPage::OnCreated();
    Bus().RegisterListener("InitialiseCharacters", {this, &ChoosePlayerController::InitialiseCharacters});
}

void ChoosePlayerController::InitialiseCharacters() {
    MainController::UI()->Database().SetInt(kHumanKey, 1);
    for (const Ref<MenuElement>& tile : BuildGrid()) {
        tile->m_BG->SetSprite(Catalogue().SilhouetteOf(tile->m_Category).m_CharSelectSilhouette);
        tile->SetTapAction({this, [this, tile] { OpenDrawer(tile); }});
    }
    InitialiseSkinSelection();
    InitialiseSkinExpandView();
    Bus().SendEvent("InitialiseAICharacters");
}

void ChoosePlayerController::SelectCharAndCloseExpandView(int chosenID) {
    UpdateChoosePlayer(chosenID, true);
    m_FrontEndController->OnNextButtonPressed();
    // A second pick within the half second restarts the wait; otherwise the earlier routine would
    // close the drawer too soon.
    m_DelayedSkinClose.Stop();
    m_DelayedSkinClose = StartRoutine(CloseOutOfSight());
}

void ChoosePlayerController::UpdateChoosePlayer(int characterId, bool isChosen) {
    if (!isChosen)
        return;
    // Stored before the event goes out, because the listener takes the id from the store.
    MainController::UI()->Database().SetInt(kHumanKey, characterId);
    Bus().SendEvent("UpdateAIScreen");
}

Routine ChoosePlayerController::CloseOutOfSight() {
    co_await Seconds(0.5);
    m_CharExpandScrollViewManager->CloseView();
}

} // namespace KVB::Dravik::UI
