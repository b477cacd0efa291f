#pragma once

#include "ai/knowledge/AIMatrix.h"
#include "game/PlayerType.h"
#include "kit/Kit.h"

#include <map>

namespace KVB::Dravik {

enum class AccusationMarkType;
struct SavedMatch;

/// Saves the match in progress, and hands its pieces back when the player continues it.
class SaveManager final : public Component {
public:
    static constexpr std::string_view kGameInProgress = "GameInProgress";
    static constexpr std::string_view kVersionNumber = "SaveVersionNumber";
    static constexpr std::string_view kUIAIFromPreviousGame = "UIAIPreviousGame";
    static constexpr int kSaveVersion = 3;

    SaveManager();
    ~SaveManager() override;

    /// Writes the whole match and flushes the preference store.
    void SaveGame();

    /// Changes one value of the game data in the saved match, for what the player has done since the save without
    /// changing the match, such as looking at the notebook. The store is flushed in the background. Without a saved
    /// match nothing happens.
    void SetSavedGameData(std::string_view key, int value);

    /// Restores the match settings and the game-data store, without notifying the store's listeners.
    /// When an entry is missing or damaged, or the entries disagree, nothing is restored and the result is false:
    /// the saved match is dropped, the player is told, and the game returns to the menu.
    [[nodiscard]] bool LoadPreferences();
    /// Reads and checks the saved match as `LoadPreferences` does, but leaves the settings and the store alone.
    /// Whether it fits the cards and the board can only be told once their scenes are loaded.
    [[nodiscard]] bool VerifySavedMatch();
    /// Puts the saved chance into the players that the restored settings have seated, so that the continued turn
    /// rolls and chooses as the interrupted one did. A save made before chance was kept leaves theirs alone.
    void RestoreChance() const;
    /// Puts the saved board into the settings. Without a known board it fails as `LoadPreferences` does.
    bool LoadBoardLayoutInGameSettings();

    bool DoesSaveExist() const;
    /// False also ends continuing.
    void SetGameInProgress(bool value);
    /// Forgets the saved match, and nothing else.
    void ClearGameplayProgress();

    /// Whether the next or the current match continues the saved one.
    bool IsLoadingFromSave() const { return m_bLoadingFromSave; }
    void SetLoadingFromSave(bool value) { m_bLoadingFromSave = value; }

    /// What `LoadPreferences` has read for the zare sheet and the computer players.
    void SetPlayerZareSheetData() const;
    std::map<int, AccusationMarkType> GetPlayerZareSheetInfoPanel() const;
    std::optional<AI::AIMatrix> GetAIMatrixData(int playerId) const;
    std::optional<std::vector<AI::PossibleCardSet>> GetAIPossibleSets(int playerId) const;

    /// Who last played a character. It is stored with the next save.
    void SaveCurrentAIType(int characterId, PlayerType type) { m_AITypeFromPrevious[characterId] = type; }
    PlayerType GetAITypeFromPreviousGame(int characterId, PlayerType defaultType) const;

private:
    void OnFirstFrame() override;
    void AbandonSavedMatch(std::string_view reason);

    int m_previousSaveVersion = kSaveVersion;
    bool m_bLoadingFromSave = false;
    std::unique_ptr<SavedMatch> m_Restored;
    std::map<int, PlayerType> m_AITypeFromPrevious;
};

} // namespace KVB::Dravik
