/*
 * Turns game happenings into named events with parameter tables. Simple events go through Report,
 * which wraps one parameter; richer ones build a table with the Add helpers. Both ways end in
 * LogEvent, which writes to the crash log and then to the social client. Event, parameter and many
 * value names are taken from the enumerators themselves.
 */
#include "online/analytics/FacebookAnalytics.h"

#include "game/GameSettings.h"
#include "services/Reports.h"
#include "services/SocialClient.h"
#include "shell/GameDatabase.h"

namespace KVB::Dravik {
namespace {

using Parameter = PlatformAnalytics::Parameter;

// The enumerator's spelling is what gets reported, so renaming one changes the reported name.
std::string NameOf(Enum auto member) {
    return std::string(EnumName(member));
}

Services::Values::value_type Entry(Parameter parameter, Services::Value value) {
    return {NameOf(parameter), std::move(value)};
}

// For events with a single parameter and no value to sum.
void Report(PlatformAnalytics::Event event, Parameter parameter, Services::Value value) {
    FacebookAnalytics::LogEvent(event, {}, {Entry(parameter, std::move(value))});
}

// Appends four entries: one easy and two hard opponents give 1, 0, 2 and a total of 3.
void AddAICounts(Services::Values& table, const GameSettings& settings) {
    const PlatformAnalytics::AICounts counts = PlatformAnalytics::CountAITypes(settings);
    table.insert(table.end(),
                 {Entry(Parameter::NumEasyAI, counts.numEasy), Entry(Parameter::NumMediumAI, counts.numMedium),
                  Entry(Parameter::NumHardAI, counts.numHard), Entry(Parameter::NumAIPlayers, counts.Sum())});
}

// Appends the weighted sum of the opponents' levels and its average over the number of players.
void AddAILevels(Services::Values& table, const GameSettings& settings) {
    table.push_back(Entry(Parameter::TotalAILevel, PlatformAnalytics::GetTotalAILevel(settings)));
    table.push_back(Entry(Parameter::AverageAILevel, PlatformAnalytics::GetAverageAILevel(settings)));
}

} // namespace

// The crash log gets the event even when the social client is not initialised. In that case the
// event goes no further: nothing here keeps it for later.
void FacebookAnalytics::LogEvent(Event logEvent, std::optional<double> valueToSum, const Services::Values& parameters) {
    Services::CrashReporter::Log(fmt::format("{} {}", EnumName(logEvent), Services::ToJson(parameters)));
    if (Services::SocialClient& social = Services::SocialClient::Instance(); social.IsInitialised())
        social.LogAppEvent(NameOf(logEvent), valueToSum, parameters);
}

void FacebookAnalytics::SendUIInteractionEvent(Value value) {
    Report(Event::UIInteraction, Parameter::Type, NameOf(value));
}

void FacebookAnalytics::SendGameStarted(const GameSettings& settings) {
    Services::Values table{
        Entry(Parameter::MainPlayer, GetCharacterAnalyticsNameByCharacterId(settings.GetLocalCharacterId()))};
    AddAICounts(table, settings);
    AddAILevels(table, settings);
    // Each player's SelectedCharacter event goes out before GameStarted, since the table is logged
    // last.
    for (const PlayerInfo& player : settings.GetPlayerInfoList())
        SendSelectedCharacterOfPlayer(player);
    LogEvent(Event::GameStarted, {}, table);
}

void FacebookAnalytics::SendEnjoyingThisApp(bool doesThePlayerEnjoy) {
    Report(Event::EnjoyingThisApp, Parameter::Result, NameOf(doesThePlayerEnjoy ? Value::Yes : Value::No));
}

// False is reported as Closed, not as No.
void FacebookAnalytics::SendYesEnjoyingThisApp(bool isDoingRateThisApp) {
    Report(Event::YesEnjoyingThisApp, Parameter::Result, NameOf(isDoingRateThisApp ? Value::Rate : Value::Closed));
}

void FacebookAnalytics::SendNotEnjoyingThisApp(const std::string& reason) {
    Report(Event::NotEnjoyingThisApp, Parameter::Result, reason);
}

// Gathers counters from the database, the envelope's cards, the result and the opponents' levels
// into one GameEndBucket event. A failed local player causes a second event, WrongAccusation.
void FacebookAnalytics::SendGameEndedEvent(const GameSettings& settings, const GameDatabase& db, bool isLocalPlayer,
                                           bool localPlayerSuccess, std::span<const bool> correct) {
    Services::Values table{Entry(Parameter::NumPlayerBlocked, db.GetAsInt("NumPlayerBlocked")),
                           Entry(Parameter::NumTurns, db.GetAsInt("Turn"))};
    AddGuiltyEnvelopeCards(table, db);
    table.push_back(Entry(Parameter::Result, NameOf(localPlayerSuccess ? Value::Success : Value::Failure)));
    AddAILevels(table, settings);
    table.push_back(Entry(Parameter::NumAIPlayers, CountAITypes(settings).Sum()));
    // The time is sent as a bucket bound, not as the exact duration.
    table.push_back(Entry(Parameter::PlayTime, GetPlayTimeInBucket(db.GetAsFloat("PlayTime"))));
    LogEvent(Event::GameEndBucket, {}, table);
    // Counts the true entries: {true, false, true} reports 2 correct cards. A win, or an end that
    // is not the local player's, sends no such event.
    if (isLocalPlayer && !localPlayerSuccess)
        SendWrongAccusation(static_cast<int>(std::ranges::count(correct, true)));
}

void FacebookAnalytics::SendPlayerRatingEvent(int score, int rank, const GameSettings& settings,
                                              const GameDatabase& db) {
    Services::Values table{Entry(Parameter::DetectiveScore, score), Entry(Parameter::DetectiveRank, rank),
                           Entry(Parameter::NumTurns, db.GetAsInt("Turn"))};
    // Adds the count for each difficulty, whereas the game-end event carries just the total number
    // of opponents.
    AddAICounts(table, settings);
    table.push_back(Entry(Parameter::PlayTime, GetPlayTimeInBucket(db.GetAsFloat("PlayTime"))));
    LogEvent(Event::DetectiveRankBucket, {}, table);
}

void FacebookAnalytics::SendWrongAccusation(int numCorrectCards) {
    // The count travels as the value to sum, with an empty parameter table.
    LogEvent(Event::WrongAccusation, numCorrectCards, {});
}

// SendGameStarted calls this once per player, human or not; PlayerType tells them apart.
void FacebookAnalytics::SendSelectedCharacterOfPlayer(const PlayerInfo& player) {
    LogEvent(Event::SelectedCharacter, {},
             {Entry(Parameter::PlayerType, GetPlayerTypeAnalyticsId(player)),
              Entry(Parameter::Character, GetCharacterAnalyticsNameByCharacterId(player.PawnId))});
}

// A card that resolves to no room reports nothing, rather than an event with a placeholder.
void FacebookAnalytics::SendSuggestionInRoomEvent(int roomCardId) {
    if (const auto room = RoomAnalyticsId(roomCardId))
        Report(Event::SuggestionInRoom, Parameter::Room, *room);
}

// An unknown board id is dropped in the same way.
void FacebookAnalytics::SendBoardPlayedEvent(const std::string& boardId) {
    if (const auto board = BoardName(boardId))
        Report(Event::BoardPlayed, Parameter::BoardName, *board);
}

void FacebookAnalytics::SendZareSheetNotationEntered(Value notation) {
    Report(Event::ZareSheetNotationEntered, Parameter::Symbol, NameOf(notation));
}

// Shares its event and parameter with the overload above, so one Symbol column holds both
// enumerator names and numbers such as "3".
void FacebookAnalytics::SendZareSheetNotationEntered(int subscript) {
    Report(Event::ZareSheetNotationEntered, Parameter::Symbol, std::to_string(subscript));
}

// The day is sent as text, because Symbol carries text in the other events too.
void FacebookAnalytics::SendDailyRewardClaimed(int day) {
    Report(Event::DailyRewardClaimed, Parameter::Symbol, std::to_string(day));
}

void FacebookAnalytics::SendPushNotificationResponse(bool bResponse) {
    Report(Event::PushNotificationResponse, Parameter::Symbol, bResponse ? "True" : "False");
}

void FacebookAnalytics::SendHintCardUsed(const std::string& name) {
    Report(Event::HintCardUsed, Parameter::Symbol, name);
}

void FacebookAnalytics::SendHintCardCancelled(const std::string& name) {
    Report(Event::HintCardCancelled, Parameter::Symbol, name);
}

void FacebookAnalytics::SendCrossPromoOpened(const std::string& product) {
    Report(Event::CrossPromoOpened, Parameter::Symbol, product);
}

void FacebookAnalytics::SendFTUEShown(const std::string& lessonName) {
    Report(Event::FTUELessonShown, Parameter::LessonName, lessonName);
}

// The phase itself is the parameter's key and the bracket is its value, so each phase gets its own
// column under one event.
void FacebookAnalytics::SendActionPhaseTime(Parameter actionPhase, int time) {
    Report(Event::ActionPhaseTimer, actionPhase, ActionTimerPhaseBracket(time));
}

} // namespace KVB::Dravik
