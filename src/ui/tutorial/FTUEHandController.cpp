/*
 * Shows one pointing hand at a time and remembers in the preferences when each was shown.
 * ShowFTUEHand finds the entry, asks IsDue, records the showing with MarkAsSeen and only then
 * swaps the visible hand. Two preferences belong to a hand: its id holds the seen flag, and the id
 * with "_T" holds the time. The position setters act only between a successful ShowFTUEHand and
 * HideFTUEHand.
 */
#include "ui/tutorial/FTUEHandController.h"

#include "ai/Config.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Canvas.h"

#include <charconv>

namespace KVB::Dravik {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A stored time counts ticks since the year 1 in its low 62 bits; the top bit marks it as a local time.
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
// Only the sign bit is set, so a stored time is written as a negative number. from_chars reads the
// minus sign back, and kTicksMask then strips the bit.
constexpr std::int64_t kLocalTimeBit = std::numeric_limits<std::int64_t>::min();

Ticks Now() {
    using namespace std::chrono;
    return Time::UtcNow() - sys_days(year(1) / January / 1);
}

std::string TimeKey(const FTUEHandEntry& hand) {
    return hand.m_Id + "_T";
}

void MarkAsSeen(const FTUEHandEntry& hand) {
    Prefs().SetInt(hand.m_Id, 1);
    Prefs().SetString(TimeKey(hand), std::to_string(Now().count() | kLocalTimeBit));
}

// A hand not marked as seen is due whatever its time says. With an interval of 60, one shown 59
// minutes ago is not due and one shown 61 minutes ago is; with -1, even no time elapsed is more
// than the interval.
bool IsDue(const FTUEHandEntry& hand) {
    if (Prefs().GetInt(hand.m_Id) != 1)
        return true;
    if (hand.m_RepeatAfterMinutes == 0)
        return false;
    // A missing or damaged time reads as long ago.
    const std::string text = Prefs().GetString(TimeKey(hand));
    // from_chars leaves this 0 untouched when it fails.
    std::int64_t stored = 0;
    std::from_chars(text.data(), text.data() + text.size(), stored);
    return Now() - Ticks(stored & kTicksMask) > std::chrono::minutes(hand.m_RepeatAfterMinutes);
}

} // namespace

void FTUEHandEntry::Describe(Fields<FTUEHandEntry>& fields) {
    fields.Add("m_Id", &FTUEHandEntry::m_Id).Required();
    fields.Add("m_Hand", &FTUEHandEntry::m_Hand).Required();
    fields.Add("m_RepeatAfterMinutes", &FTUEHandEntry::m_RepeatAfterMinutes);
}

REGISTER_TYPE(FTUEHandController);

void FTUEHandController::Describe(Fields<FTUEHandController>& fields) {
    fields.Add("m_FTUEHands", &FTUEHandController::m_FTUEHands);
}

void FTUEHandController::OnCreated() {
    for (std::size_t index = 0; index < m_FTUEHands.size(); ++index) {
        m_LessonIndices.emplace(m_FTUEHands[index].m_Id, index);
        m_FTUEHands[index].m_Hand->SetActive(false);
    }
}

void FTUEHandController::ShowFTUEHand(std::string_view handId) {
    const auto found = m_LessonIndices.find(handId);
    if (found == m_LessonIndices.end())
        return Log::Error("The tutorial has no hand \"{}\".", handId);
    const FTUEHandEntry& hand = m_FTUEHands[found->second];
    // A hand that is not due changes nothing, so one that is already up stays.
    if (AI::Config::IsPureAI || !IsDue(hand))
        return;
    MarkAsSeen(hand);
    Prefs().SaveInBackground();

    // Only the latest hand can be hidden later, so an earlier one would stay for good.
    HideFTUEHand();
    m_IsBusy = true;
    m_CurrentLessonIndex = found->second;
    m_FTUEHand = hand.m_Hand;
    m_FTUEHand->SetActive(true);
    m_FTUEHand->SetAsLastSibling();
}

// Without a visible hand the call is ignored, so FTUEController can make it each frame without
// asking.
void FTUEHandController::SetHandPosition(Vec3 position) {
    if (m_IsBusy && m_FTUEHand)
        m_FTUEHand->SetPosition(position);
}

void FTUEHandController::SetHandScreenPosition(Vec2 screen) {
    if (!m_IsBusy || !m_FTUEHand || !m_FTUEHand->Parent())
        return;
    const Object& canvas = *m_FTUEHand->Parent();
    // The pixels become a point in the parent's own space, at depth 0 in its plane, and then a
    // world position. Hence the need for a parent.
    m_FTUEHand->SetPosition(canvas.ToWorld(Vec3(ScreenToWidget(canvas, screen), 0)));
}

void FTUEHandController::HideFTUEHand() {
    if (m_FTUEHand)
        m_FTUEHand->SetActive(false);
    // m_FTUEHand still refers to the hidden hand, so this flag is what stops the setters from
    // moving it.
    m_IsBusy = false;
}

std::vector<Ref<Object>> FTUEHandController::Hands() const {
    std::vector<Ref<Object>> hands;
    for (const FTUEHandEntry& hand : m_FTUEHands)
        hands.push_back(hand.m_Hand);
    return hands;
}

void FTUEHandController::ResetFTUE(bool isDisabled) {
    for (const FTUEHandEntry& hand : m_FTUEHands) {
        // Marking also stamps the current time, so repeat intervals start from now. Clearing can
        // leave the old time in place, because IsDue looks at the flag first.
        if (isDisabled)
            MarkAsSeen(hand);
        else
            Prefs().SetInt(hand.m_Id, 0);
    }
}

} // namespace KVB::Dravik
