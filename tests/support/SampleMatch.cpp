/*
 * Builds in memory a saved match whose parts agree with each other: players, keyed game data,
 * pawns, the notebook sheet, row marks and the computer players' matrices. Later steps read what
 * earlier ones filled in, so their order counts. The character keys are made from the player list,
 * and the sheet's card index from the counts per category set just before it.
 */
#include "support/SampleMatch.h"

namespace Stage {

using namespace KVB::Dravik;

SavedMatch SampleMatch() {
    using Ints = std::vector<int>;
    using Seat = PlayerInfo::PlayerType;

    SavedMatch match;
    match.boardId = "5001";
    match.players = {
        {Seat::Human, 0, -1, 4, 1, "Tövik"}, {Seat::AI, 2, -1, 2, 2, "Okrin"}, {Seat::AI, 0, -1, 6, 3, ""}};
    match.gameData = {{"NumPlayers", 3},
                      {"PlayerSequence", Ints{1, 2, 3}},
                      {"PlayerSequenceIndex", 1},
                      {"Turn", 9},
                      {"PlayTime", 93.5f},
                      {"CurrentPlayerName", "Okrin"},
                      {"LostPlayerIds", Ints{}},
                      {"AutofillEnabled", std::monostate()},
                      {"MurderCards", Ints{2001, 1001, 3101}},
                      {"PlayerHand1", Ints{1002, 1003, 2002, 2003, 3102, 3103}},
                      {"PlayerHand2", Ints{1004, 1005, 2004, 3104, 3105, 3106}},
                      {"PlayerHand3", Ints{1006, 2005, 2006, 3107, 3108, 3109}}};
    for (const PlayerInfo& player : match.players)
        match.gameData[fmt::format("CharacterOfPlayer{}", player.PlayerId)] = player.PawnId;
    // The second value counts up while the third counts down: pawn 1 becomes {1, 0, 5} and pawn 6
    // becomes {6, 5, 0}.
    for (int id = 1; id <= 6; ++id) {
        match.pawns.push_back({id, id - 1, 6 - id});
        // Pawn 2 alone has a room and pawn 4 alone a tile, so both a set and an unset value occur
        // under each kind of key.
        match.gameData[fmt::format("CharacterRoom{}", id)] = id == 2 ? 3104 : 0;
        match.gameData[fmt::format("CharacterLocation{}", id)] = id == 4 ? TileLocation(7, 12) : TileLocation::Invalid;
    }

    ZareSheetData& sheet = match.zareSheet;
    // The counts 6, 6 and 9 must add up to 21, the number of cards and the second extent of the
    // grid.
    sheet = {KVB::Array2D<ZareSheetCell>(2, 21), 21, {6, 6, 9}, {}, {{2, 0}, {3, 1}}, {}, 1};
    for (int category = 0; const int firstCard : {2001, 1001, 3101}) {
        for (int card = 0; card < sheet.m_NumCardsInGameByCategory[category]; ++card) {
            // The index is the size of the list before the push, so this line has to come first.
            // Card 2001 gets 0, 1001 gets 6, 3101 gets 12 and the last one, 3109, gets 20.
            sheet.m_MapCardToIndex[firstCard + card] = static_cast<int>(sheet.m_CardCategory.size());
            sheet.m_CardCategory.push_back(static_cast<DravikCardCategory>(category));
        }
        ++category;
    }
    sheet.m_Grid(1, 4) = {ZareInfoType::Tick, SuggestionSource::Game, {false, true, false, false, true}};
    match.rowMarks = {{2005, AccusationMarkType::CrossedOut}, {1002, AccusationMarkType::YouHave}};

    match.aiMatrices = {{2, AI::AIMatrix(21, 4)}, {3, AI::AIMatrix(21, 4, 2)}};
    match.aiMatrices[2](20, 3) = 1;
    // Player 2 has one set of three cards and player 3 has none, so an empty list is covered as
    // well.
    match.aiPossibleSets = {{2, {{{1006, 2001, 3107}, 3}}}, {3, {}}};
    return match;
}

} // namespace Stage
