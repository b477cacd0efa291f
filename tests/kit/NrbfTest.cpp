/*
 * Pins the serializer down from both sides: exact bytes for what it writes, and a value or nothing
 * for what it reads. Expected streams are written in a small notation that Bytes decodes, while
 * Stream puts the common beginning and end around the records. ForEachEntry runs a check over the
 * parts of a sample match, each with its own static type. The later tests feed wrong types,
 * excessive claims and random damage, to which the reader must answer with an empty optional.
 */
#include "kit/storage/Nrbf.h"

#include "support/SampleMatch.h"

#include <gmock/gmock.h>

namespace {

using namespace KVB;
using namespace KVB::Dravik;
using Nrbf::Deserialize;
using Nrbf::Serialize;

/// Bytes from pairs of hexadecimal digits and 'length-prefixed texts'.
std::string Bytes(std::string_view notation) {
    // For example, "01 'Hi'" becomes the four bytes 01 02 48 69. The length takes a single byte,
    // so quoted texts must stay short.
    std::string bytes;
    for (std::size_t at = 0; at < notation.size(); ++at) {
        if (notation[at] == '\'') {
            const std::size_t length = notation.find('\'', at + 1) - at - 1;
            (bytes += static_cast<char>(length)) += notation.substr(at + 1, length);
            // Stops on the closing quote, which the loop's own increment then passes. The
            // hexadecimal branch likewise advances by one digit and leaves the other to the loop.
            at += length + 1;
        } else if (notation[at] != ' ') {
            bytes += static_cast<char>(std::stoi(std::string(notation.substr(at++, 2)), nullptr, 16));
        }
    }
    return bytes;
}

std::string Stream(const std::string& records) {
    // Joins notation, not bytes: the records are decoded together with their frame, so callers
    // must not pass them through Bytes first.
    return Bytes("00 01000000 FFFFFFFF 01000000 00000000  0C 02000000 'Dravik'" + records + "0B");
}

std::string Int(int value) {
    // Numbers are little-endian in the stream, hence the swap: 5000 is 1388 in hexadecimal and
    // comes out as "88130000".
    return fmt::format("{:08X}", __builtin_bswap32(value));
}

// The check must be generic, as it is called with a different type per entry. An entry missing
// from this list is not covered by the tests that use it.
void ForEachEntry(auto check) {
    const SavedMatch match = Stage::SampleMatch();
    std::apply([&](const auto&... entry) { (check(entry), ...); },
               std::tie(match.gameData, match.boardId, match.zareSheet, match.rowMarks, match.players, match.pawns,
                        match.aiMatrices, match.aiPossibleSets));
}

TEST(Nrbf, WritesTheRecordsOfThePublishedFormat) {
    EXPECT_EQ(Serialize(std::string("Hi")), Stream("06 01000000 'Hi'"));
    // The list is not written in place: the object holds a reference to id 3, and the elements
    // follow in a record with that id. The value 3 after the reference is the owner's index.
    EXPECT_EQ(Serialize(AI::PossibleCardSet{{7, -1}, 3}),
              Stream("05 01000000 'KVB.Dravik.AI.PossibleCardSet' 02000000 'CardIds' 'CardOwnerPlayerIndex' 07 00 08 08"
                     "   02000000  09 03000000  03000000"
                     "0F 03000000 02000000 08  07000000 FFFFFFFF"));

    Array2D<char16_t> letters(2, 2, u'a');
    // Characters of one, two and three bytes in UTF-8. The two different ones off the diagonal
    // also show that cells are written row by row.
    letters(0, 1) = u'ß';
    letters(1, 0) = u'€';
    EXPECT_EQ(Serialize(letters), Stream("07 01000000 02 02000000 02000000 02000000 00 03  61 C39F E282AC 61"));
    EXPECT_EQ(Deserialize<Array2D<char16_t>>(Serialize(letters)), letters);
}

TEST(Nrbf, ReadsBackWhatItWrote) {
    const auto check = []<class T>(const T& value) { EXPECT_EQ(Deserialize<T>(Serialize(value)), value); };
    ForEachEntry(check);
    check(true);
    // Long enough for a length prefix of three bytes, since two bytes of seven bits each end at
    // 16383.
    check(std::string(20000, 'x'));
}

TEST(Nrbf, ReadsAListThatAnotherWriterLaidOutDifferently) {
    // The item array has four slots but the size says 1, so the three empty slots must not become
    // pawns. The fields come in another order than in PawnInfo and are matched by name: 5, 2, 1 is
    // read as {2, 1, 5}.
    const std::string list = Stream("04 01000000 'List' 03000000 '_items' '_size' '_version' 05 00 00 08 08"
                                    "   09 03000000  01000000  09000000"
                                    "10 03000000 04000000  09 04000000  0D 03"
                                    "05 04000000 'Pawn' 03000000 'spawnPointId' 'id' 'type' 00 00 00 08 08 08 02000000"
                                    "   05000000 02000000 01000000");
    EXPECT_EQ(Deserialize<std::vector<PawnInfo>>(list), (std::vector<PawnInfo>{{2, 1, 5}}));
}

TEST(Nrbf, ReadsOtherTypesAsAbsent) {
    const SavedMatch match = Stage::SampleMatch();
    EXPECT_FALSE(Deserialize<std::vector<PlayerInfo>>(Serialize(match.pawns)));
    EXPECT_FALSE(Deserialize<std::string>(Serialize(match.rowMarks)));
    EXPECT_FALSE(Deserialize<bool>(Serialize(1)));
    // The stored type is right here, but 4 is not an accepted value of the enumeration.
    EXPECT_FALSE(Deserialize<AccusationMarkType>(Serialize(static_cast<AccusationMarkType>(4))));
    EXPECT_FALSE((Deserialize<std::array<int, 3>>(Serialize(std::vector{1, 2}))));
}

TEST(Nrbf, RefusesStreamsThatAskForMoreThanTheyBring) {
    // Arrays nested nearly 100000 deep, each holding the next: a reader that recursed without a
    // bound would run out of stack.
    std::string nested;
    for (int id = 3; id < 100000; ++id)
        nested += "10" + Int(id) + "01000000";
    // 5000 references to one array of 5000 elements: some 30 kB of input that would unfold into 25
    // million values.
    std::string shared = "10 01000000" + Int(5000);
    for (int element = 0; element < 5000; ++element)
        shared += "09 03000000";
    shared += "0F 03000000" + Int(5000) + "01" + std::string(2 * 5000, '0');

    // The first five claim huge sizes and bring no such data, so a size must not be believed
    // before memory is reserved. Then come an array that contains itself and a reference to an id
    // that is not there.
    for (const std::string& records : {
             std::string("10 01000000 FFFFFF7F  0E FFFFFF7F"),
             std::string("0F 01000000 FFFFFF7F 01"),
             std::string("07 01000000 02 02000000 00000000 FFFFFF7F 00 03"),
             std::string("06 01000000 FFFFFFFF07"),
             std::string("05 01000000 'Wide' FFFFFF7F"),
             std::string("10 01000000 01000000  09 01000000"),
             std::string("10 01000000 01000000  09 07000000"),
             "10 01000000 01000000" + nested + "0A",
             shared,
         }) {
        EXPECT_FALSE(Deserialize<std::vector<std::vector<bool>>>(Stream(records))) << records.substr(0, 60);
        EXPECT_FALSE(Deserialize<Array2D<char16_t>>(Stream(records))) << records.substr(0, 60);
    }
}

/// Worth most under the sanitizers.
TEST(Nrbf, SurvivesAnyMutationOfASavedMatch) {
    // A fixed seed, so that a failure can be repeated.
    RandomSource chance(7);
    const auto mutate = [&](std::string& bytes) {
        const auto anywhere = [&] { return chance.Range(0, static_cast<int>(bytes.size())); };
        switch (chance.Range(0, 5)) {
        case 0: bytes[anywhere()] = static_cast<char>(chance.Next()); break;
        // The record markers spelled out in the tests above lie in this low range, so this turns
        // one kind of record into another far more often than a random byte would.
        case 1: bytes[anywhere()] = static_cast<char>(chance.Range(0, 18)); break;
        // Overwrites four bytes with the largest int or with -1, the values most likely to upset a
        // length or an id.
        case 2: bytes.replace(anywhere(), 4, chance.Value() < 0.5f ? "\xFF\xFF\xFF\x7F" : "\xFF\xFF\xFF\xFF"); break;
        case 3: bytes.erase(anywhere(), chance.Range(1, 9)); break;
        default: bytes.insert(anywhere(), bytes.substr(anywhere(), chance.Range(1, 40)));
        }
    };
    ForEachEntry([&]<class T>(const T& entry) {
        const std::string whole = Serialize(entry);
        // The end marker is the last byte, so no shorter piece may pass as a whole stream.
        for (std::size_t length = 0; length < whole.size(); ++length)
            ASSERT_FALSE(Deserialize<T>(whole.substr(0, length)));
        for (int round = 0; round < 10000; ++round) {
            std::string bytes = whole;
            for (int count = chance.Range(1, 4); count > 0; --count)
                mutate(bytes);
            if (const std::optional<T> read = Deserialize<T>(bytes)) {
                // Damaged bytes may still decode to some value. It then has to survive another
                // round trip, compared as bytes, which works even for values that do not equal
                // themselves, such as NaN.
                ASSERT_EQ(Serialize(Deserialize<T>(Serialize(*read)).value()), Serialize(*read));
            }
        }
    });
}

} // namespace
