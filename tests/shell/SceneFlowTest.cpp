/*
 * Drives the root object through its scene changes and checks which scenes are loaded, in what
 * order, and that the cover hides each change. One fixture swaps the game's content for empty
 * scenes and a small theme, and records scene lists and bus events in one shared history. A second
 * fixture adds a stored match, to test continuing, refusing damaged entries and older formats.
 * Stored preferences are written before the boot wherever the boot has to find them.
 */
#include "board/characters/CharacterController.h"
#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/debug/Console.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localisation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/GameSettings.h"
#include "kit/storage/Base64.h"
#include "kit/storage/Nrbf.h"
#include "kit/storage/SecureStorage.h"
#include "shell/GameDatabase.h"
#include "shell/PreferencesController.h"
#include "shell/SaveManager.h"
#include "support/SampleMatch.h"
#include "support/ShellStage.h"

namespace {

using namespace Stage;
using namespace KVB;
using namespace KVB::Dravik;
using testing::ElementsAre;

/// The real root object among empty scenes.
class Flow : public testing::Test, public Owner {
protected:
    Flow() {
        UseScratchContent();
        for (const char* name : {"Door", "Hall", "Board", "GameScene"})
            AddScene(name);
        theme->m_AddAllIntroScenes = {"Door", "Hall"};
        theme->m_AddAllCoreScenes = {"Board"};
        // "NeverLoaded" is not among the scenes added above, so removing the door scenes has to
        // cope with a name that is not loaded.
        theme->m_RemoveOnceThroughDoors = {"Door", "NeverLoaded"};
    }

    /// Steps until a scene is on show, noting each set of loaded scenes. They may change behind the cover only.
    void RunTo(std::string_view scene) {
        std::vector<std::string> loaded = Scenes::Names();
        // Drops events noted before this point, including any raised while SwitchScene itself was
        // running.
        history.clear();
        EXPECT_TRUE(RunUntil([&] {
            // The exchange stores the current list and returns the previous one, so the comparison
            // is true once per change. Loading Hall after Door, for instance, adds the entry "Door
            // Hall".
            if (std::exchange(loaded, Scenes::Names()) != Scenes::Names()) {
                history.push_back(fmt::to_string(fmt::join(loaded, " ")));
                EXPECT_EQ(CoverOpacity(), 1) << history.back();
            }
            return MainController::IsShowing(scene);
        }));
        EXPECT_EQ(CoverOpacity(), 0);
    }

    static float CoverOpacity() { return At("Interface/Canvas/Cover").Get<Image>()->color.a; }

    void NoteEvent(const char* name) {
        // Events land in the same list as the scene changes, which lets a test check their order
        // relative to each other.
        Bus().RegisterListener(name, {this, [this, name] { history.push_back(name); }});
    }

    std::shared_ptr<DravikBoardThemeMetaData> theme = std::make_shared<DravikBoardThemeMetaData>();
    std::vector<std::string> history;
};

TEST(Start, GoesFromTheLogoToTheFrontEnd) {
    Scenes::Load("QuillburnLogoScene");
    ASSERT_TRUE(RunUntil([] { return MainController::IsShowing("FrontEndScene"); }, 5));
    EXPECT_THAT(Scenes::Names(), ElementsAre("FrontEndScene"));
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST(Start, HoldsTheFrontEndBackUntilTheCharactersAreLoaded) {
    Scenes::Load("QuillburnLogoScene");
    // Stops as soon as the controller exists, so that it can be disabled before it has finished
    // loading.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scenes::FindFirst<CharacterController>()); }, 5));
    const Ref<CharacterController> characters = Scenes::FindFirst<CharacterController>();
    characters->SetEnabled(false);
    // Expected to run into its limit: with the controller disabled, the front end must not even be
    // loaded, let alone shown.
    EXPECT_FALSE(RunUntil([] { return Scenes::IsLoaded("FrontEndScene"); }, 5));

    characters->SetEnabled(true);
    EXPECT_TRUE(RunUntil([] { return MainController::IsShowing("FrontEndScene"); }, 5));
}

TEST_F(Flow, GoesIntoAMatchAndBackAndInAgain) {
    BootToFrontEnd();
    NoteEvent("StartGameButtonPressed");
    NoteEvent("MainMenuLoading");
    // The second round expects the same history as the first, so anything left over from the first
    // match would show.
    for (int round = 0; round < 2; ++round) {
        MainController::SwitchScene(theme);
        RunTo("GameScene");
        EXPECT_THAT(history, ElementsAre("Door", "Door Hall", "Door Hall Board", "StartGameButtonPressed",
                                         "Door Hall Board GameScene"));
        MainController::UnloadThroughDoorScenes();
        // Lets Door go before RunTo takes its starting list. The way back then begins from Hall,
        // Board and GameScene, and its first entry is "Hall Board".
        Step(2);

        MainController::SwitchScene("FrontEndScene");
        RunTo("FrontEndScene");
        EXPECT_THAT(history, ElementsAre("Hall Board", "Hall", "MainMenuLoading", "FrontEndScene"));
    }
    // Asking for the scene already on show must leave it showing, so this is checked without a
    // step in between.
    MainController::SwitchScene("FrontEndScene");
    EXPECT_TRUE(MainController::IsShowing("FrontEndScene"));
}

TEST_F(Flow, KeepsTheCoverUpForAnObjectThatIsStillLoading) {
    BootToFrontEnd();
    MainController::SwitchScene(theme);
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("GameScene"); }));
    // Has to be registered while the cover is still up, right after GameScene has loaded. From
    // then on the cover waits for the matching MarkGameObjectLoaded, however long the game runs.
    MainController::WaitForGameObjectLoaded(At("Main"));
    Stage::Run(5);
    EXPECT_EQ(CoverOpacity(), 1);
    MainController::MarkGameObjectLoaded(At("Main"));
    RunTo("GameScene");
}

