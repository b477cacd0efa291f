/*
 * Stores a match as separate preference entries and refuses to read back entries that do not
 * belong together. Read loads them through ForEachEntry and lets Inspection::Run compare them with
 * each other. CheckAgainst later compares the same match with the loaded cards and board, and
 * relies on Run having passed. Every failed check goes through Require and throws Damaged with the
 * name of the entry, which SaveManager catches to drop the save.
 */
#include "shell/SavedMatch.h"

#include "ai/AIType.h"
#include "board/BoardController.h"
#include "engine/platform/PreferenceStore.h"
#include "game/CardController.h"
#include "game/GameSettings.h"
#include "kit/Extensions.h"
#include "kit/storage/PlayerPrefsSerializer.h"
#include "shell/GameDatabase.h"

#include <charconv>
#include <ranges>
#include <set>

namespace KVB::Dravik {
namespace {

using Utils::PlayerPrefsSerializer;

// Counts the envelope too, so the hands hold 18 cards between them.
constexpr int kDeckSize = 21;
constexpr int kEnvelopeSize = 3;
constexpr int kNumSuspects = GameSettings::kNumCharacterCards;
/// Every throw of two six-sided dice.
constexpr int kDiceCards = 36;

/// Calls `entry` with the name and the member of each entry, in the order of writing.
void ForEachEntry(auto& match, auto entry) {
    // Read and Write share this list, so that an entry added here is both stored and required. The
    // chance is left out because a save may lack it.
    entry(SavedMatch::kGameDatabase, match.gameData);
    entry(SavedMatch::kBoardLayout, match.boardId);
    entry(SavedMatch::kPlayerZareSheetData, match.zareSheet);
    entry(SavedMatch::kPlayerZareInfoPanel, match.rowMarks);
    entry(SavedMatch::kPlayerInfo, match.players);
    entry(SavedMatch::kPawnInfo, match.pawns);
    entry(SavedMatch::kAIZareSheetData, match.aiMatrices);
    entry(SavedMatch::kAIPossibleSets, match.aiPossibleSets);
}

void Require(bool condition, std::string_view what) {
    if (!condition)
        throw SavedMatch::Damaged(fmt::format("{} is missing, damaged or does not fit the rest", what));
}

bool IsIndex(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

/// Whether a map gives each of `count` keys an index of its own.
bool IsNumbering(const std::map<int, int>& indices, std::size_t count) {
    // With the right size, range and no repeats, every index is used once: for a count of 3, the
    // indices 0, 2, 1 pass and 0, 0, 1 fail.
    std::set<int> seen;
    return indices.size() == count && std::ranges::all_of(indices, [&](const auto& entry) {
               return IsIndex(entry.second, count) && seen.insert(entry.second).second;
           });
}

/// Checks the entries against each other, each step building on what the earlier ones have found.
class Inspection {
public:
    // Keeps a reference, so the match must outlive the inspection.
    explicit Inspection(const SavedMatch& match) : m_Match(match) {}

    void Run() {
        // The order matters: CheckPawns collects the characters that CheckSeats hands out,
        // CheckSeats the player ids that the turn and the cards need, and CheckCards the cards
        // that the knowledge and the sheet refer to.
        Require(!m_Match.boardId.empty(), SavedMatch::kBoardLayout);
        CheckPawns();
        CheckSeats();
        CheckTurn();
        CheckCards();
        for (const PlayerInfo& player : m_Match.players)
            if (player.Type == PlayerInfo::PlayerType::AI)
                CheckKnowledge(player.PlayerId);
        CheckZareSheet();
        CheckChance();
    }

    // Works from m_Match alone, because CheckAgainst creates a new Inspection whose sets are still
    // empty. Indexing the envelope and the at() calls further on are valid because Run has checked
    // their sizes and keys.
    void RunAgainst(const CardController& cards, const Board::BoardController& board) const {
        // Run has shown that this map names each of the 21 dealt cards, so one pass covers the
        // envelope and all hands.
        for (const auto& [cardId, row] : m_Match.zareSheet.m_MapCardToIndex)
            Require(cards.GetMetaDataForId(cardId) != nullptr, "The deal");
        const auto& envelope = Stored<std::vector<int>>("MurderCards");
        // The envelope is ordered by category: the card at a category's index must be of that
        // category.
        for (const DravikCardCategory category : kCardCategories)
            Require(cards.GetMetaDataForId(envelope[IndexOf(category)])->m_Type == category, "MurderCards");
        CheckKnowledgeAgainst(cards);

        std::vector<TileLocation> taken;
        for (const PawnInfo& pawn : m_Match.pawns) {
            const int room = Stored<int>(GameDatabase::KeyFor("CharacterRoom", pawn.id));
            const auto place = Stored<TileLocation>(GameDatabase::KeyFor("CharacterLocation", pawn.id));
            // Pawns may share a room, but a pawn on the board needs an existing tile to itself. A
            // pawn with neither a room nor a valid tile is accepted.
            if (room > 0) {
                Require(static_cast<bool>(board.GetRoom(room)), "A pawn's room");
            } else if (place.IsValid()) {
                Require(board.GetBoardTile(place) && !Utils::Contains(taken, place), "A pawn's tile");
                taken.push_back(place);
            }
        }
    }

private:
    template <class T>
    const T& Stored(const std::string& key) const {
        // A value of the wrong type fails like a missing one, so a float where an int is expected
        // is refused.
        const auto found = m_Match.gameData.find(key);
        Require(found != m_Match.gameData.end() && std::holds_alternative<T>(found->second), key);
        return std::get<T>(found->second);
    }

    void CheckPawns() {
        std::set<int> spawnPoints;
        for (const PawnInfo& pawn : m_Match.pawns) {
            // The insertions are part of the test: a second pawn with the same id or spawn point
            // fails because insert reports that it was there already.
            Require(pawn.id > 0 && m_Characters.insert(pawn.id).second && IsIndex(pawn.spawnPointId, kNumSuspects) &&
                        spawnPoints.insert(pawn.spawnPointId).second,
                    SavedMatch::kPawnInfo);
            // The results are dropped; the calls make sure that both values exist with the right
            // type before RunAgainst reads them.
            Stored<int>(GameDatabase::KeyFor("CharacterRoom", pawn.id));
            Stored<TileLocation>(GameDatabase::KeyFor("CharacterLocation", pawn.id));
        }
        GameSettings settings;
        settings.LoadCharacterCardSet();
        // The pawns must be exactly the suspects of the card set, in any order.
        Require(std::ranges::is_permutation(settings.GetCharacterCardList(), m_Characters), "The set of suspect cards");
    }

    void CheckSeats() {
        using enum PlayerInfo::PlayerType;
        // Each seat takes its pawn out of this set, so a second seat with the same pawn finds
        // nothing to erase and fails. Pawns that nobody plays are left over, which is allowed.
        std::set<int> unplayed = m_Characters;
        for (const PlayerInfo& player : m_Match.players) {
            const bool isKnownKind = player.Type == Human || (player.Type == AI && IsAIType(player.Subtype));
            Require(isKnownKind && player.PlayerId > 0 && m_PlayerIds.insert(player.PlayerId).second &&
                        unplayed.erase(player.PawnId) == 1 &&
                        Stored<int>(GameDatabase::KeyFor("CharacterOfPlayer", player.PlayerId)) == player.PawnId,
                    SavedMatch::kPlayerInfo);
        }
        Require(Stored<int>("NumPlayers") == std::ssize(m_PlayerIds) &&
                    std::ssize(m_PlayerIds) >= GameSettings().GetNumberOfMinimumPlayers(),
                "NumPlayers");
    }

    static bool IsAIType(int value) {
        // The range alone would let through a number between two enumerators, so it must have a
        // name as well.
        return IsIndex(value, kEnumLimit<AI::AIType>) && !EnumName(static_cast<AI::AIType>(value)).empty();
    }

    void CheckTurn() const {
        Require(std::ranges::is_permutation(Stored<std::vector<int>>("PlayerSequence"), m_PlayerIds), "PlayerSequence");
        const int index = Stored<int>("PlayerSequenceIndex");
        // Besides the real positions, -1 is accepted: with four players, -1 to 3 pass.
        Require(index == -1 || IsIndex(index, m_PlayerIds.size()), "PlayerSequenceIndex");
    }

    void CheckCards() {
        // All places share m_Cards, so a card that lies in two hands, or in a hand and the
        // envelope, fails at the second one.
        const auto take = [&](const std::string& key) {
            for (const int card : Stored<std::vector<int>>(key))
                Require(m_Cards.insert(card).second, key);
        };
        take("MurderCards");
        // Must be tested before the hands are taken, while the set holds the envelope alone.
        Require(m_Cards.size() == kEnvelopeSize, "MurderCards");
        for (const int playerId : m_PlayerIds)
            take(GameDatabase::KeyFor("PlayerHand", playerId));
        Require(m_Cards.size() == kDeckSize, "The deal");
    }

    void CheckKnowledge(int playerId) const {
        // One column for the envelope and one for each player: four players make five.
        const int columns = static_cast<int>(m_PlayerIds.size()) + 1;
        const auto isFlag = [](char16_t cell) { return cell <= static_cast<char16_t>(AI::AIZareSheetFlag::NotCard); };
        const auto matrix = m_Match.aiMatrices.find(playerId);
        Require(matrix != m_Match.aiMatrices.end() && matrix->second.Rows() == kDeckSize &&
                    matrix->second.Columns() == columns && std::ranges::all_of(matrix->second.Cells(), isFlag),
                SavedMatch::kAIZareSheetData);

        // Comes before at(), which would throw out_of_range, and VerifySavedMatch catches only
        // Damaged.
        Require(m_Match.aiPossibleSets.contains(playerId), SavedMatch::kAIPossibleSets);
        for (const AI::PossibleCardSet& set : m_Match.aiPossibleSets.at(playerId))
            Require(IsIndex(set.CardOwnerPlayerIndex, columns) &&
                        std::ranges::all_of(set.CardIds, [&](int card) { return m_Cards.contains(card); }),
                    SavedMatch::kAIPossibleSets);
    }

    /// What the players know is true of this deal: every flag of a computer player, with its own cards among them,
    /// and every mark that the game has made in the notebook. Entries of another match with the same line-up fail
    /// here, whatever else they share.
    void CheckKnowledgeAgainst(const CardController& cards) const {
        // Place 0 is the envelope and place n + 1 the hand of the nth seat, counted from 0, which
        // matches the columns of a matrix.
        std::vector<std::vector<int>> places{Stored<std::vector<int>>("MurderCards")};
        for (const PlayerInfo& player : m_Match.players)
            places.push_back(Stored<std::vector<int>>(GameDatabase::KeyFor("PlayerHand", player.PlayerId)));
        const auto holds = [&](std::size_t place, int card) { return Utils::Contains(places[place], card); };

        std::vector<int> rows; // as a computer player numbers them
        for (const DravikCardCategory category : kCardCategories)
            std::ranges::copy(cards.GetDravikCardIdsByCategory(category), std::back_inserter(rows));
        for (std::size_t seat = 0; seat < m_Match.players.size(); ++seat) {
            if (m_Match.players[seat].Type != PlayerInfo::PlayerType::AI)
                continue;
            const AI::AIMatrix& matrix = m_Match.aiMatrices.at(m_Match.players[seat].PlayerId);
            // Keeps rows[row] within bounds below.
            Require(matrix.Rows() == std::ssize(rows), SavedMatch::kAIZareSheetData);
            for (int row = 0; row < matrix.Rows(); ++row) {
                for (int place = 0; place < matrix.Columns(); ++place) {
                    using enum AI::AIZareSheetFlag;
                    const auto flag = static_cast<AI::AIZareSheetFlag>(matrix(row, place));
                    // Take a card in place 2. HasCard is true there and false in every other
                    // column, NotCard the other way round, and Unknown passes in any column but
                    // the player's own. There a card it holds must be marked HasCard, while one it
                    // does not hold may be NotCard or Unknown.
                    const bool isTrue = holds(place, rows[row]) ? flag == HasCard : flag != HasCard;
                    const bool isOwn = place == static_cast<int>(seat) + 1;
                    Require(isOwn ? isTrue : isTrue || flag == Unknown, SavedMatch::kAIZareSheetData);
                }
            }
        }

        const ZareSheetData& sheet = m_Match.zareSheet;
        for (const auto& [playerId, column] : sheet.m_MapPlayerToIndex) {
            // Always finds a seat, since CheckZareSheet has tied each column to an id of the
            // PlayerSequence.
            const auto seat = std::ranges::find(m_Match.players, playerId, &PlayerInfo::PlayerId);
            for (const auto& [cardId, row] : sheet.m_MapCardToIndex) {
                const ZareSheetCell& cell = sheet.m_Grid(column, row);
                // Other marks and those from another source are not compared with the deal, so a
                // player's own wrong guess does not spoil the save.
                const bool isKnown = cell.m_CellType == ZareInfoType::Tick || cell.m_CellType == ZareInfoType::Cross;
                if (isKnown && cell.m_SuggestedBy == SuggestionSource::Game)
                    Require((cell.m_CellType == ZareInfoType::Tick) ==
                                holds(seat - m_Match.players.begin() + 1, cardId),
                            SavedMatch::kPlayerZareSheetData);
            }
        }
    }

    void CheckZareSheet() const {
        const ZareSheetData& sheet = m_Match.zareSheet;
        const int opponents = static_cast<int>(m_PlayerIds.size()) - 1;
        const std::vector<int>& seats = Stored<std::vector<int>>("PlayerSequence");
        // The first player of the sequence has no column: for the sequence {7, 9, 4}, player 9 has
        // column 0 and player 4 column 1. IsNumbering must be tested first, as it keeps the index
        // into seats within range.
        const auto isInSeatOrder = [&](const auto& column) { return seats[column.second + 1] == column.first; };
        const auto isCard = [&](const auto& entry) { return m_Cards.contains(entry.first); };
        // The first index of the grid is the opponent and the second the card, hence as many rows
        // as opponents.
        Require(sheet.m_Grid.Rows() == opponents && sheet.m_Grid.Columns() == kDeckSize &&
                    sheet.m_NumCardsInGame == kDeckSize && sheet.m_CardCategory.size() == kDeckSize &&
                    IsNumbering(sheet.m_MapPlayerToIndex, opponents) &&
                    IsNumbering(sheet.m_MapCardToIndex, kDeckSize) &&
                    std::ranges::all_of(sheet.m_MapPlayerToIndex, isInSeatOrder) &&
                    std::ranges::all_of(sheet.m_MapCardToIndex, isCard),
                SavedMatch::kPlayerZareSheetData);
        // Marks may be missing for some cards, but none may belong to a card outside the deal.
        Require(std::ranges::all_of(m_Match.rowMarks, isCard), SavedMatch::kPlayerZareInfoPanel);
    }

    void CheckChance() const {
        if (!m_Match.chance)
            return;
        // Map and set both run in ascending order, so comparing them in step is enough. It also
        // makes the at() below certain to find its key.
        Require(std::ranges::equal(*m_Match.chance | std::views::keys, m_PlayerIds), SavedMatch::kChance);
        for (const PlayerInfo& player : m_Match.players) {
            const SeatChance& seat = m_Match.chance->at(player.PlayerId);
            // Draw deck and discard pile together must hold 0 to 35 once each, for instance 30
            // cards in one and 6 in the other. A copy is sorted, because the order of the deck
            // itself has to survive.
            std::vector<int> cards = seat.drawDeck;
            cards.insert(cards.end(), seat.discardPile.begin(), seat.discardPile.end());
            std::ranges::sort(cards);
            const bool isAI = player.Type == PlayerInfo::PlayerType::AI;
            Require(std::ranges::equal(cards, std::views::iota(0, kDiceCards)) && SeatChance::State(seat.diceStream) &&
                        (isAI ? SeatChance::State(seat.choiceStream).has_value() : seat.choiceStream.empty()),
                    SavedMatch::kChance);
        }
    }

    const SavedMatch& m_Match;
    std::set<int> m_Characters;
    std::set<int> m_PlayerIds;
    std::set<int> m_Cards;
};

} // namespace

// Padded to 16 digits, the one length that State accepts: 255 becomes 00000000000000ff.
std::string SeatChance::Digits(std::uint64_t state) {
    return fmt::format("{:016x}", state);
}

std::optional<std::uint64_t> SeatChance::State(std::string_view digits) {
    std::uint64_t state = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, state, 16);
    // from_chars stops at the first character that is no hex digit, so comparing stop with end
    // refuses digits followed by anything else.
    return digits.size() == 16 && error == std::errc() && stop == end ? std::optional(state) : std::nullopt;
}

SavedMatch SavedMatch::Read() {
    SavedMatch match;
    ForEachEntry(match, []<class T>(std::string_view name, T& member) {
        std::optional<T> stored = PlayerPrefsSerializer::Load<T>(name);
        Require(stored.has_value(), name);
        member = std::move(*stored);
    });
    // Not passed to Require: without this entry the match is still read, and RestoreChance then
    // does nothing.
    match.chance = PlayerPrefsSerializer::Load<std::map<int, SeatChance>>(kChance);
    Inspection(match).Run();
    return match;
}

void SavedMatch::CheckAgainst(const CardController& cards, const Board::BoardController& board) const {
    Inspection(*this).RunAgainst(cards, board);
}

void SavedMatch::Write() const {
    ForEachEntry(*this, [](std::string_view name, const auto& member) { PlayerPrefsSerializer::Save(name, member); });
    // A match without chance deletes the entry, or the chance of an earlier match would stay
    // behind and be read with this one.
    if (chance)
        PlayerPrefsSerializer::Save(kChance, *chance);
    else
        PlayerPrefsSerializer::Delete(kChance);
}

void SavedMatch::Delete() {
    for (const std::string_view name : {kPlayerInfo, kPawnInfo, kGameDatabase, kPlayerZareSheet, kPlayerZareSheetData,
                                        kAIZareSheetData, kAIPossibleSets, kChance})
        PlayerPrefsSerializer::Delete(name);
}

} // namespace KVB::Dravik
