/*
 * Runs the legs of the tour in their order with one guide, whose record of names lets each screen
 * be visited once however often it comes up. While a match is played, the guide looks at the
 * screen before each test of the caller's condition, reads away lessons and visits sights that are
 * up for the first time. All visits go through `Show`, which hands the name to the visitor.
 */
#include "harness/Tour.h"

#include "game/GameController.h"
#include "harness/Detective.h"
#include "harness/TourGuide.h"
#include "shell/MainController.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik::Harness {
namespace {

const Object& Lessons() {
    return MainController::GameController()->FTUEController()->Self();
}

std::string PageName(std::string_view lesson, int page) {
    return fmt::format("lesson-{}-{}", lesson, page);
}

/// The lesson on the screen; empty for none.
std::string Lesson() {
    // A lesson goes by the name of the object that holds its panel.
    const Ref<Object> panel = Lessons().FindIf([](const Object& part) { return part.Name() == "Panel"; });
    return panel ? panel->Parent()->Name() : "";
}

} // namespace

void TourGuide::Show(const std::string& name, float seconds) {
    // `insert` reports false for a name already there. In that case no time passes either, so a
    // caller cannot count on the delay.
    if (!m_Seen.insert(name).second)
        return;
    Run(seconds);
    m_Visit(name);
}

void TourGuide::WatchFor(std::vector<Sight> sights) {
    std::ranges::move(sights, std::back_inserter(m_Sights));
}

void TourGuide::PlayUntil(const std::function<bool()>& condition, std::string_view what) {
    Detective::PlayUntil(
        [&] {
            // Looking comes before the condition, so a sight that appears in the very frame that
            // ends the wait is not lost.
            LookAround();
            return condition();
        },
        what);
}

void TourGuide::PlayUntilShown(std::string_view path) {
    PlayUntil([path] { return IsShown(path); }, path);
}

void TourGuide::ReadLessons() {
    // The outer loop takes up a lesson that follows straight on another. The inner one counts
    // pages from 1 for as long as the same lesson stays up.
    for (std::string lesson; !(lesson = Lesson()).empty();) {
        for (int page = 1; Lesson() == lesson; ++page) {
            Show(PageName(lesson, page), page == 1 ? 1.5f : 0.2f);
            // The lesson on playing a hint card comes only to those who open the menu.
            if (lesson.ends_with("IntroInstructions")) {
                Tap(Widget("LocalPanel/Bar/Hints"));
                Run(1.5f);
            } else {
                Detective::PlayOn();
            }
        }
    }
}

void TourGuide::LookAround() {
    ReadLessons();
    for (const Sight& sight : m_Sights)
        if (!m_Seen.contains(sight.name) && sight.isUp()) {
            Show(sight.name, sight.seconds);
            // The time given to the sight may have brought up a lesson, which would cover the next
            // sight.
            ReadLessons();
        }
}

void TourGuide::CheckSeen(const std::string& name) const {
    if (!m_Seen.contains(name))
        throw std::runtime_error(fmt::format("The screen \"{}\" never came up.", name));
}

void TourGuide::CheckSights() const {
    for (const Sight& sight : m_Sights)
        CheckSeen(sight.name);
}

void TourGuide::CheckLessons() const {
    // A child without a panel is no lesson. The first page stands for the whole of it.
    for (const Ref<Object>& banner : Lessons().Children())
        if (banner->Find("Panel"))
            CheckSeen(PageName(banner->Name(), 1));
}

void TakeTour(const ScreenVisitor& visit) {
    TourGuide guide(visit);
    for (const auto leg : {TourMenus, TourFirstMatch, TourPopUps, TourHintCards, TourFullTable, TourMishaps})
        leg(guide);
    // Checked after the last leg and not after each, since a sight missed in one match may still
    // come up in a later one.
    guide.CheckSights();
}

} // namespace KVB::Dravik::Harness