TEST_F(Flow, TurnsBackAtWhicheverMomentOfALoadItIsAskedTo) {
    BootToFrontEnd();
    // Each pass turns back one frame later, from 0 to 11 frames after Door is loaded, so the
    // request falls at different stages of the load.
    for (int frames = 0; frames < 12; ++frames) {
        MainController::SwitchScene(theme);
        ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Door"); }));
        Step(frames);
        MainController::SwitchScene("FrontEndScene");
        RunTo("FrontEndScene");
        EXPECT_THAT(Scenes::Names(), ElementsAre("FrontEndScene")) << frames;
    }
}

TEST_F(Flow, TheRootKnowsASmallDeviceAndItsConsoleCommands) {
    // 601 and 600 lie on either side of the limit: 600 already counts as low memory.
    Device().memoryMegabytes = 601;
    BootToFrontEnd();
    EXPECT_FALSE(MainController::Instance()->IsLowMemoryDevice());
    Device().memoryMegabytes = 600;
    // The boot has already judged the memory, so the root must be told to look again after the
    // value changes.
    MainController::Instance()->SetUpMemoryDeviceSetting();
    EXPECT_TRUE(MainController::Instance()->IsLowMemoryDevice());
    // The replies show the day held to a range: 9 comes back as 6 and -5 as -2.
    EXPECT_EQ(Console::Execute("OverWriteDailyRewardsDay 9"), "6");
    EXPECT_EQ(Console::Execute("OverWriteDailyRewardsDay -5"), "-2");
}

class Continuing : public Flow {
protected:
    static void Store(const SavedMatch& match) {
        // The match entries alone do not make a full save here. The character cards, 6 down to 1
        // for indexes 0 to 5, and the progress flag are stored beside them.
        match.Write();
        for (int index = 0; index < 6; ++index)
            Prefs().SetInt(fmt::format("CharacterCard{}", index), 6 - index);
        Prefs().SetInt("GameInProgress", 1);
    }

    static SaveManager& Saves() { return *MainController::SaveManager(); }
};

TEST_F(Continuing, SkipsTheIntroAndRestoresTheMatchWithoutNotices) {
    const SavedMatch match = SampleMatch();
    Store(match);
    BootToFrontEnd();
    ASSERT_TRUE(Saves().DoesSaveExist());
    Saves().SetLoadingFromSave(true);
    MainController::SwitchScene(theme);
    RunTo("GameScene");
    // Neither Door nor Hall appears: a continued match loads the core scene and then the game
    // scene.
    EXPECT_THAT(history, ElementsAre("Board", "Board GameScene"));

    GameDatabase store;
    store.SetInt("NotSaved", 1);
    // Fails the test if restoring "Turn" notifies its listeners, since a restore has to be silent.
    store.Get("Turn").OnValueChanged().Add({this, [] { ADD_FAILURE() << "notified"; }});
    ASSERT_TRUE(Saves().LoadPreferences());
    for (const auto& [key, value] : match.gameData)
        EXPECT_EQ(store.Get(key).AsObject(), value) << key;
    // Loading puts the saved keys in place without clearing others that are already there.
    EXPECT_EQ(store.GetAsInt("NotSaved"), 1);
    EXPECT_EQ(MainController::GameSettings().GetPlayerInfoList(), match.players);
    EXPECT_EQ(MainController::GameSettings().GetPawnInfoList(), match.pawns);
    EXPECT_EQ(Saves().GetPlayerZareSheetInfoPanel(), match.rowMarks);
    EXPECT_EQ(Saves().GetAIMatrixData(2), match.aiMatrices.at(2));
    EXPECT_EQ(Saves().GetAIPossibleSets(2), match.aiPossibleSets.at(2));
    // For player 1 the answer is nullopt, not an empty matrix.
    EXPECT_EQ(Saves().GetAIMatrixData(1), std::nullopt);
}

