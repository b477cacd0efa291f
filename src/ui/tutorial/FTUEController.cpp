/*
 * Runs a queue of lessons, one on the screen at a time. ShowBanner queues an id; ShowNextBanner
 * takes the oldest, marks it as seen and puts up its banner, the click shield and, where set, a
 * copied button and a pointing hand. A tap or a bus event then reaches ProgressFTUE, which turns
 * the pages and after the last one calls HideLesson and ShowNextBanner. m_IsBusy tells whether a
 * lesson is up, and CurrentLesson() is meaningful only while it is true.
 */
#include "ui/tutorial/FTUEController.h"

#include "ai/Config.h"
#include "engine/platform/Localize.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "kit/Extensions.h"
#include "kit/ui/ClickShieldPanelController.h"
#include "online/DravikAnalytics.h"
#include "online/GameSparksManager.h"
#include "online/IAPController.h"
#include "ui/Backstage.h"
#include "ui/boosters/BoosterUI.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

// Only 1 counts as seen here, while HintFTUEPlayed takes a value other than 0 as played.
bool WasSeen(std::string_view lessonName) {
    return Prefs().GetInt(lessonName) == 1;
}

} // namespace

// The required fields are used unchecked later on: ShowPanel takes the first term of m_Text, so
// the list needs at least one entry, and OnCreated dereferences m_Banner.
void FTUEEntry::Describe(Fields<FTUEEntry>& fields) {
    fields.Add("m_Id", &FTUEEntry::m_Id).Required();
    fields.Add("m_Text", &FTUEEntry::m_Text).Required();
    fields.Add("m_Banner", &FTUEEntry::m_Banner).Required();
    fields.Add("m_UseTouchAnywhereToDismiss", &FTUEEntry::m_UseTouchAnywhereToDismiss);
    fields.Add("m_UseDismissButton", &FTUEEntry::m_UseDismissButton);
    fields.Add("m_EventName", &FTUEEntry::m_EventName);
    fields.Add("m_FTUEHandId", &FTUEEntry::m_FTUEHandId);
    fields.Add("m_Button", &FTUEEntry::m_Button);
    fields.Add("m_OptionObjectToMakeVisible", &FTUEEntry::m_OptionObjectToMakeVisible);
}

REGISTER_TYPE(FTUEController);

void FTUEController::Describe(Fields<FTUEController>& fields) {
    fields.Add("m_ClickShield", &FTUEController::m_ClickShield).Required();
    fields.Add("m_FTUELessons", &FTUEController::m_FTUELessons);
    fields.Add("m_DismissButtonShown", &FTUEController::m_DismissButtonShown);
    fields.Operation("OnFTUETap", &FTUEController::OnFTUETap);
    fields.Operation("OnNoThanks", &FTUEController::OnNoThanks);
}

void FTUEController::OnCreated() {
    for (std::size_t index = 0; index < m_FTUELessons.size(); ++index) {
        // emplace keeps the first index for an id, so a second entry with the same id is never
        // reached by name.
        m_LessonIndices.emplace(m_FTUELessons[index].m_Id, index);
        m_FTUELessons[index].m_Banner->SetActive(false);
    }
}

void FTUEController::OnEnabled() {
    Localisation::OnLocalize().Add({this, &FTUEController::UpdateFontSize});
}

void FTUEController::OnDisabled() {
    Localisation::OnLocalize().Remove({this, &FTUEController::UpdateFontSize});
}

void FTUEController::OnLateFrame() {
    if (!m_ButtonCopy || !CurrentLesson().m_Button)
        return;
    // The copy hangs on the shield and does not move with the original's parent, so its pose is
    // carried over each frame, and the hand follows to the same spot.
    const Object& original = CurrentLesson().m_Button->Self();
    m_ButtonCopy->SetPosition(original.Position());
    m_ButtonCopy->SetRotation(original.Rotation());
    if (!CurrentLesson().m_FTUEHandId.empty())
        PointingHands().SetHandPosition(original.Position());
}

