/*
 * Logs the player in to the backend through a state machine and carries the game's scores, events
 * and leaderboard requests as commands. OnFrame starts the step that the current state calls for,
 * and the replies and events move the state on or set a time for a retry. The path runs from the
 * device login through an optional Facebook login to the player's details, a batch of events and
 * the display name. Commands are updated every frame, whatever the login state. The static methods
 * work on the one instance that OnCreated keeps; some do nothing without it, while others need it
 * to exist.
 */
#include "online/GameSparksManager.h"

#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localisation.h"
#include "online/IAPController.h"
#include "online/push/PushNotificationController.h"
#include "online/social/FacebookController.h"
#include "services/Reports.h"
#include "shell/MainController.h"
#include "shell/Notices.h"
#include "shell/PreferencesController.h"

namespace KVB::Dravik {

using Services::Record;
using Services::Reply;
using Circle = GSRequestLeaderboardCommand::Circle;

namespace {

/// Long enough that a backend which fails at once is not asked again and again.
constexpr double kSecondsBeforeRetry = 5;
/// A prize comes once a week; messages that come more often are a backend astray.
constexpr double kSecondsBetweenPrizeReloads = 10;

Services::BackendClient& Client() {
    return Services::BackendClient::Instance();
}

// The Facebook controller may be absent, which counts as not logged in.
bool IsSocialUserLoggedIn() {
    return MainController::Facebook() && MainController::Facebook()->IsLoggedIn();
}

/// Without the signs that have a meaning in the backend's records.
std::string PlainDeviceModel() {
    // For example, "Tab 2.0 {x}:y" becomes "Tab 20 (x) y".
    std::string model = Device().model;
    std::erase(model, '.');
    std::ranges::replace(model, '{', '(');
    std::ranges::replace(model, '}', ')');
    std::ranges::replace(model, ':', ' ');
    return model;
}

std::string SystemLanguage() {
    const std::string name = Localisation::LanguageNameOfCode(Device().language);
    // Cuts off a region in brackets: "English (United Kingdom)" becomes "English". With no
    // bracket, find returns npos and substr keeps the whole name.
    return name.empty() ? "Unknown" : name.substr(0, name.find(" ("));
}

} // namespace

REGISTER_TYPE(GameSparksManager);

void GameSparksManager::OnCreated() {
    // The first instance wins. A later one removes itself before it can take over m_Instance or
    // start a second login.
    if (m_Instance) {
        SetEnabled(false);
        Self().Destroy();
        return;
    }
    m_Instance = this;
    Self().KeepAcrossScenes();
}

void GameSparksManager::OnFirstFrame() {
    Client().onAvailability.Add({this, &GameSparksManager::OnAvailability});
    Client().onScriptMessage.Add({this, &GameSparksManager::OnScriptMessage});
    Client().onUnreached.Add({this, &GameSparksManager::OnUnreached});
    // Availability may have been settled before the listener was added, so the present value goes
    // through the same handler as later changes.
    OnAvailability(Client().IsAvailable());
    // The first knock may have failed before this listened.
    if (const std::optional<Services::Transport::Unreached> failure = Client().WhyUnavailable())
        OnUnreached(*failure);
}

void GameSparksManager::OnDisabled() {
    Client().onAvailability.RemoveAll(this);
    Client().onScriptMessage.RemoveAll(this);
    Client().onUnreached.RemoveAll(this);
}

// States that start a step are left in the same frame, so the step is not started twice. The
// waiting states end through a reply or an event, and two of them also watch for a retry.
void GameSparksManager::OnFrame() {
    using enum STATE;
    switch (m_State) {
    case eNotInitialised:
        if (m_bGamesparksAvailable)
            m_State = eInitialised;
        break;
    case eInitialised: Authenticate(); break;
    case eAuthenticated: FacebookAuthentication(); break;
    case eFacebookNotLoggedIn:
    case eFacebookAuthenticated: RetrievePlayerDetails(); break;
    case ePlayerDetailsRetrieved: SendPostLoginBatch(); break;
    // Usually takes two frames: the first sends the name and clears its flag, the next finds
    // nothing pending and goes online.
    case eNamePending: SendPendingName(); break;
    case eAuthenticating:
        if (IsTimeToRetry())
            Authenticate();
        break;
    case eRetrievePlayerDetails:
        if (IsTimeToRetry())
            RetrievePlayerDetails();
        break;
    // The Facebook step ends when OnFacebookConnected is called; it has no retry timer here.
    case eFacebookAuthenticating:
    case eOnline: break;
    }
    // Picks up a reload that OnScriptMessage had to put off because the last one was too recent.
    if (m_IsPrizeReloadDue && Time::RealNow() >= m_NextPrizeReloadTime)
        ReloadForPrize();
    UpdateCommandList();
}

// m_RetryTime is empty while a request is under way, so only a step that has failed is repeated. A
// failure at second 100 allows the next try from second 105, or later if the backend is
// unavailable then.
bool GameSparksManager::IsTimeToRetry() const {
    return m_RetryTime && m_bGamesparksAvailable && Time::RealNow() >= *m_RetryTime;
}

void GameSparksManager::AwaitRetry() {
    m_RetryTime = Time::RealNow() + kSecondsBeforeRetry;
}

// Merges messages that come close together. With prizes at seconds 20, 22 and 25, the first
// reloads at once and moves the limit to 30; the other two share a single reload at 30.
void GameSparksManager::ReloadForPrize() {
    m_IsPrizeReloadDue = false;
    m_NextPrizeReloadTime = Time::RealNow() + kSecondsBetweenPrizeReloads;
    IAPController::Instance()->ForceConsumableReload();
}

void GameSparksManager::OnAvailability(bool available) {
    // The login state is left alone, so a lost connection does not undo the login. IsReady turns
    // false through this flag and true again once the backend is back.
    m_bGamesparksAvailable = available;
    Log::Info("Gamesparks available: {}", available ? "True" : "False");
    // Whether a gift waits is known only while the backend answers.
    Bus().SendEvent("OnDailyRewardUpdate");
}

void GameSparksManager::OnUnreached(const Services::Transport::Unreached& failure) {
    // A failure without a server name concerns the records kept on this device, so the notice
    // names their folder instead of a server.
    if (failure.server.empty())
        return Notices::Tell("Records", "Notices/NoRecords",
                             {{"Folder", Paths::Data().string()}, {"Why", failure.detail}});
    using enum Engine::HttpFailure;
    // Kinds without a text of their own leave this null, and the notice then shows the
    // untranslated detail of the failure.
    const char* why = failure.kind == UnknownHost   ? "Notices/Why/UnknownHost"
                      : failure.kind == Refused     ? "Notices/Why/Refused"
                      : failure.kind == Certificate ? "Notices/Why/Certificate"
                      : failure.kind == TimedOut    ? "Notices/Why/TimedOut"
                                                    : nullptr;
    Notices::Tell("Unreached " + failure.server, "Notices/Unreached",
                  {{"Server", failure.server}, {"Why", why ? Localisation::Translate(why) : failure.detail}});
}

void GameSparksManager::OnScriptMessage(const std::string& extCode, const Record& data) {
    Log::Info("GameSparks: HandleIncoming Script Message()");
    if (extCode != "LB_RESET")
        return;
    // Sent at once for each prize, even when the reload below has to wait.
    Bus().SendEvent("RewardReceived", data);
    // The prize is on the account already, but cannot be played until the inventory knows of it.
    m_IsPrizeReloadDue = true;
    if (Time::RealNow() >= m_NextPrizeReloadTime)
        ReloadForPrize();
}

void GameSparksManager::Authenticate() {
    // Registered once, however often the login starts over.
    Bus().UnregisterListener("FBConnected", {this, &GameSparksManager::OnFacebookConnected});
    Bus().RegisterListener("FBConnected", {this, &GameSparksManager::OnFacebookConnected});
    Log::Info("Authenticating device... ");
    m_State = STATE::eAuthenticating;
    // Clearing the deadline stops the eAuthenticating case in OnFrame from sending a second login
    // while this one is unanswered.
    m_RetryTime.reset();
    Client().AuthenticateDevice({this, &GameSparksManager::OnAuthenticated});
}

void GameSparksManager::OnAuthenticated(const Reply& reply) {
    // The state stays at eAuthenticating, where OnFrame logs in again once the retry time has
    // come.
    if (reply.HasErrors()) {
        Log::Info("ERROR Authenticating Device...");
        return AwaitRetry();
    }
    m_State = STATE::eAuthenticated;
    Log::Info("Device Authenticated...");
    RetrieveSupportedVersion();

    // Script data may be missing, and so may each field in it; the values known so far are then
    // kept.
    if (const Record data = reply.ScriptData()) {
        m_CanClaimReward = data.GetBool("canClaimReward").value_or(m_CanClaimReward);
        m_RewardConsecutiveDays = data.GetInt("consecutiveDays").value_or(m_RewardConsecutiveDays);
        // Once true, this stays true whatever the login reply says.
        m_bMigrated = m_bMigrated || data.GetBool("migratedToDarO").value_or(false);
        Bus().SendEvent("OnDailyRewardUpdate");
    }
    PushNotificationController::Instance()->OnProviderInitialised("GS");
}

void GameSparksManager::FacebookAuthentication() {
    // The state is written before Facebook is called, so an FBConnected event raised during that
    // call is not overwritten.
    m_State = IsSocialUserLoggedIn() ? STATE::eFacebookAuthenticating : STATE::eFacebookNotLoggedIn;
    if (m_State == STATE::eFacebookAuthenticating)
        MainController::Facebook()->GamesparksAuthentication();
}

// Works once per Authenticate, as it takes its own listener away. Without a Facebook login the
// listener stays registered, so a player who connects later comes back to eFacebookAuthenticated
// and the steps from the player's details onward run again.
void GameSparksManager::OnFacebookConnected() {
    Bus().UnregisterListener("FBConnected", {this, &GameSparksManager::OnFacebookConnected});
    m_State = STATE::eFacebookAuthenticated;
}

// Serves both the first request and the retries, so it clears the deadline just as Authenticate
// does.
void GameSparksManager::RetrievePlayerDetails() {
    m_State = STATE::eRetrievePlayerDetails;
    m_RetryTime.reset();
    Client().Send("AccountDetails", {}, {this, &GameSparksManager::OnPlayerDetails});
}

void GameSparksManager::OnPlayerDetails(const Reply& reply) {
    // Leaves the state at eRetrievePlayerDetails, so only this step is repeated and not the device
    // login.
    if (reply.HasErrors())
        return AwaitRetry();
    const std::optional<std::string> displayName = reply.fields.GetString("displayName");
    const std::string userId = reply.fields.GetString("userId").value_or("");
    m_PlayerCountry = reply.fields.GetRecord("location").GetString("country");
    // Must be filled before SendPostLoginBatch, which looks here to decide whether the first login
    // achievement is still to be awarded.
    m_achievementList = reply.fields.GetStrings("achievements");
    Log::Info("Player name is {}", displayName.value_or(""));
    Log::Info("Player id is {}", userId);
    Log::Info("Player country is {}", m_PlayerCountry.value_or(""));

    PreferencesController& preferences = MainController::Preferences();
    preferences.SetPlayerID(userId);
    Services::CrashReporter::SetKey("GS_ID", userId);
    // A profile that failed to arrive has no name to offer.
    if (IsSocialUserLoggedIn() && !MainController::Facebook()->FacebookName().empty())
        preferences.SetPlayerName(MainController::Facebook()->FacebookName());
    else if (displayName)
        preferences.SetPlayerName(*displayName);
    // Read back from the preferences, so the stored name serves when neither Facebook nor the
    // backend offered one. If no name was set before, even an empty one counts as a change and is
    // queued for sending.
    SetPlayerName(preferences.PlayerName());

    SendDeviceInfo();
    m_State = STATE::ePlayerDetailsRetrieved;
}

void GameSparksManager::SendDeviceInfo() {
    Client().LogEvent("SEND_DEVICE_INFO", {{"TIME_STAMP", static_cast<int>(Time::UtcNow().time_since_epoch().count())},
                                           {"BUILD_NUMBER", std::string(Services::kApplicationVersion)},
                                           {"OS_LANGUAGE", SystemLanguage()},
                                           {"PLATFORM", Device().platform},
                                           {"IS_NA_BY_REGION", MainController::IsInNorthAmerica() ? "True" : "False"},
                                           {"DEVICE_MODEL", PlainDeviceModel()},
                                           {"OS_VERSION", Device().operatingSystem},
                                           {"SYSTEM_MEMORY", std::to_string(Device().memoryMegabytes)}});
}

// Runs only after the player's details have arrived, since the score carries the country and the
// achievement test needs the list.
void GameSparksManager::SendPostLoginBatch() {
    RetrieveSupportedVersion();
    // These two give the player a row on this week's boards.
    SetScore(0);
    SendGameCompletedEvent(0);
    if (!IsAchievementEarned("ACHIEVEMENT_FIRST_LOGIN"))
        SendAchievementEvent("AWARD_ACHIEVEMENT_FIRST_LOGIN", {},
                             {this, [] { IAPController::Instance()->ForceConsumableReload(); }});
    CheckForMigration();
    CheckForDailyReward();
    // Does not wait for the replies to the batch; they may arrive after the login has moved on.
    m_State = STATE::eNamePending;
}

// Asked after the device login and again in the post-login batch. A reply without the field
// changes nothing, and as the flag starts true, only an explicit false marks the version as
// unsupported.
void GameSparksManager::RetrieveSupportedVersion() {
    const auto keep = [this](const Reply& reply) {
        m_bVersionSupported = reply.ScriptData().GetBool("versionSupported").value_or(m_bVersionSupported);
    };
    Client().LogEvent("MINIMUM_SUPPORT_VERSION_ANDROID",
                      {{"CURRENT_USER_VERSION", std::string(Services::kApplicationVersion)}}, {this, keep});
}

void GameSparksManager::CheckForMigration() {
    const auto keep = [](const Reply& reply) {
        // Unlike the login reply, an explicit false replaces a true here; only a missing field
        // keeps the old value.
        m_bMigrated = reply.ScriptData().GetBool("migratedToDarO").value_or(m_bMigrated);
    };
    Client().LogEvent("HAS_MIGRATED_TO_DARO", {}, {this, keep});
}

void GameSparksManager::CheckForDailyReward() {
    const auto keep = [this](const Reply& reply) {
        // An error keeps the last known answer, while a good reply without the field means that
        // there is nothing to claim.
        if (reply.HasErrors())
            return;
        m_CanClaimReward = reply.ScriptData().GetBool("canClaimReward").value_or(false);
        Bus().SendEvent("OnDailyRewardUpdate");
    };
    Client().LogEvent("CAN_COLLECT_DAILY_REWARD", {}, {this, keep});
}

void GameSparksManager::SendPendingName() {
    // Reads and clears the flag in one go, so a name is sent once. SetPlayerName raises the flag
    // only after storing the name, so m_PlayerName has a value here.
    if (std::exchange(m_bNamePending, false))
        Client().Send("ChangeUserDetails", {{"displayName", *m_PlayerName}});
    else
        m_State = STATE::eOnline;
}

bool GameSparksManager::IsAchievementEarned(std::string_view achievementName) {
    // IsAvailable comes first because it also checks for the instance that AchievementList
    // dereferences. While the backend is unavailable, every achievement counts as not earned.
    return IsAvailable() && std::ranges::count(AchievementList(), achievementName) > 0;
}

void GameSparksManager::SetPlayerName(std::string name) {
    // An unchanged name is not queued again. Callers must make sure that the instance exists.
    if (name == m_Instance->m_PlayerName)
        return;
    m_Instance->m_PlayerName = std::move(name);
    m_Instance->m_bNamePending = true;
}

void GameSparksManager::AddCommand(std::unique_ptr<GSCommandBase> command) {
    // Without an instance the command is dropped and never run.
    if (!m_Instance)
        return;
    // Run comes before the command joins the list, so one that completes at once still gets an
    // Update and is removed in the next pass.
    command->Run();
    Log::Info("command has been added to the active list {}", TypeName(typeid(*command)));
    m_Instance->m_commandList.push_back(std::move(command));
}

void GameSparksManager::UpdateCommandList() {
    // The predicate also does the work: std::erase_if calls it once for each command, so each gets
    // one Update per pass. Update must not lead to AddCommand, as adding to the vector during the
    // pass would invalidate its iterators.
    std::erase_if(m_commandList, [](const std::unique_ptr<GSCommandBase>& command) {
        command->Update();
        if (command->IsComplete())
            Log::Info("command has been removed from the active list {}", TypeName(typeid(*command)));
        return command->IsComplete();
    });
}

void GameSparksManager::SetScore(int score) {
    // The country is unknown until the player's details arrive. The test only guards the read,
    // since AddCommand drops the command when there is no instance.
    AddCommand(std::make_unique<GSSetScoreCommand>(score, m_Instance ? m_Instance->m_PlayerCountry : std::nullopt));
}

void GameSparksManager::SendGameCompletedEvent(int value) {
    SendAchievementEvent("GAME_COMPLETED", {{"GAME_COMPLETED", std::to_string(value)}});
}

void GameSparksManager::SendAchievementEvent(std::string eventName, Services::Values attributes,
                                             EventCallback callback) {
    AddCommand(std::make_unique<GSSendEventCommand>(std::move(eventName), std::move(attributes), std::move(callback)));
}

void GameSparksManager::RequestSecondsToLeaderboardReset(EventCallback callback) {
    SendAchievementEvent("REQUEST_LB_RESET_TIME", {}, std::move(callback));
}

// The returned listener is empty when there is no instance to receive the outcome.
Services::ReplyListener GameSparksManager::SettlementOf(std::string eventName) {
    if (!m_Instance)
        return {};
    return {m_Instance.Get(), [eventName = std::move(eventName)](const Reply& outcome) {
                // The pop-up has told the player that the claim failed; the button and streak learn otherwise.
                if (eventName == "COLLECT_REWARD_1_3" && !outcome.HasErrors()) {
                    ClaimedReward();
                    // A reply without the day count keeps the streak as it was.
                    SetNumRewardConsecutiveDays(
                        outcome.ScriptData().GetInt("consecutiveDays").value_or(GetNumRewardConsecutiveDays()));
                    Bus().SendEvent("OnDailyRewardUpdate");
                }
                // Done for every settled event, failed or not; only the reward state above depends
                // on a successful claim.
                IAPController::Instance()->ForceConsumableReload();
            }};
}

// Until this is called both weeks are empty, and BuildLeaderboardName gives the boards without a
// week.
void GameSparksManager::SetLeaderboardWeek(std::string week, std::string prevWeek) {
    m_Instance->m_LBWeek = std::move(week);
    m_Instance->m_LBPreviousWeek = std::move(prevWeek);
}

// With week "12" and country "GB", the global board is GLOBAL_SCORE_WEEKLY.WEEK.12 and the country
// board COUNTRY_SCORE_WEEKLY.COUNTRY.GB.WEEK.12. If the week is empty or "UNKNOWN", they become
// GLOBAL_SCORE and COUNTRY_SCORE.COUNTRY.GB.
std::string GameSparksManager::BuildLeaderboardName(bool isGlobal, bool isCurrent) {
    const std::string& week = isCurrent ? m_Instance->m_LBWeek : m_Instance->m_LBPreviousWeek;
    const bool isWeekKnown = !week.empty() && week != "UNKNOWN";
    if (isGlobal)
        return isWeekKnown ? "GLOBAL_SCORE_WEEKLY.WEEK." + week : "GLOBAL_SCORE";
    if (m_Instance->m_PlayerCountry == "")
        return "GLOBAL_SCORE";
    const std::string country = m_Instance->m_PlayerCountry.value_or("");
    return isWeekKnown ? fmt::format("COUNTRY_SCORE_WEEKLY.COUNTRY.{}.WEEK.{}", country, week)
                       : "COUNTRY_SCORE.COUNTRY." + country;
}

void GameSparksManager::RequestGlobalLeaderboards(PageCallback callback) {
    AddCommand(
        std::make_unique<GSRequestLeaderboardCommand>(BuildLeaderboardName(true, true), Circle::Everyone, callback));
}

void GameSparksManager::RequestCountryLeaderboards(PageCallback callback) {
    AddCommand(
        std::make_unique<GSRequestLeaderboardCommand>(BuildLeaderboardName(false, true), Circle::Everyone, callback));
}

// Reads the same board as RequestGlobalLeaderboards; only the circle narrows it to friends.
void GameSparksManager::RequestFriendLeaderboards(PageCallback callback) {
    AddCommand(
        std::make_unique<GSRequestLeaderboardCommand>(BuildLeaderboardName(true, true), Circle::FriendsOnly, callback));
}

// This board and the all-time one below have fixed names, so they do not depend on the week or the
// country.
void GameSparksManager::RequestMyBestScore(PageCallback callback) {
    AddCommand(std::make_unique<GSRequestLeaderboardCommand>("SCORE_LEADERBOARD", Circle::PlayerOnly, callback));
}

void GameSparksManager::RequestMyTotalScore(PageCallback callback) {
    AddCommand(std::make_unique<GSRequestLeaderboardCommand>("GLOBAL_SCORE_ALLTIME", Circle::PlayerOnly, callback));
}

// Passing false for isCurrent selects the week before, as set by SetLeaderboardWeek.
void GameSparksManager::RequestMyPreviousScore(EntryCallback callback) {
    AddCommand(std::make_unique<GSRequestLeaderboardEntriesCommand>(BuildLeaderboardName(true, false), callback));
}

void GameSparksManager::RequestMyPreviousCountryScore(EntryCallback callback) {
    AddCommand(std::make_unique<GSRequestLeaderboardEntriesCommand>(BuildLeaderboardName(false, false), callback));
}

} // namespace KVB::Dravik