TEST_F(Continuing, RefusesEntriesThatAreMissingOrDisagree) {
    const SavedMatch whole = SampleMatch();
    for (const char* entry :
         {"GameDatabaseDictionary", "BoardLayoutSaveId", "PlayerZareSheetData", "PlayerZareInfoPanel", "PlayerInfoSave",
          "PawnInfoSave", "AIZareSheetData", "AIPossibleSets"}) {
        // Restores the entry deleted in the previous pass, so exactly one is missing each time.
        // The read that follows proves the save is sound before the deletion.
        Store(whole);
        ASSERT_EQ(SavedMatch::Read(), whole);
        // Entries are stored under encrypted names, so the plain name would delete nothing.
        Prefs().DeleteKey(Utils::SecureStorage::Encrypt(entry));
        EXPECT_THROW(SavedMatch::Read(), SavedMatch::Damaged) << entry;
    }

    using Damage = void (*)(SavedMatch&);
    // Each change leaves the entries readable but makes one value clash with the rest. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    const Damage damages[] = {
        [](SavedMatch& match) { match.players.pop_back(); },
        [](SavedMatch& match) { match.players[1].PawnId = 4; },
        [](SavedMatch& match) { match.players[1].Subtype = 8; },
        [](SavedMatch& match) { match.gameData["CharacterOfPlayer2"] = 5; },
        [](SavedMatch& match) { match.pawns[0].spawnPointId = 6; },
        [](SavedMatch& match) { match.gameData["PlayerSequenceIndex"] = 3; },
        [](SavedMatch& match) {
            // Player 2 has two turns in this order, so it no longer names each player once.
            match.gameData["PlayerSequence"] = std::vector{1, 2, 2};
        },
        [](SavedMatch& match) {
            match.gameData["MurderCards"] = std::vector{2001, 1002, 3101};
        },
        [](SavedMatch& match) { std::get<std::vector<int>>(match.gameData["PlayerHand3"]).pop_back(); },
        [](SavedMatch& match) { match.gameData["CharacterLocation4"] = "here"; },
        [](SavedMatch& match) { match.aiMatrices.erase(3); },
        [](SavedMatch& match) { match.aiMatrices[2] = AI::AIMatrix(21, 5); },
        [](SavedMatch& match) { match.aiPossibleSets[2][0].CardIds[0] = 1019; },
        [](SavedMatch& match) { match.zareSheet.m_MapCardToIndex[1001] = 21; },
        [](SavedMatch& match) {
            // Both players keep a column, but the two are exchanged, so checking only that the
            // indexes are distinct would not notice.
            std::swap(match.zareSheet.m_MapPlayerToIndex[2], match.zareSheet.m_MapPlayerToIndex[3]);
        },
        [](SavedMatch& match) { match.rowMarks[3201] = AccusationMarkType::Circled; },
    };
    for (const Damage& damage : damages) {
        SavedMatch match = whole;
        damage(match);
        Store(match);
        // The loop variable is a reference into the array, so the subtraction gives the index of
        // the failing case. With a copy it would be meaningless.
        EXPECT_THROW(SavedMatch::Read(), SavedMatch::Damaged) << &damage - damages;
    }
}

TEST_F(Continuing, ADamagedSaveEndsInAMessageAndTheMenuWithOtherPreferencesKept) {
    Store(SampleMatch());
    // The entry is still present under its proper name, but its content cannot be read. This is a
    // different case from a missing entry.
    Prefs().SetString(Utils::SecureStorage::Encrypt("PawnInfoSave"), "scrawl");
    Prefs().SetInt("WinCount", 4);
    BootToFrontEnd();
    Saves().SetLoadingFromSave(true);
    MainController::SwitchScene(theme);
    RunTo("FrontEndScene");

    // The save is judged before any scene changes, so the front end stays loaded throughout.
    EXPECT_THAT(history, testing::IsEmpty()) << "no scene of the match was loaded";
    EXPECT_TRUE(At("Generic").IsActive());
    EXPECT_EQ(At("Generic/Panel/Message").Get<Text>()->GetText(), Localisation::Translate("InfoPopUp/SaveDamaged"));
    EXPECT_FALSE(Saves().DoesSaveExist());
    EXPECT_FALSE(Saves().IsLoadingFromSave());
    EXPECT_FALSE(Saves().LoadPreferences());
    // Nothing of the damaged match may linger in the settings, not even the players, whose own
    // entry was intact.
    EXPECT_EQ(MainController::GameSettings().GetNumberOfPlayers(), 0);
    EXPECT_EQ(Prefs().GetInt("WinCount"), 4);
}

TEST_F(Continuing, IsNotOfferedForAnOlderFormatWhoseLineUpIsMigrated) {
    Store(SampleMatch());
    // Set after Store, so that nothing written there can replace it, and before the boot, which
    // does the migrating.
    Prefs().SetInt("SaveVersionNumber", 2);
    Prefs().SetString("UIAIPreviousGame",
                      Utils::ToBase64(Nrbf::Serialize(std::map<int, PlayerType>{{3, PlayerType::AI_HARD}})));
    BootToFrontEnd();
    EXPECT_FALSE(Saves().DoesSaveExist());
    // HUMAN is the fallback handed in, so getting AI_HARD for player 3 shows that the old line-up
    // was really carried over. The old key is then gone.
    EXPECT_EQ(Saves().GetAITypeFromPreviousGame(3, PlayerType::HUMAN), PlayerType::AI_HARD);
    EXPECT_FALSE(Prefs().HasKey("UIAIPreviousGame"));
}

} // namespace
