/*
 * Draws the sheet in the debug window, either as plain text or as a grid of buttons that edit it,
 * and lets single rules and scorers be run by hand. OnDebugWindowGUI is the entry point and picks
 * the form; both forms build their cells with the same helpers. Edits go straight into the live
 * matrix, so the player's later deductions build on them.
 */
#include "ai/knowledge/AIZareSheet.h"

#include "ai/choice/CardEvaluators.h"
#include "ai/knowledge/InferenceRules.h"
#include "engine/debug/DebugGui.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "shell/MainController.h"

#include <fmt/format.h>

namespace KVB::Dravik::AI {
namespace {

constexpr std::string_view kRule = "------------------------------------";
// Twelve characters, the width of a CardCell with its ten of text and two brackets; change both
// together or the columns shift.
constexpr std::string_view kItemHeading = "[ item     ]";
constexpr std::string_view kScoreHeading = "[ %% ]";

// Falls back to the id when there is no match or no data for the card. The text is cut to ten
// characters and aligned right, so id 7 is padded with nine spaces.
std::string CardCell(int cardId) {
    const auto match = MainController::GameController();
    const auto card = match ? match->cardController()->GetMetaDataForId(cardId) : nullptr;
    return fmt::format("[{:>10.10}]", card ? card->SingleLineDebugName() : std::to_string(cardId));
}

// With the owner in column 2 of four, the headings read [E] [1] [#] [3].
std::string ColumnHeading(const AIZareSheet& sheet, int playerIndex) {
    if (playerIndex == AIZareSheet::EnvelopePlayerIndex)
        return "[E]";
    return playerIndex == sheet.OwnPlayerIndex() ? "[#]" : fmt::format("[{}]", playerIndex);
}

std::string_view FlagCell(AIZareSheetFlag flag) {
    return flag == AIZareSheetFlag::HasCard ? "[X]" : flag == AIZareSheetFlag::NotCard ? "[-]" : "[ ]";
}

// Three clicks bring a cell back to where it began. Unlike the rules, this can turn a known cell
// back to unknown.
AIZareSheetFlag NextFlag(AIZareSheetFlag flag) {
    using enum AIZareSheetFlag;
    return flag == Unknown ? HasCard : flag == HasCard ? NotCard : Unknown;
}

} // namespace

void AIZareSheet::OnDebugWindowGUI() {
    if (DebugGui::Button(fmt::format("[{}] Enable modification ", m_IsDebugAdjustmentOfSheetEnabled ? 'X' : ' ')))
        m_IsDebugAdjustmentOfSheetEnabled = !m_IsDebugAdjustmentOfSheetEnabled;
    if (m_IsDebugAdjustmentOfSheetEnabled)
        OnGUIAdjustableFlagButtons();
    else
        DebugGui::Label(ToDebugText());

    OnGUICardSets("Possible Card Sets", m_PossibleCardSets);
    OnGUICardSets("Dismissed Card Sets", m_DismissedCardSets);

    DebugGui::Label(" INFERENCE ");
    // A click makes a single pass of one rule, without repeating it. Ticks set by hand can
    // outnumber a player's cards, and ACSIAllCardsOfPlayerKnown then throws from here.
    for (const auto& [name, rule] : m_InferenceAlgorithms)
        if (DebugGui::Button(name))
            rule->Run(*this);
    DebugGui::Label(" EVALUATION ");
    // The table above is already drawn by now, so new scores appear with the next drawing.
    for (const auto& [name, evaluator] : m_EvaluationAlgorithms)
        if (DebugGui::Button(name))
            Evaluate(*evaluator);
}

std::string AIZareSheet::ToDebugText() const {
    std::string text(kItemHeading);
    for (int player = 0; player < NumPlayers(); ++player)
        text += " " + ColumnHeading(*this, player);
    text += fmt::format(" {}\n", kScoreHeading);

    for (const Category& category : m_Categories) {
        for (const int item : ItemsOfCategory(category.kind)) {
            text += CardCell(GetCardIdOfIndex(item));
            for (int player = 0; player < NumPlayers(); ++player)
                text += fmt::format(" {}", FlagCell(GetFlagByIndex(item, player)));
            text += fmt::format(" [{:>3}]\n", m_ItemUtility[item]);
        }
        text += fmt::format("{}\n", kRule);
    }
    return text;
}

void AIZareSheet::OnGUIAdjustableFlagButtons() {
    DebugGui::Row([this] {
        DebugGui::Button(kItemHeading);
        for (int player = 0; player < NumPlayers(); ++player)
            DebugGui::Button(ColumnHeading(*this, player));
        DebugGui::Button(kScoreHeading);
    });
    // Only the flag cells react to a click; the results of the card and score buttons are ignored.
    for (int item = 0; item < NumItems(); ++item) {
        DebugGui::Row([this, item] {
            DebugGui::Button(CardCell(GetCardIdOfIndex(item)));
            for (int player = 0; player < NumPlayers(); ++player)
                if (const AIZareSheetFlag flag = GetFlagByIndex(item, player); DebugGui::Button(FlagCell(flag)))
                    SetFlagByIndex(item, player, NextFlag(flag));
            DebugGui::Button(fmt::format("[{:>3}]", m_ItemUtility[item]));
        });
    }
    DebugGui::Label(kRule);
}

void AIZareSheet::OnGUICardSets(std::string_view name, std::span<const PossibleCardSet> cardSets) const {
    std::string text = fmt::format("{}:\n{}", name, cardSets.empty() ? "NONE\n" : "");
    for (const PossibleCardSet& set : cardSets) {
        // This is the owner's column, as in the table headings, not a player id.
        text += fmt::format("[{}]", set.CardOwnerPlayerIndex);
        for (const int cardId : set.CardIds)
            text += " " + CardCell(cardId);
        text += '\n';
    }
    DebugGui::Label(text.append(kRule));
}

} // namespace KVB::Dravik::AI
