/*
 * Defines the interface through which the game reports what happens in it to an analytics back
 * end, with shared helpers that turn game state into reportable figures and names. Reports go
 * through the pure virtual Send methods, so a back end can be instantiated only once it implements
 * them all. The static helpers need no instance: the public ones give brackets, names and AI
 * figures, while the protected ones, for the envelope, rooms and boards, are open to derived back
 * ends alone. The class holds no data and imposes no order of calls.
 */
#pragma once

#include "kit/Kit.h"
#include "services/Record.h"

namespace KVB::Dravik {

// Forward declarations are enough here, because these types appear only behind references and
// shared pointers. Code that looks inside one of them must include its full definition.
class CharacterMetaData;
class DravikRoomMetaData;
class GameDatabase;
class GameSettings;
class WeaponMetaData;
struct PlayerInfo;

/// An analytics back end, and the vocabulary that all of them share. The names of the members of the enumerations are
/// what gets recorded, so their spelling must stay as it is.
class PlatformAnalytics {
public:
    enum class Event {
        GameStarted,
        SelectedCharacter,
        UIInteraction,
        SuggestionInRoom,
        ZareSheetNotationEntered,
        GameEnd,
        WrongAccusation,
        EnjoyingThisApp,
        YesEnjoyingThisApp,
        NotEnjoyingThisApp,
        DetectiveRank,
        GameEndBucket,
        DetectiveRankBucket,
        DailyRewardClaimed,
        PushNotificationResponse,
        HintCardUsed,
        HintCardCancelled,
        CrossPromoOpened,
        FTUELessonShown,
        BoardPlayed,
        ActionPhaseTimer,
    };

    // Being scoped enumerations, the three may reuse a name: DetectiveRank is both an event and a
    // parameter, and the two do not convert into each other.
    enum class Parameter {
        AverageAILevel,
        Character,
        GuilityCharacter,
        GuilityWeapon,
        GuilityRoom,
        NumAIPlayers,
        MainPlayer,
        NumEasyAI,
        NumMediumAI,
        NumHardAI,
        NumPlayerBlocked,
        NumTurns,
        PlayTime,
        PlayerType,
        Result,
        Room,
        Symbol,
        TotalAILevel,
        Type,
        Weapon,
        DetectiveScore,
        DetectiveRank,
        Reason,
        LessonName,
        BoardName,
        ActionPhaseRollingDice,
        ActionPhaseChooseARoom,
        ActionPhaseMakeASuggestion,
        ActionPhaseRevealACard,
        ActionPhaseEndTurn,
        ActionPhaseMakeAnAccusation,
    };

    // A new member counts towards the limit that the end of this header sets for this enumeration.
    enum class Value {
        HowToPlay,
        MusikMuted,
        SoundMuted,
        GameResumed,
        OwnCardsExpanded,
        OthersCardsExpanded,
        GamePaused,
        OpenedSettings,
        ZareSheetOpened,
        ZareSheetCircledItem,
        QuitOutOfGame,
        Cross,
        Tick,
        QuestionMark,
        ExclamationMark,
        Delete,
        Success,
        Failure,
        Yes,
        No,
        Rate,
        Closed,
        DoNotKnow,
        Characters,
        BoardLayout,
        NoMultiplayer,
        Stability,
        Rules,
        LeaderboardOpenPressed,
        LeaderboardGlobalTabPressed,
        LeaderboardCountryTabPressed,
        LeaderboardFriendsTabPressed,
        ConnentToFacebookPressed,
    };

    struct AICounts {
        int numEasy = 0, numMedium = 0, numHard = 0;

        int Sum() const { return numEasy + numMedium + numHard; }
    };

    // Each pointer starts out null, so a default-made value stands for an envelope in which
    // nothing has been found yet.
    struct EnvelopeEntries {
        std::shared_ptr<CharacterMetaData> character;
        std::shared_ptr<WeaponMetaData> weapon;
        std::shared_ptr<DravikRoomMetaData> room;
    };

