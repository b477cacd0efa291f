#pragma once

#include "ai/knowledge/AIMatrix.h"
#include "game/PlayerInfo.h"
#include "shell/Property.h"
#include "ui/sheet/ZareSheetData.h"

namespace KVB::Dravik {

class CardController;

namespace Board {
class BoardController;
}

/// Where the chance of one seat stands: its deck of dice rolls and, for a computer player, the stream from which it
/// chooses.
struct SeatChance {
    static void StoredFields(auto&& field) {
        field("DrawDeck", &SeatChance::drawDeck);
        field("DiscardPile", &SeatChance::discardPile);
        field("DiceStream", &SeatChance::diceStream);
        field("ChoiceStream", &SeatChance::choiceStream);
    }

    /// A stream's state as sixteen hexadecimal digits, and back; none for anything else.
    static std::string Digits(std::uint64_t state);
    static std::optional<std::uint64_t> State(std::string_view digits);

    bool operator==(const SeatChance&) const = default;

    /// The dice's cards as the generator numbers them.
    std::vector<int> drawDeck;
    std::vector<int> discardPile;
    std::string diceStream;
    /// Empty for a person.
    std::string choiceStream;
};

/// Everything that is needed to continue a match, and the entries of the preference store that hold it.
struct SavedMatch {
    static constexpr std::string_view kGameDatabase = "GameDatabaseDictionary";
    static constexpr std::string_view kBoardLayout = "BoardLayoutSaveId";
    static constexpr std::string_view kPlayerZareSheetData = "PlayerZareSheetData";
    static constexpr std::string_view kPlayerZareInfoPanel = "PlayerZareInfoPanel";
    static constexpr std::string_view kPlayerInfo = "PlayerInfoSave";
    static constexpr std::string_view kPawnInfo = "PawnInfoSave";
    static constexpr std::string_view kAIZareSheetData = "AIZareSheetData";
    static constexpr std::string_view kAIPossibleSets = "AIPossibleSets";
    /// Saves made before chance was kept lack it.
    static constexpr std::string_view kChance = "ChanceSave";
    /// Only older versions wrote this one.
    static constexpr std::string_view kPlayerZareSheet = "PlayerZareSheetCells";

    /// An entry is missing or damaged, or the entries do not describe one match.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Throws `Damaged`; the entries that it returns agree with each other.
    static SavedMatch Read();
    /// Throws `Damaged` unless the match was played with these cards on this board.
    void CheckAgainst(const CardController& cards, const Board::BoardController& board) const;
    /// Neither of these flushes the store.
    void Write() const;
    static void Delete();

    bool operator==(const SavedMatch&) const = default;

    std::map<std::string, Property::Value> gameData;
    std::string boardId;
    ZareSheetData zareSheet;
    std::map<int, AccusationMarkType> rowMarks;
    std::vector<PlayerInfo> players;
    std::vector<PawnInfo> pawns;
    /// By player id.
    std::map<int, AI::AIMatrix> aiMatrices;
    std::map<int, std::vector<AI::PossibleCardSet>> aiPossibleSets;
    /// By player id. Without it, a continued turn draws afresh.
    std::optional<std::map<int, SeatChance>> chance;
};

} // namespace KVB::Dravik
