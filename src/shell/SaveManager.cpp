/*
 * Collects the running match from its controllers into a SavedMatch and writes it, and reads it
 * back into m_Restored when the match is continued. The getters, SetPlayerZareSheetData and
 * RestoreChance hand out pieces of m_Restored, so LoadPreferences or VerifySavedMatch must have
 * succeeded first. A read that fails ends in AbandonSavedMatch, which drops the save and leads
 * back to the menu. SaveGame does not set the in-progress flag; without SetGameInProgress(true)
 * its save does not count as existing.
 */
#include "shell/SaveManager.h"

#include "ai/AIPlayer.h"
#include "board/BoardController.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/platform/Localisation.h"
#include "engine/platform/PreferenceStore.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "kit/storage/PlayerPrefsSerializer.h"
#include "kit/ui/MessageBox.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/SavedMatch.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {
namespace {

using Utils::PlayerPrefsSerializer;

template <class T>
std::optional<T> EntryOf(const std::map<int, T>& map, int key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

// Needs a match in play, with a player for each seat in the settings and a game controller that
// has its notebook.
SavedMatch CaptureMatch() {
    const GameSettings& settings = MainController::GameSettings();
    const GameDatabase gameData;
    SavedMatch match;
    for (const auto& [key, slot] : gameData.DataSet())
        match.gameData.emplace(key, slot.AsObject());
    match.boardId = settings.BoardID();
    match.players = settings.GetPlayerInfoList();
    match.pawns = settings.GetPawnInfoList();
    match.chance.emplace();
    for (const PlayerInfo& seat : match.players) {
        const Ref<Player> player = MainController::Players()->GetPlayerById(seat.PlayerId);
        const auto dice = player->DiceRollGenerator().GetState();
        SeatChance& chance = (*match.chance)[seat.PlayerId];
        chance = {
            .drawDeck = dice.drawDeck, .discardPile = dice.discardPile, .diceStream = SeatChance::Digits(dice.chance)};
        // A human seat gets no matrix, no sets and an empty choiceStream, which is what the check
        // on reading expects of it.
        if (const auto opponent = player.As<AIPlayer>()) {
            match.aiMatrices[seat.PlayerId] = opponent->ZareSheet().GetAIMatrix();
            match.aiPossibleSets[seat.PlayerId] = opponent->ZareSheet().GetAIPossibleSets();
            chance.choiceStream = SeatChance::Digits(opponent->Random().State());
        }
    }
    const ZareSheetController& notebook = *MainController::GameController()->zareSheetController();
    match.zareSheet = notebook.GetZareSheetData();
    match.rowMarks = notebook.GetZareInfoPanel();
    return match;
}

} // namespace

REGISTER_TYPE(SaveManager);

// Starts with an empty match, so that the getters have something to read before any save is
// loaded.
SaveManager::SaveManager() : m_Restored(std::make_unique<SavedMatch>()) {}

// Defined here because the header only declares SavedMatch, and unique_ptr needs the whole type to
// delete it.
SaveManager::~SaveManager() = default;

void SaveManager::OnFirstFrame() {
    // A store without a version number counts as current. An older number, say 2, is left in
    // place, and DoesSaveExist stays false until SaveGame raises both the member and the stored
    // number to 3.
    m_previousSaveVersion = Prefs().GetInt(kVersionNumber, kSaveVersion);
    PlayerPrefsSerializer::SetSaveVersions(m_previousSaveVersion, kSaveVersion);
    if (m_previousSaveVersion == kSaveVersion)
        Prefs().SetInt(kVersionNumber, kSaveVersion);
    if (auto types = PlayerPrefsSerializer::Load<std::map<int, PlayerType>>(kUIAIFromPreviousGame))
        m_AITypeFromPrevious = std::move(*types);
}

void SaveManager::SaveGame() {
    CaptureMatch().Write();
    PlayerPrefsSerializer::Save(kUIAIFromPreviousGame, m_AITypeFromPrevious);
    m_previousSaveVersion = kSaveVersion;
    Prefs().SetInt(kVersionNumber, kSaveVersion);
    Prefs().SaveInBackground();
}

void SaveManager::SetSavedGameData(std::string_view key, int value) {
    using Entries = decltype(SavedMatch::gameData);
    // Starts from the saved entries and not from the live game data, so that nothing else that has
    // changed since the save gets into it.
    std::optional<Entries> saved =
        DoesSaveExist() ? PlayerPrefsSerializer::Load<Entries>(SavedMatch::kGameDatabase) : std::nullopt;
    if (!saved)
        return;
    (*saved)[std::string(key)] = value;
    PlayerPrefsSerializer::Save(SavedMatch::kGameDatabase, *saved);
    Prefs().SaveInBackground();
}

bool SaveManager::VerifySavedMatch() {
    // Read throws before the assignment, so a save that fails there leaves m_Restored as it was.
    try {
        *m_Restored = SavedMatch::Read();
        if (const Ref<GameController> table = MainController::GameController())
            m_Restored->CheckAgainst(*table->cardController(), *MainController::InGameBoardController());
        return true;
    } catch (const SavedMatch::Damaged& damage) {
        AbandonSavedMatch(damage.what());
        return false;
    }
}

bool SaveManager::LoadPreferences() {
    if (!VerifySavedMatch())
        return false;
    // Nothing live is touched before the check has passed, so a refused save leaves no
    // half-restored settings.
    GameSettings& settings = MainController::GameSettings();
    settings.SetPawnInfo(m_Restored->pawns);
    settings.SetPlayerInfo(m_Restored->players);
    settings.SetBoardID(m_Restored->boardId);
    GameDatabase gameData;
    // Keys that the save does not hold keep their present value.
    for (const auto& [key, value] : m_Restored->gameData)
        gameData.Get(key).SetValue(value);
    return true;
}

void SaveManager::RestoreChance() const {
    if (!m_Restored->chance)
        return;
    for (const auto& [playerId, chance] : *m_Restored->chance) {
        const Ref<Player> player = MainController::Players()->GetPlayerById(playerId);
        // Checked when the save was read.
        player->DiceRollGenerator().SetState(
            {chance.drawDeck, chance.discardPile, SeatChance::State(chance.diceStream).value()});
        // The value() calls rely on the check made on reading: a computer player's seat has a
        // valid choiceStream, a human's is empty and must not be decoded.
        if (const auto opponent = player.As<AIPlayer>())
            opponent->Random().SetState(SeatChance::State(chance.choiceStream).value());
    }
}

bool SaveManager::LoadBoardLayoutInGameSettings() {
    // A missing entry becomes an empty string, which matches no theme, as to_string gives at least
    // one digit. Both cases thus end in the same refusal.
    const std::string boardId = PlayerPrefsSerializer::Load<std::string>(SavedMatch::kBoardLayout).value_or("");
    const auto themes = Resources::LoadAll<DravikBoardThemeMetaData>("GameBoards");
    if (std::ranges::none_of(themes, [&](const auto& theme) { return std::to_string(theme->m_BoardId) == boardId; })) {
        AbandonSavedMatch("its board is missing or unknown");
        return false;
    }
    MainController::GameSettings().SetBoardID(boardId);
    return true;
}

// The save is deleted and the store written before the message and the change of scene, so that
// the dropped match is not offered again.
void SaveManager::AbandonSavedMatch(std::string_view reason) {
    Log::Warning("[SaveManager] The saved match cannot be continued: {}", reason);
    ClearGameplayProgress();
    Prefs().Save();
    KVB::UI::MessageBoxController::Instance()->ShowMessageBox("Generic",
                                                              Localisation::Translate("InfoPopUp/SaveDamaged"));
    MainController::SwitchScene(MainController::kFrontEndScene);
}

bool SaveManager::DoesSaveExist() const {
    // Both are needed: a match in progress that was saved under another version is treated as no
    // save.
    return Prefs().GetInt(kGameInProgress) == 1 && m_previousSaveVersion == kSaveVersion;
}

void SaveManager::SetGameInProgress(bool value) {
    Prefs().SetInt(kGameInProgress, value);
    if (!value)
        m_bLoadingFromSave = false;
}

// The version number and the remembered kinds of computer player stay as they are.
void SaveManager::ClearGameplayProgress() {
    Prefs().DeleteKey(kGameInProgress);
    SavedMatch::Delete();
    m_bLoadingFromSave = false;
}

void SaveManager::SetPlayerZareSheetData() const {
    MainController::GameController()->zareSheetController()->SetZareSheetData(m_Restored->zareSheet);
}

std::map<int, AccusationMarkType> SaveManager::GetPlayerZareSheetInfoPanel() const {
    return m_Restored->rowMarks;
}

// Gives nothing for a human player or an unknown id, as only computer players have a matrix.
std::optional<AI::AIMatrix> SaveManager::GetAIMatrixData(int playerId) const {
    return EntryOf(m_Restored->aiMatrices, playerId);
}

std::optional<std::vector<AI::PossibleCardSet>> SaveManager::GetAIPossibleSets(int playerId) const {
    return EntryOf(m_Restored->aiPossibleSets, playerId);
}

PlayerType SaveManager::GetAITypeFromPreviousGame(int characterId, PlayerType defaultType) const {
    return EntryOf(m_AITypeFromPrevious, characterId).value_or(defaultType);
}

} // namespace KVB::Dravik
