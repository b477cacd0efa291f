#pragma once

#include "harness/Tour.h"

#include <set>
#include <vector>

namespace KVB::Dravik::Harness {

/// Keeps track of what a tour has seen, and watches out for the screens that a match brings up in its own time.
class TourGuide {
public:
    /// A screen that is visited when it first comes up.
    struct Sight {
        std::string name;
        std::function<bool()> isUp;
        /// How long it takes to look its best.
        float seconds = 0.6f;
    };

    explicit TourGuide(ScreenVisitor visit) : m_Visit(std::move(visit)) {}

    /// Lets the screen settle for that long and visits it, unless it has been seen.
    void Show(const std::string& name, float seconds = 0.2f);
    void WatchFor(std::vector<Sight> sights);
    /// Plays for the human by taps, stopping at every lesson and sight on the way.
    void PlayUntil(const std::function<bool()>& condition, std::string_view what);
    void PlayUntilShown(std::string_view path);
    /// Visits each page of the lessons that are up, and taps them away.
    void ReadLessons();
    /// Throws if a sight never came up.
    void CheckSights() const;
    /// In a match: throws if one of its lessons never came up.
    void CheckLessons() const;

private:
    void LookAround();
    void CheckSeen(const std::string& name) const;

    ScreenVisitor m_Visit;
    std::vector<Sight> m_Sights;
    std::set<std::string> m_Seen;
};

/// The legs of the tour, in their order.
void TourMenus(TourGuide& guide);
void TourFirstMatch(TourGuide& guide);
void TourPopUps(TourGuide& guide);
void TourHintCards(TourGuide& guide);
void TourFullTable(TourGuide& guide);
void TourMishaps(TourGuide& guide);

} // namespace KVB::Dravik::Harness
