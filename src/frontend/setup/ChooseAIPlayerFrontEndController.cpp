/*
 * Lets the human fill the other seats and start the match. A tap changes m_LineUp first, and
 * ShowLineUp then redraws the tiles, the pips and the start button from it. The seats are made in
 * OnFirstFrame, which must come before "InitialiseCharacters" proposes a line-up; "UpdateAIScreen"
 * later swaps the human's character and keeps the opponents who do not clash with it.
 * OnStartButtonPressed copies the line-up into the game settings, saves, records the match for the
 * next proposal and switches to the board.
 */
#include "frontend/setup/ChooseAIPlayerFrontEndController.h"

#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "board/themes/BoardModelContainer.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/platform/Localize.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "frontend/FrontEndController.h"
#include "frontend/MenuSounds.h"
#include "frontend/setup/FrontEndCharacterContainer.h"
#include "frontend/setup/PreviouslyPlayedGameStats.h"
#include "game/GameSettings.h"
#include "online/DravikAnalytics.h"
#include "shell/SaveManager.h"
#include "shell/UIController.h"
#include "shell/UITextParser.h"

namespace KVB::Dravik {
namespace {

using Page = ChooseAIPlayerFrontEndController;

/// The additional parts of a tile. A pip has only one: its portrait, which is also its button.
enum Part { kAddMarker, kRemoveButton, kDifficultyButton, kDifficultyLabel, kDifficultyIcon };

constexpr Color kUnavailableTint{0.5f, 0.5f, 0.5f, 1};

/// The key of the UI store that holds the term of a character's type.
std::string TypeKey(int characterId) {
    // Character 7 has the key "AI Type7". ShowLineUp writes under this key and ShowOpponent puts
    // it in the label's template, so the two have to agree.
    return fmt::format("AI Type{}", characterId);
}

} // namespace

REGISTER_TYPE(ChooseAIPlayerFrontEndController);

void Page::Describe(Fields<Page>& fields) {
    fields.Inherit<CharacterPage>();
    // Ahead of the other page, which forgets whom the human played last.
    fields.Turn(-1);
    fields.Add("m_TopSelectedCharIcons", &Page::m_TopSelectedCharIcons);
    fields.Add("m_OKButton", &Page::m_OKButton).Required();
    fields.Add("m_StartText", &Page::m_StartText).Required();
    fields.Add("m_DifficultyIcons", &Page::m_DifficultyIcons);
    fields.Operation("OnStartButtonPressed", &Page::OnStartButtonPressed);
    fields.Operation("SetNotPlaying", &Page::SetNotPlaying);
}

void Page::OnCreated() {
    CharacterPage::OnCreated();
    Bus().RegisterListener("InitialiseCharacters", {this, &Page::InitialiseCharacters});
    Bus().RegisterListener("UpdateAIScreen", {this, &Page::InitialisePlayerSelectedCharacter});
    Bus().RegisterListener("AISelectScreenBackToCharSelect", {this, &Page::CloseExpandView});
}

void Page::OnFirstFrame() {
    const Ref<CharacterController> registry = MainController::Characters();
    std::vector<std::shared_ptr<const CharacterMetaData>> characters;
    for (int index = 0; index < registry->NumCharacters(); ++index)
        characters.push_back(registry->GetCharacterByIndex(index));
    m_LineUp = LineUp(characters);
}

void Page::InitialiseCharacters() {
    Database& store = MainController::UI()->Database();
    // A stored 0 is treated as no choice yet, and character 1 becomes the human's before
    // InitialisePlayers is given the id.
    if (store.GetAsInt(kHumanKey) == 0)
        store.SetInt(kHumanKey, 1);
    // BuildGrid clones a new set on each call, so a repeated event has to reuse the tiles already
    // made.
    if (m_CharacterSilhouetteRefs.empty())
        m_CharacterSilhouetteRefs = BuildGrid();
    InitialiseSkinSelection();
    InitialiseSkinExpandView();
    InitialisePlayers(store.GetAsInt(kHumanKey));
}

void Page::InitialisePlayers(int humanId) {
    m_LineUp.Propose(humanId, PreviouslyPlayedGameStats::LastPlayedGameDict());
    ArrangeGrid();
    ShowLineUp();
}

void Page::InitialisePlayerSelectedCharacter() {
    InitialiseSkinExpandView();
    // The event brings no id, so the sender must have stored the human's choice beforehand.
    // Opponents stay seated, except one of the same category.
    m_LineUp.SeatHuman(MainController::UI()->Database().GetAsInt(kHumanKey));
    ArrangeGrid();
    ShowLineUp();
}

void Page::ExpandViewListener(Ref<MenuElement> tile) {
    // With a full line-up a free tile opens nothing until a player is removed.
    if (!m_LineUp.IsFull())
        OpenDrawer(tile);
}

void Page::OnCharacterTapped(Ref<MenuElement>, int characterId) {
    // The card stays within reach while the drawer closes, and a second tap is no change of difficulty.
    if (!m_LineUp.SeatOf(characterId).IsPlaying())
        CharacterChosen(characterId);
    CloseExpandView();
}

void Page::CharacterRemoved(int characterId) {
    m_LineUp.Remove(characterId);
    ShowLineUp();
}

// Serves a new opponent as well as a seated one, because NextAIType turns NOT_PLAYING into
// AI_EASY: repeated presses give easy, medium, hard and easy again. The type is saved at each
// step.
void Page::OnAIPlayerPressed(int characterId) {
    MenuSounds::Neutral();
    const PlayerType type = NextAIType(m_LineUp.SeatOf(characterId).playerType);
    m_LineUp.SeatOpponent(characterId, type);
    MainController::SaveManager()->SaveCurrentAIType(characterId, type);
    ShowLineUp();
}

void Page::SetNotPlaying(int characterId) {
    // Has to be asked before CharacterRemoved, which resets the seat.
    if (m_LineUp.SeatOf(characterId).playerType == PlayerType::HUMAN)
        m_FrontEndController->GoBack();
    CharacterRemoved(characterId);
    MainController::SaveManager()->SaveCurrentAIType(characterId, PlayerType::NOT_PLAYING);
}

void Page::OnStartButtonPressed() {
    // Lets one press through for the life of the page, as nothing sets the flag back; a second
    // would set up, record and report the match again.
    if (std::exchange(m_HasStarted, true))
        return;
    MenuSounds::Confirm();
    GameSettings& settings = MainController::GameSettings();
    m_LineUp.SetupGameSettings(settings);
    // These reach the disk together, or a saved match could be continued with the suspects of this one.
    MainController::SaveManager()->SetGameInProgress(false);
    settings.SaveCharacterCardSet();
    DravikAnalytics::SendGameStarted(settings);

    const Ref<BoardModelContainer> boards = MainController::BoardsMetaData();
    Bus().SendEvent("BoardSelected", boards->GetBoardByBoardId(settings.BoardID()));
    RecordLastGame(std::stoi(settings.BoardID()));
    MainController::SwitchScene(boards->ActiveBoard());
}

void Page::RecordLastGame(int boardId) const {
    std::vector<PlayerType> types;
    // The types run parallel to Selected(), with the human included, so they must be gathered in
    // that same order.
    for (const int id : m_LineUp.Selected())
        types.push_back(m_LineUp.SeatOf(id).playerType);
    PreviouslyPlayedGameStats::SetLastPlayedGameData(boardId, m_LineUp.Selected(), types);
}

/// The human's tile leaves the grid altogether, as the drawer counts the grid's children.
void Page::ArrangeGrid() {
    // Needs a line-up that is not empty, with the human in front; both callers have just seated
    // the human.
    const std::string& humans = m_LineUp.SeatOf(m_LineUp.Selected().front()).Category();
    for (const Ref<MenuElement>& tile : m_CharacterSilhouetteRefs) {
        const bool isOffered = tile->m_Category != humans;
        tile->Self().SetParent(isOffered ? m_RootTrans : &Self(), Keep::LocalPose);
        // Sending each tile to the end in turn leaves the grid in the catalogue's order, even when
        // a tile has just come back from another parent.
        tile->Self().SetAsLastSibling();
        tile->Self().SetActive(isOffered);
    }
}

void Page::ShowLineUp() {
    Database& store = MainController::UI()->Database();
    // Covers those who do not play too, so that the term of a removed character is replaced as
    // well. The store is filled before the labels that refer to it are set.
    for (const FrontEndAIPlayerData& seat : m_LineUp.AllPlayers())
        store.SetString(TypeKey(seat.Id()), std::string(GetPlayerTypeString(seat.playerType)));
    UpdateSilhouetteVisuals();
    UpdateTopPipBar();
    ManageOkButtonText();
}

void Page::UpdateSilhouetteVisuals() {
    for (const Ref<MenuElement>& tile : m_CharacterSilhouetteRefs) {
        const FrontEndAIPlayerData* seat = m_LineUp.PlayerOf(tile->m_Category);
        // Once the line-up is full, a free tile turns grey and loses its add marker; a seated one
        // stays white and can still be changed or removed.
        tile->m_BG->color = !seat && m_LineUp.IsFull() ? kUnavailableTint : kWhite;
        tile->m_AdditionalTrans.at(kAddMarker)->SetActive(!seat && !m_LineUp.IsFull());
        tile->m_AdditionalTrans.at(kRemoveButton)->SetActive(seat);
        tile->m_AdditionalTrans.at(kDifficultyButton)->SetActive(seat);
        if (seat) {
            ShowOpponent(*tile, *seat);
        } else {
            tile->m_BG->SetSprite(Catalogue().SilhouetteOf(tile->m_Category).m_AISelectSilhouette);
            // Has to be set again here, because a tile that was seated until now still carries the
            // action that steps the difficulty.
            tile->SetTapAction({this, [this, tile] { ExpandViewListener(tile); }});
        }
    }
}

void Page::ShowOpponent(MenuElement& tile, const FrontEndAIPlayerData& seat) {
    const int id = seat.Id();
    const std::vector<Ref<Object>>& parts = tile.m_AdditionalTrans;
    // The distance from AI_EASY picks the icon, with 0 for easy. The clamp keeps any other type
    // within the bounds of the three icons.
    const int level = std::clamp(static_cast<int>(seat.playerType) - static_cast<int>(PlayerType::AI_EASY), 0, 2);
    tile.m_BG->SetSprite(Catalogue().CharacterById(id).spr_Silhouette);
    parts.at(kDifficultyLabel)->Get<UI::UITextParser>()->SetTemplate(fmt::format("${}$", TypeKey(id)));
    parts.at(kDifficultyIcon)->Get<Image>()->SetSprite(m_DifficultyIcons[level]);

    // Captures the id and not the seat, so a tap reads whatever type the line-up holds at that
    // moment. The tile and its difficulty button share the action.
    const Listener<> stepDifficulty{this, [this, id] { OnAIPlayerPressed(id); }};
    tile.SetTapAction(stepDifficulty);
    MenuElement::SetTapAction(*parts.at(kDifficultyButton), stepDifficulty);
    MenuElement::SetTapAction(*parts.at(kRemoveButton), {this, [this, id] { CharacterRemoved(id); }});
}

void Page::UpdateTopPipBar() {
    for (int place = 0; const Ref<MenuElement>& pip : m_TopSelectedCharIcons) {
        Object& portrait = *pip->m_AdditionalTrans.at(0);
        // With three players the pips at places 0 to 2 show, and any further ones are hidden.
        portrait.SetActive(place < m_LineUp.Count());
        if (portrait.IsActiveSelf()) {
            const int id = pip->m_Id = m_LineUp.Selected()[place];
            pip->m_BG->SetSprite(Catalogue().CharacterById(id).spr_Silhouette);
            // Place 0 belongs to the human, whose pip is given no action to remove it.
            if (place > 0)
                MenuElement::SetTapAction(portrait, {this, [this, id] { CharacterRemoved(id); }});
        }
        ++place;
    }
}

void Page::ManageOkButtonText() {
    const int least = MainController::GameSettings().GetNumberOfMinimumPlayers();
    // Both ends count as enough. With a minimum of 3, two players leave the button disabled and
    // the text asks for 3.
    const bool canStart = m_LineUp.Count() >= least && m_LineUp.Count() <= LineUp::kMostPlayers;
    m_OKButton->SetInteractable(canStart);
    m_StartText->SetParameter("MinimumNumOfPlayers", std::to_string(least));
    m_StartText->SetTerm(canStart ? "StartGame" : "XAmountOfPlayersRequired");
}

} // namespace KVB::Dravik