bool FTUEController::ShowBanner(std::string_view lessonName) {
    if (AI::Config::IsPureAI || WasSeen(lessonName))
        return false;
    // ShowNextBanner looks the id up with at(), which throws for an unknown one, so such an id
    // must not enter the queue.
    if (!m_LessonIndices.contains(lessonName)) {
        Log::Error("The tutorial has no lesson \"{}\".", lessonName);
        return false;
    }
    m_PanelRequestQueue.emplace_back(lessonName);
    if (!m_IsBusy)
        ShowNextBanner();
    return true;
}

// Availability is tested first, so the achievement is asked for only when the backend is there.
bool FTUEController::HintFTUEPlayed(std::string_view lessonName, std::string_view achievementPlayed) const {
    return !GameSparksManager::IsAvailable() || Prefs().GetInt(lessonName) != 0 ||
           (!achievementPlayed.empty() && GameSparksManager::IsAchievementEarned(achievementPlayed));
}

void FTUEController::GrantHintCards(const char* backendEvent, const char* busEvent) {
    GameSparksManager::SendFTUEHintEvent(backendEvent);
    Bus().SendEvent(busEvent);
    IAPController::Instance()->ForceConsumableReload();
}

// A gift waives the price but not the need for a playable button. With no button for the id the
// answer is false.
bool FTUEController::CanPlayHintCard(int boosterId, bool isGiven) {
    const auto buttons = Scenes::FindAll<UI::BoosterUI>();
    const auto button = std::ranges::find(buttons, boosterId, [](const auto& each) { return each->GetBoosterId(); });
    return button != buttons.end() && (*button)->IsPlayable() && (isGiven || (*button)->IsAffordable());
}

void FTUEController::ResetFTUE(bool isDisabled) {
    for (const FTUEEntry& lesson : m_FTUELessons)
        Prefs().SetInt(lesson.m_Id, isDisabled);
}

// Returns whether a lesson went up, which ProgressFTUE stores in m_IsBusy.
bool FTUEController::ShowNextBanner() {
    if (m_PanelRequestQueue.empty())
        return false;
    const std::string id = std::move(m_PanelRequestQueue.front());
    m_PanelRequestQueue.pop_front();
    if (id == "ZareSheet")
        OpenNotebook();
    // Both say that it is time to accuse.
    if (id == "AllOptionsEliminated" && WasSeen("UnansweredSuggestion"))
        return false;

    // Seen is recorded as the lesson appears, not when it is dismissed, so leaving halfway does
    // not make it due again.
    Prefs().SetInt(id, 1);
    Prefs().SaveInBackground();
    DravikAnalytics::SendFTUEShown(id);
    m_IsBusy = true;
    m_CurrentText = 0;
    m_CurrentLessonIndex = m_LessonIndices.at(id);

    const FTUEEntry& lesson = CurrentLesson();
    ShowPanel(lesson);
    if (lesson.m_Button)
        HighlightButton(lesson.m_Button);
    if (!lesson.m_FTUEHandId.empty())
        PointingHands().ShowFTUEHand(lesson.m_FTUEHandId);

    // One of two triggers is connected: shield taps when m_EventName is empty, otherwise that bus
    // event. HideLesson has to undo the same choice.
    m_ClickShield->SetButtonState(lesson.m_EventName.empty());
    if (lesson.m_EventName.empty())
        m_ClickShield->OnShieldClicked().Add({this, &FTUEController::OnFTUETap});
    else
        Bus().RegisterListener(lesson.m_EventName, {this, &FTUEController::ProgressFTUE});
    return true;
}

void FTUEController::OpenNotebook() const {
    Notebook().SetZareSheetOpenAtCard(m_ZareSheetCard);
    if (!Notebook().IsOpen())
        Notebook().OnZareSheetOpenPressed();
}

