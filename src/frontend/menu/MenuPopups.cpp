/*
 * Decides when the menu's pop-ups are due, shows them and records the answers. The main menu calls
 * a Check method first and the matching Show method only if it returns true. The conditions rest
 * on stored preferences, such as the number of wins, so they hold across sessions.
 * RateThisAppController leads through three dialogs of its own, while the other two pop-ups share
 * the single dialog of MenuPopup.
 */
#include "frontend/menu/MenuPopups.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Image.h"
#include "frontend/MenuSounds.h"
#include "kit/CustomTools.h"
#include "kit/Extensions.h"
#include "online/DravikAnalytics.h"
#include "shell/WebAddresses.h"

namespace KVB::Dravik {
namespace {

// Shared by the rating prompt and the cross promotion, so resetting either one sets the wins back
// for both.
constexpr std::string_view kWinCount = "WinCount";
constexpr std::string_view kTimesAsked = "RTAShown";
constexpr std::string_view kRated = "Rated";
// Holds the reason given. Any text that is not empty ends the asking.
constexpr std::string_view kDislike = "Dislike";

// Saves at once, so that the entry does not depend on an orderly exit.
void Store(std::string_view key, std::string text) {
    Prefs().SetString(key, std::move(text));
    Prefs().Save();
}

void Store(std::string_view key, int number) {
    Prefs().SetInt(key, number);
    Prefs().Save();
}

void Forget(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        Prefs().DeleteKey(key);
    Prefs().Save();
}

// The dialog must have a child of this name with an Image on it, since neither lookup is tested.
void ShowPicture(const Object& dialog, std::string_view child, std::string_view path) {
    Utils::FindObject(dialog, child)->Get<Image>()->SetSprite(CustomTools::LoadAsset<Sprite>(path));
}

// An empty address keeps the rating prompt from ever being due.
std::string RatingPage() {
    const WebAddresses& addresses = WebAddresses::Instance();
    return addresses.ForThisPlatform(addresses.m_RTA_Android_URL, addresses.m_RTA_iOS_URL);
}

} // namespace

REGISTER_TYPE(RateThisAppController);
REGISTER_TYPE(WhatsNewPopupController);
REGISTER_TYPE(CrossPromotionController);

void RateThisAppController::Describe(Fields<RateThisAppController>& fields) {
    using Prompt = RateThisAppController;
    fields.Add("m_EnjoyingDialog", &Prompt::m_EnjoyingDialog).Required();
    fields.Add("m_NotEnjoyingDialog", &Prompt::m_NotEnjoyingDialog).Required();
    fields.Add("m_RateDialog", &Prompt::m_RateDialog).Required();
    fields.Add("m_ClickShield", &Prompt::m_ClickShield).Required();
    fields.Add("m_RateThisAppVantrellImgPath", &Prompt::m_RateThisAppVantrellImgPath);
    fields.Operation("OnEnjoyingYes", &Prompt::OnEnjoyingYes);
    fields.Operation("OnEnjoyingNo", &Prompt::OnEnjoyingNo);
    fields.Operation("OnEnjoyingClose", &Prompt::OnEnjoyingClose);
    fields.Operation("OnRate", &Prompt::OnRate);
    fields.Operation("OnRateClosed", &Prompt::OnRateClosed);
    fields.Operation("OnNotEnjoyingReason", &Prompt::OnNotEnjoyingReason);
    fields.Operation("OnNotEnjoyingClosed", &Prompt::OnNotEnjoyingClosed);
}

bool RateThisAppController::CheckRateThisAppConditions() const {
    if (RatingPage().empty() || Prefs().GetString(kRated) == "Y" || !Prefs().GetString(kDislike).empty())
        return false;
    const int timesAsked = Prefs().GetInt(kTimesAsked), wins = Prefs().GetInt(kWinCount);
    // With one win and no prompt so far it is due. After that, four wins are not enough but five
    // are, and once it has been shown twice it does not return.
    return (timesAsked == 0 && wins > 0) || (timesAsked == 1 && wins > 4);
}

void RateThisAppController::ShowRateThisApp() {
    Store(kTimesAsked, Prefs().GetInt(kTimesAsked) + 1);
    ShowPicture(*m_EnjoyingDialog, "Background", m_RateThisAppVantrellImgPath);
    ShowOnly(m_EnjoyingDialog);
}

bool RateThisAppController::IsDialogShowing() const {
    return m_EnjoyingDialog->IsActiveSelf() || m_NotEnjoyingDialog->IsActiveSelf() || m_RateDialog->IsActiveSelf();
}

// An empty reference matches none of the three dialogs, so ShowOnly({}) hides them all and the
// shield too.
void RateThisAppController::ShowOnly(Ref<Object> dialog) {
    for (const Ref<Object>& each : {m_EnjoyingDialog, m_NotEnjoyingDialog, m_RateDialog})
        each->SetActive(each == dialog);
    m_ClickShield->SetActive(static_cast<bool>(dialog));
}

// Stores nothing yet. A player who stops at the next dialog has used up one showing but can still
// be asked a second time.
void RateThisAppController::AnswerEnjoying(bool isEnjoying) {
    ShowOnly(isEnjoying ? m_RateDialog : m_NotEnjoyingDialog);
    MenuSounds::Neutral();
    DravikAnalytics::SendEnjoyingThisApp(isEnjoying);
}

void RateThisAppController::OnEnjoyingClose() {
    ShowOnly({});
    MenuSounds::Neutral();
}

void RateThisAppController::OnRate() {
    DravikAnalytics::SendYesEnjoyingThisApp(true);
    OpenUrl(RatingPage());
    // Recorded when the page is opened, as the game does not learn here whether a rating was
    // given. It rules out further prompts.
    Store(kRated, "Y");
    ShowOnly({});
    MenuSounds::Neutral();
}

// Unlike OnRate this stores no answer, so the second prompt remains possible.
void RateThisAppController::OnRateClosed() {
    ShowOnly({});
    MenuSounds::Back();
    DravikAnalytics::SendYesEnjoyingThisApp(false);
}

void RateThisAppController::OnNotEnjoyingClosed() {
    // Closing counts as an answer: "None" is not empty and therefore stops the prompt for good,
    // while the analytics are told that the dialog was closed.
    AnswerWhyNot("None", std::string(EnumName(PlatformAnalytics::Value::Closed)));
}

void RateThisAppController::AnswerWhyNot(const std::string& stored, const std::string& reported) {
    Store(kDislike, stored);
    ShowOnly({});
    MenuSounds::Neutral();
    DravikAnalytics::SendNotEnjoyingThisApp(reported);
}

// The wins go as well, so the prompt needs a new first win before it is due again.
void RateThisAppController::ResetRateThisApp() {
    Forget({kTimesAsked, kRated, kDislike, kWinCount});
}

void MenuPopup::Describe(Fields<MenuPopup>& fields) {
    fields.Add("m_PopUp", &MenuPopup::m_PopUp).Required();
    // Optional, so SetShown tests it before use.
    fields.Add("m_ClickShield", &MenuPopup::m_ClickShield);
}

void MenuPopup::Open() {
    MenuSounds::Neutral();
    SetShown(true);
}

void MenuPopup::Close() {
    SetShown(false);
    MenuSounds::Back();
}

void MenuPopup::SetShown(bool isShown) {
    m_PopUp->SetActive(isShown);
    if (m_ClickShield)
        m_ClickShield->SetActive(isShown);
}

void WhatsNewPopupController::Describe(Fields<WhatsNewPopupController>& fields) {
    fields.Inherit<MenuPopup>();
    fields.Add("m_WhatsNewImagePath", &WhatsNewPopupController::m_WhatsNewImagePath);
    fields.Operation("OnWhatsNewClose", &WhatsNewPopupController::OnWhatsNewClose);
}

void WhatsNewPopupController::ShowPopUp() {
    Store("SomethingNew", 1);
    // Set before Open, so that the dialog does not appear with another picture.
    ShowPicture(*m_PopUp, "InfoPopup_Image", m_WhatsNewImagePath);
    Open();
}

void CrossPromotionController::Describe(Fields<CrossPromotionController>& fields) {
    using Promotion = CrossPromotionController;
    fields.Inherit<MenuPopup>();
    fields.Add("m_iOS_URL", &Promotion::m_iOS_URL);
    fields.Add("m_Android_URL", &Promotion::m_Android_URL);
    fields.Add("m_PromotionId", &Promotion::m_PromotionId);
    fields.Add("m_PromotedTitle", &Promotion::m_PromotedTitle);
    fields.Add("m_ShowOnceAfterXWins", &Promotion::m_ShowOnceAfterXWins);
    fields.Operation("OnFollowCrossPromotion", &Promotion::OnFollowCrossPromotion);
    fields.Operation("OnCrossPromotionClose", &Promotion::OnCrossPromotionClose);
}

std::string CrossPromotionController::Address() const {
    return WebAddresses::Instance().ForThisPlatform(m_Android_URL, m_iOS_URL);
}

// The threshold is inclusive: with the default of 2, one win is too few and the second makes it
// due. The key contains the promotion's id, so a new id is shown even to players who have seen an
// earlier one.
bool CrossPromotionController::CheckCrossPromotionCondition() const {
    return !Address().empty() && Prefs().GetString(ShownKey()) != "Y" &&
           Prefs().GetInt(kWinCount) >= m_ShowOnceAfterXWins;
}

void CrossPromotionController::ShowPopUp() {
    Store(ShownKey(), "Y");
    Open();
}

// Leaves the dialog open behind the page; OnCrossPromotionClose is what hides it.
void CrossPromotionController::OnFollowCrossPromotion() {
    MenuSounds::Confirm();
    OpenUrl(Address());
    DravikAnalytics::SendCrossPromoOpened(m_PromotedTitle);
}

// Forgets only the promotion with the current id, but the wins for the rating prompt too.
void CrossPromotionController::ResetCrossPromo() {
    Forget({ShownKey(), kWinCount});
}

} // namespace KVB::Dravik
