#include "ai/Config.h"
#include "engine/core/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "harness/ChildProcess.h"
#include "harness/Match.h"
#include "harness/Touch.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/SavedMatch.h"
#include "support/Stage.h"

#include <csignal>
#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using Harness::ChildProcess;

/// The real program, which the computer plays on every seat, as it saves turn after turn.
class Chance : public testing::Test {
protected:
    ~Chance() override { Prefs() = PreferenceStore(); }

    /// A program that plays from its first frame to its last exactly as any other given the same seed.
    static ChildProcess Play(const std::filesystem::path& folder, int seed) {
        std::filesystem::create_directories(folder);
        return ChildProcess(
            {Harness::Program("dravik"), "PureAI", "--headless", "--data-dir", folder, "--seed", std::to_string(seed)});
    }

    /// The saved matches that the program writes into its folder, in turn, until one of them `isLast`.
    static std::vector<SavedMatch> Saves(const ChildProcess& program, const std::filesystem::path& folder,
                                         const std::function<bool(const SavedMatch&)>& isLast) {
        // The program runs in slices of a millisecond, too short for two turns, and the file is read between them, so
        // that no save is missed however busy the machine is.
        std::vector<std::string> texts{""};
        for (const auto end = std::chrono::steady_clock::now() + 5min;;) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("The program saves no more.");
            kill(program.Id(), SIGCONT);
            std::this_thread::sleep_for(1ms);
            kill(program.Id(), SIGSTOP);
            std::string text = ReadWholeFile(folder / "preferences.json").value_or("");
            if (text == texts.back())
                continue;
            texts.push_back(std::move(text));
            if (texts.size() % 16 == 0)
                if (const std::optional<SavedMatch> save = Parse(texts.back()); save && isLast(*save))
                    break;
        }
        kill(program.Id(), SIGCONT);
        std::vector<SavedMatch> saves;
        for (const std::string& text : texts)
            if (std::optional<SavedMatch> save = Parse(text))
                if (saves.empty() || !(*save == saves.back()))
                    saves.push_back(std::move(*save));
        return saves;
    }

    /// The saved match of a store's text, if it holds one.
    static std::optional<SavedMatch> Parse(const std::string& text) {
        // Afresh each time, so that a text that is cut short finds no good copy of an earlier one.
        const std::filesystem::path scratch = Paths::Data() / "parsed";
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        ReplaceFile(scratch / "preferences.json", text, Sync::Skip);
        Prefs() = PreferenceStore(scratch);
        if (Prefs().GetInt(SaveManager::kGameInProgress) != 1)
            return std::nullopt;
        try {
            return SavedMatch::Read();
        } catch (const SavedMatch::Damaged&) {
            return std::nullopt;
        }
    }

    static int Turn(const SavedMatch& save) { return std::get<int>(save.gameData.at("Turn")); }
};

/// What a roll and a suggestion leave behind them: where each pawn stands, the dice, the rooms of the suggestions, and
/// what each player has learned from the answers.
void ExpectSamePlay(const SavedMatch& continued, const SavedMatch& uninterrupted) {
    for (const auto& [key, value] : uninterrupted.gameData) {
        if (key != "Turn" && key != "PlayTime") {
            EXPECT_EQ(continued.gameData.at(key), value) << key;
        }
    }
    EXPECT_TRUE(continued.zareSheet == uninterrupted.zareSheet);
    EXPECT_TRUE(continued.aiMatrices == uninterrupted.aiMatrices);
    EXPECT_TRUE(continued.aiPossibleSets == uninterrupted.aiPossibleSets);
    EXPECT_TRUE(continued.chance == uninterrupted.chance);
}

