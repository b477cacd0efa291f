/*
 * Reports events as ids whose parts are joined by colons, with a number beside the id where one is
 * needed. The constructor stamps the application version on the builds and listens for the social
 * login, which supplies the social id. After that each Send method builds an id with Id and passes
 * it straight to Add, keeping no state.
 */
#include "online/analytics/GameAnalyticsAnalytics.h"

#include "game/GameSettings.h"
#include "online/social/FacebookController.h"
#include "services/Reports.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

using Services::DesignEvents::Add;

namespace {

// Turns one part of an id into text. Bools have their own branch because fmt would write them in
// lower case, "true" instead of "True".
template <class T>
std::string Piece(const T& value) {
    if constexpr (Enum<T>)
        return std::string(EnumName(value));
    else if constexpr (std::same_as<T, bool>)
        return value ? "True" : "False";
    else
        return fmt::to_string(value);
}

// Puts a colon before every part but the first: Id(Event::DailyRewardClaimed, 3) gives
// "DailyRewardClaimed:3", and a single part stays as it is.
std::string Id(const auto& first, const auto&... more) {
    return (Piece(first) + ... + (":" + Piece(more)));
}

} // namespace

GameAnalyticsAnalytics::GameAnalyticsAnalytics() {
    std::ranges::fill(Services::DesignEvents::Builds(), Services::kApplicationVersion);
    Bus().RegisterListener("FBConnected", {this, &GameAnalyticsAnalytics::OnFacebookConnected});
}

void GameAnalyticsAnalytics::OnFacebookConnected() {
    // The message alone is not enough: the controller must exist and be logged in before its id is
    // read.
    if (const Ref<FacebookController> social = MainController::Facebook(); social && social->IsLoggedIn())
        Services::DesignEvents::SetSocialId(social->FacebookID());
}

// Each difficulty has its own decimal digit, which holds while no count exceeds nine. One easy and
// two medium opponents give 1 + 20 + 0 = 21.
int GameAnalyticsAnalytics::GetAIPlayersValue(const GameSettings& settings) {
    const auto [numEasy, numMedium, numHard] = CountAITypes(settings);
    return numEasy + 10 * numMedium + 100 * numHard;
}

void GameAnalyticsAnalytics::SendUIInteractionEvent(Value value) {
    // The id starts with the parameter name Type, not with an event name as the others do.
    Add(Id(Parameter::Type, value));
}

void GameAnalyticsAnalytics::SendGameStarted(const GameSettings& settings) {
    // The local character is part of the id, and the line-up number is the value beside it.
    Add(Id(Event::GameStarted, GetCharacterAnalyticsNameByCharacterId(settings.GetLocalCharacterId())),
        GetAIPlayersValue(settings));
    // Here the players' events follow GameStarted; FacebookAnalytics sends them before it.
    for (const PlayerInfo& player : settings.GetPlayerInfoList())
        SendSelectedCharacterOfPlayer(player);
}

void GameAnalyticsAnalytics::SendEnjoyingThisApp(bool doesThePlayerEnjoy) {
    Add(Id(Event::EnjoyingThisApp, doesThePlayerEnjoy));
}

// Ends in True or False, where FacebookAnalytics reports Rate or Closed.
void GameAnalyticsAnalytics::SendYesEnjoyingThisApp(bool isDoingRateThisApp) {
    Add(Id(Event::YesEnjoyingThisApp, isDoingRateThisApp));
}

void GameAnalyticsAnalytics::SendNotEnjoyingThisApp(const std::string& reason) {
    Add(Id(Event::NotEnjoyingThisApp, reason));
}

void GameAnalyticsAnalytics::SendWrongAccusation(int numCorrectCards) {
    // The count is passed as the value, so the id is the same for every wrong accusation.
    Add(Id(Event::WrongAccusation), numCorrectCards);
}

void GameAnalyticsAnalytics::SendSelectedCharacterOfPlayer(const PlayerInfo& player) {
    // The character comes before the player type; swapping them would change the id's hierarchy.
    Add(Id(Event::SelectedCharacter, GetCharacterAnalyticsNameByCharacterId(player.PawnId),
           GetPlayerTypeAnalyticsId(player)));
}

void GameAnalyticsAnalytics::SendSuggestionInRoomEvent(int roomCardId) {
    // Without a known room there is no id to build, so no event is added.
    if (const auto room = RoomAnalyticsId(roomCardId))
        Add(Id(Event::SuggestionInRoom, *room));
}

void GameAnalyticsAnalytics::SendBoardPlayedEvent(const std::string& boardId) {
    if (const auto board = BoardName(boardId))
        Add(Id(Event::BoardPlayed, *board));
}

void GameAnalyticsAnalytics::SendZareSheetNotationEntered(Value notation) {
    Add(Id(Event::ZareSheetNotationEntered, notation));
}

void GameAnalyticsAnalytics::SendZareSheetNotationEntered(int subscript) {
    // The subscript becomes the last part of the id, in the place where the other overload puts
    // the notation's name.
    Add(Id(Event::ZareSheetNotationEntered, subscript));
}

void GameAnalyticsAnalytics::SendDailyRewardClaimed(int day) {
    Add(Id(Event::DailyRewardClaimed, day));
}

void GameAnalyticsAnalytics::SendPushNotificationResponse(bool bResponse) {
    Add(Id(Event::PushNotificationResponse, bResponse));
}

void GameAnalyticsAnalytics::SendHintCardUsed(const std::string& name) {
    Add(Id(Event::HintCardUsed, name));
}

void GameAnalyticsAnalytics::SendHintCardCancelled(const std::string& name) {
    Add(Id(Event::HintCardCancelled, name));
}

void GameAnalyticsAnalytics::SendCrossPromoOpened(const std::string& product) {
    Add(Id(Event::CrossPromoOpened, product));
}

void GameAnalyticsAnalytics::SendFTUEShown(const std::string& lessonName) {
    Add(Id(Event::FTUELessonShown, lessonName));
}

void GameAnalyticsAnalytics::SendActionPhaseTime(Parameter actionPhase, int time) {
    // Three parts: event, phase and time bracket. The bracket keeps the number of different ids
    // small compared with raw times.
    Add(Id(Event::ActionPhaseTimer, actionPhase, ActionTimerPhaseBracket(time)));
}

} // namespace KVB::Dravik