    virtual ~PlatformAnalytics() = default;

    virtual void SendUIInteractionEvent(Value value) = 0;
    virtual void SendGameStarted(const GameSettings& settings) = 0;
    virtual void SendEnjoyingThisApp(bool doesThePlayerEnjoy) = 0;
    virtual void SendYesEnjoyingThisApp(bool isDoingRateThisApp) = 0;
    virtual void SendNotEnjoyingThisApp(const std::string& reason) = 0;
    // The span only views the caller's flags, so a back end that reports later must copy them
    // before it returns. A std::vector<bool> cannot be passed, as it has no contiguous array of
    // bool.
    virtual void SendGameEndedEvent(const GameSettings& settings, const GameDatabase& db, bool isLocalPlayer,
                                    bool localPlayerSuccess, std::span<const bool> correct) = 0;
    virtual void SendPlayerRatingEvent(int score, int rank, const GameSettings& settings, const GameDatabase& db) = 0;
    virtual void SendWrongAccusation(int numCorrectCards) = 0;
    virtual void SendSelectedCharacterOfPlayer(const PlayerInfo& player) = 0;
    virtual void SendSuggestionInRoomEvent(int roomCardId) = 0;
    virtual void SendBoardPlayedEvent(const std::string& boardId) = 0;
    // The argument's type picks the overload: Value::Tick comes here, while a plain 2 goes to the
    // subscript version, since a scoped enumeration never converts to int implicitly. A back end
    // that overrides only one of them hides the other name in its own scope.
    virtual void SendZareSheetNotationEntered(Value notation) = 0;
    virtual void SendZareSheetNotationEntered(int subscript) = 0;
    virtual void SendDailyRewardClaimed(int day) = 0;
    virtual void SendPushNotificationResponse(bool bResponse) = 0;
    virtual void SendHintCardUsed(const std::string& name) = 0;
    virtual void SendHintCardCancelled(const std::string& name) = 0;
    virtual void SendCrossPromoOpened(const std::string& product) = 0;
    virtual void SendFTUEShown(const std::string& lessonName) = 0;
    // The type admits every Parameter, so it is up to the caller to pass one of the six whose
    // names begin with ActionPhase.
    virtual void SendActionPhaseTime(Parameter actionPhase, int time) = 0;

    /// The next even number of seconds, up to a minute.
    static int ActionTimerPhaseBracket(int timeForPhase) { return std::min(timeForPhase + timeForPhase % 2, 60); }
    /// A bucket b holds the matches of under b minutes; 61 is an hour or more.
    static int GetPlayTimeInBucket(float playtime);
    static std::string GetPlayerTypeAnalyticsId(const PlayerInfo& player);
    static std::string GetCharacterAnalyticsNameByCharacterId(int characterId);
    static AICounts CountAITypes(const GameSettings& settings);
    static int GetTotalAILevel(const GameSettings& settings);
    /// Over all seats, the human's included.
    static int GetAverageAILevel(const GameSettings& settings);

protected:
    static EnvelopeEntries GetEnvelopeEntries(const GameDatabase& db);
    // Writes into the caller's parameters and returns nothing.
    static void AddGuiltyEnvelopeCards(Services::Values& parameters, const GameDatabase& db);
    /// None for a room or board that is not known.
    static std::optional<std::string> RoomAnalyticsId(int roomCardId);
    static std::optional<std::string> BoardName(const std::string& boardId);
};

} // namespace KVB::Dravik

// Value has 33 members, numbered 0 to 32, so 40 leaves a little room; raise it before the
// enumeration outgrows it. The specialisation has to be visible before anything uses the limit for
// Value, which is why it sits beside the enumeration.
template <>
inline constexpr int Engine::kEnumLimit<KVB::Dravik::PlatformAnalytics::Value> = 40;
