/*
 * Deduces new ticks and crosses from those already on the sheet. Most of the rules tally a row or
 * a column, then tick its one remaining candidate or cross out what is left. They feed each other,
 * since crosses can leave a single candidate and a tick allows more crosses, which is why the
 * sheet runs them repeatedly. The rules hold no state of their own.
 */
#include "ai/knowledge/InferenceRules.h"

#include "ai/knowledge/AIZareSheet.h"
#include "kit/Exceptions.h"
#include "shell/GameDatabase.h"

namespace KVB::Dravik::AI {
namespace {

using enum AIZareSheetFlag;

constexpr int kEnvelope = AIZareSheet::EnvelopePlayerIndex;

/// What a walk over a row or a column has seen.
struct Tally {
    int ticks = 0;
    int unknowns = 0;
    int lastUnknownItem = -1;
    int lastUnknownPlayer = -1;

    // The visitor points at this tally, so the tally must stay in place until the walk ends. The
    // last unknown cell identifies the candidate only when exactly one was counted.
    IAIZareSheetVisitor Counter() {
        return [this](int item, int player, AIZareSheetFlag flag) {
            ticks += flag == HasCard;
            if (flag == Unknown) {
                ++unknowns;
                lastUnknownItem = item;
                lastUnknownPlayer = player;
            }
            return true;
        };
    }
};

Tally TallyRow(const AIZareSheet& sheet, int item) {
    Tally tally;
    sheet.VisitItemWithAllPlayers(tally.Counter(), item);
    return tally;
}

/// Among cells of which exactly one is ticked in truth: ticks the last that is left.
bool TickOnlyCandidate(AIZareSheet& sheet, const Tally& tally) {
    // A tick elsewhere means the remaining unknown should not be ticked. Cross, cross, unknown
    // gives a tick; tick, cross, unknown gives nothing here and is left to the crossing-out rules.
    if (tally.ticks > 0 || tally.unknowns != 1)
        return false;
    sheet.SetFlagByIndex(tally.lastUnknownItem, tally.lastUnknownPlayer, HasCard);
    return true;
}

IAIZareSheetVisitor CrossOutUnknowns(AIZareSheet& sheet) {
    return [&sheet](int item, int player, AIZareSheetFlag flag) {
        if (flag == Unknown)
            sheet.SetFlagByIndex(item, player, NotCard);
        return true;
    };
}

} // namespace

bool ACSIISingleUnknownPerCatInEnv::Run(AIZareSheet& sheet) const {
    bool hasChanged = false;
    for (const DravikCardCategory category : kCardCategories) {
        Tally tally;
        sheet.VisitItemsOfPlayerAndCategory(tally.Counter(), kEnvelope, category);
        hasChanged |= TickOnlyCandidate(sheet, tally);
    }
    return hasChanged;
}

bool ACSISingleUnknownPerItem::Run(AIZareSheet& sheet) const {
    bool hasChanged = false;
    for (int item = 0; item < sheet.NumItems(); ++item)
        hasChanged |= TickOnlyCandidate(sheet, TallyRow(sheet, item));
    return hasChanged;
}

bool ACSIICardOfEnvelopeKnown::Run(AIZareSheet& sheet) const {
    bool hasChanged = false;
    for (const DravikCardCategory category : kCardCategories)
        if (sheet.GetEnvelopeCardIdOfCategory(category) != kNoCard)
            hasChanged |= sheet.FlagAllUnknownsInCategoryOfPlayerIndex(category, kEnvelope, NotCard);
    return hasChanged;
}

bool ACSIAllCardsOfPlayerKnown::Run(AIZareSheet& sheet) const {
    bool hasChanged = false;
    // Starts past the envelope, which has no hand to count.
    for (int player = kEnvelope + 1; player < sheet.NumPlayers(); ++player) {
        Tally tally;
        sheet.VisitItemsOfPlayer(tally.Counter(), player);
        const auto handSize = std::ssize(sheet.GameData().GetPlayerHand(sheet.GetPlayerIdOfIndex(player)));
        if (tally.ticks > handSize)
            throw InvalidScriptException("[ACSIPlayerCardsKnown] Invalid ZareSheet for AI detected!"
                                         "More cards ticked, but player has less cards in total.");
        // With a hand of six, seven ticks throw, six cross out the rest and five change nothing.
        // An empty hand matches zero ticks, so its whole column is crossed out. Without the test
        // for unknowns, a finished column would report a change on every pass.
        if (tally.ticks == handSize && tally.unknowns > 0) {
            sheet.VisitItemsOfPlayer(CrossOutUnknowns(sheet), player);
            hasChanged = true;
        }
    }
    return hasChanged;
}

bool ACSIPlayerOfCardKnown::Run(AIZareSheet& sheet) const {
    bool hasChanged = false;
    for (int item = 0; item < sheet.NumItems(); ++item) {
        if (const Tally tally = TallyRow(sheet, item); tally.ticks > 0 && tally.unknowns > 0) {
            sheet.VisitItemWithAllPlayers(CrossOutUnknowns(sheet), item);
            hasChanged = true;
        }
    }
    return hasChanged;
}

bool ACSISingleCardUnknownInCardSet::Run(AIZareSheet& sheet) const {
    using namespace AIZareSheetCardSetExtensions;
    bool hasChanged = false;
    sheet.VisitCardSets([&](std::span<const AIZareSheetItem> cardSet, int owner) {
        // A ticked card already explains what was shown, so the set says nothing about the others.
        if (CountFlags(cardSet, HasCard) > 0)
            return true;
        const int unknowns = CountFlags(cardSet, Unknown);
        if (unknowns == 1) {
            sheet.SetFlagByIndex(GetFirstItemIndexWithFlag(cardSet, Unknown), owner, HasCard);
            hasChanged = true;
        }
        // The flags were copied before the tick above, so a set just solved still counts one
        // unknown and is dismissed. So is one with every card crossed out, while two or more
        // unknowns keep the set for a later pass.
        return unknowns <= 1;
    });
    return hasChanged;
}

} // namespace KVB::Dravik::AI