void FTUEController::ShowPanel(const FTUEEntry& lesson) {
    m_FTUEBanner = lesson.m_Banner;
    m_FTUEText = Utils::FindObject(*m_FTUEBanner, "Text")->Get<Localize>();
    m_FTUEText->SetTerm(lesson.m_Text.front());
    UpdateFontSize();

    // Without m_OptionObjectToMakeVisible no child matches, and the options are all hidden.
    if (const Ref<Object> options = Utils::FindObject(*m_FTUEBanner, "Options"))
        for (const Ref<Object>& option : options->Children())
            option->SetActive(option == lesson.m_OptionObjectToMakeVisible);
    m_FTUETapLabel = Utils::FindObject(*m_FTUEBanner, "DismissButton");
    if (m_FTUETapLabel) {
        m_FTUETapLabel->SetActive(lesson.m_UseDismissButton && !m_DismissButtonShown);
        if (const auto group = m_FTUETapLabel->Get<CanvasGroup>())
            group->alpha = 1;
    }

    for (Object* layer : {&m_ClickShield->Self(), &*m_FTUEBanner}) {
        layer->SetParent(&Self(), Keep::LocalPose);
        layer->SetActive(true);
    }
}

void FTUEController::HighlightButton(Ref<Button> button) {
    const Object& original = button->Self();
    m_ButtonCopy = original.Clone(original.Parent());
    m_ButtonCopy->SetParent(&m_ClickShield->Self());
    m_ButtonCopy->SetActive(true);

    // The copy is a likeness only: the original answers its taps.
    if (const auto hintCard = m_ButtonCopy->Get<UI::BoosterUI>())
        hintCard->SetEnabled(false);
    // Bindings that came with the clone are dropped, so that one tap runs the original's handlers
    // once. The new binding is tied to the life of the original, which the lambda dereferences.
    Signal<>& onClick = m_ButtonCopy->Get<Button>()->onClick;
    onClick.Bindings().clear();
    onClick.Add({button.Life(), [button] { button->onClick(); }});
}

void FTUEController::UpdateFontSize() {
    // The language can change before the first lesson has set m_FTUEText.
    if (m_FTUEText)
        ApplyFontSize(*m_FTUEText->Self().Get<Text>());
}

void FTUEController::OnFTUETap() {
    // m_IsBusy comes first because without a lesson up the index may point at nothing, as in an
    // empty table.
    if (m_IsBusy && CurrentLesson().m_UseTouchAnywhereToDismiss)
        ProgressFTUE();
}

void FTUEController::OnNoThanks() {
    Bus().SendEvent("FTUENoThanksPressed");
    ProgressFTUE();
}

void FTUEController::ProgressFTUE() {
    if (!m_IsBusy)
        return;
    PlaySound("UI_Neutral");
    // With two terms, the first call raises m_CurrentText to 1 and shows the second page; the next
    // call reaches 2 and closes the lesson.
    if (++m_CurrentText < CurrentLesson().m_Text.size())
        return m_FTUEText->SetTerm(CurrentLesson().m_Text[m_CurrentText]);
    // HideLesson reads the current index and banner, which ShowNextBanner overwrites, so it must
    // run first. m_IsBusy is still true meanwhile, so a ShowBanner call made during it only
    // queues.
    HideLesson();
    m_IsBusy = ShowNextBanner();
}

void FTUEController::HideLesson() {
    const FTUEEntry& lesson = CurrentLesson();
    m_FTUEBanner->SetActive(false);
    m_ClickShield->OnShieldClicked().Remove({this, &FTUEController::OnFTUETap});
    m_ClickShield->Self().SetActive(false);
    // The member is emptied before the copy is destroyed, so OnLateFrame finds nothing to move.
    if (m_ButtonCopy)
        std::exchange(m_ButtonCopy, nullptr)->Destroy();
    // Left registered, the event would go on to turn the pages of later lessons.
    if (!lesson.m_EventName.empty())
        Bus().UnregisterListener(lesson.m_EventName, {this, &FTUEController::ProgressFTUE});
    if (!lesson.m_FTUEHandId.empty())
        PointingHands().HideFTUEHand();
}

} // namespace KVB::Dravik