TEST_F(Chance, AKilledTurnIsContinuedWithTheRollsAndChoicesOfTheUninterruptedOne) {
    // Another run with the same seed plays on where one is killed in the middle of a turn. Where that turn ends the
    // match, or the kill came before the save of its start reached the disk, the next seed has a go.
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        const std::filesystem::path killedFolder = Paths::Data() / fmt::format("killed{}", seed);
        {
            ChildProcess killed = Play(killedFolder, seed);
            Saves(killed, killedFolder, [](const SavedMatch& save) { return Turn(save) >= 4; });
            std::this_thread::sleep_for(std::chrono::microseconds(Random().Range(0, 20'000)));
            killed.Kill();
        }
        Prefs() = PreferenceStore(killedFolder);
        const SavedMatch left = SavedMatch::Read();
        const auto isOtherDeal = [&](const SavedMatch& save) {
            return save.gameData.at("MurderCards") != left.gameData.at("MurderCards");
        };
        const std::vector<SavedMatch> uninterrupted = [&] {
            const ChildProcess whole = Play(Paths::Data() / fmt::format("whole{}", seed), seed);
            return Saves(whole, Paths::Data() / fmt::format("whole{}", seed),
                         [&](const SavedMatch& save) { return Turn(save) > Turn(left) + 1 || isOtherDeal(save); });
        }();
        const auto same = std::ranges::find(uninterrupted, left);
        if (same == uninterrupted.end() || same + 1 == uninterrupted.end() || isOtherDeal(same[1]) ||
            Turn(same[1]) != Turn(left) + 1)
            continue;

        // The continued turn ends in the save of the next turn's start.
        Harness::Boot();
        Prefs() = PreferenceStore(killedFolder);
        std::vector<SavedMatch> continued;
        {
            const Owner listener;
            Bus().RegisterListener("OnStartNextTurn", {&listener, [&] { continued.push_back(SavedMatch::Read()); }});
            Harness::ContinueMatch();
            AI::Config::IsPureAI = true;
            Harness::RunUntil([&] { return continued.size() == 2; }, "the end of the continued turn");
        }
        Harness::LeaveMatch();

        SCOPED_TRACE(fmt::format("turn {}", Turn(left)));
        ExpectSamePlay(continued.front(), left);
        ExpectSamePlay(continued.back(), same[1]);
        return;
    }
    FAIL() << "No run was killed in a turn that the other saved, and that did not end its match.";
}

TEST_F(Chance, ASaveFromBeforeItWasKeptStillContinuesAndOneWhoseChanceDoesNotFitIsRefused) {
    const std::filesystem::path folder = Paths::Data() / "older";
    {
        ChildProcess game = Play(folder, 1);
        Saves(game, folder, [](const SavedMatch& save) { return Turn(save) >= 2; });
    }
    Harness::Boot();
    Prefs() = PreferenceStore(folder);
    const SavedMatch kept = SavedMatch::Read();

    using Damage = void (*)(std::map<int, SeatChance>&);
    const Damage damages[] = {
        [](std::map<int, SeatChance>& seats) { seats.begin()->second.drawDeck.push_back(0); },
        [](std::map<int, SeatChance>& seats) { seats.begin()->second.discardPile.push_back(36); },
        [](std::map<int, SeatChance>& seats) { seats.begin()->second.diceStream = "12345"; },
        [](std::map<int, SeatChance>& seats) { seats.begin()->second.choiceStream = ""; },
        [](std::map<int, SeatChance>& seats) { seats.erase(seats.begin()); },
        [](std::map<int, SeatChance>& seats) { seats[99] = seats.begin()->second; },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(&damage - damages);
        SavedMatch damaged = kept;
        damage(*damaged.chance);
        damaged.Write();
        EXPECT_THROW(SavedMatch::Read(), SavedMatch::Damaged);
    }

    // A save from before chance was kept.
    SavedMatch older = kept;
    older.chance.reset();
    older.Write();
    Prefs().SetInt(SaveManager::kGameInProgress, 1);
    Harness::ContinueMatch();
    Harness::RunUntil([&] { return GameDatabase().GetAsInt("Turn") > Turn(kept) + 1; }, "a turn of the older save");
    EXPECT_TRUE(SavedMatch::Read().chance.has_value()) << "in the saves of play from then on";
    Harness::LeaveMatch();
}

} // namespace
} // namespace KVB::Dravik
