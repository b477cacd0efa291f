/*
 * Places one of three cards by its number and turns calls from its animation into bus events.
 * RevealAccusationUI listens for these under the names that EventName builds.
 */
#include "ui/accusation/MurderCardLocator.h"

#include "kit/EventManager.h"

namespace KVB::Dravik {

REGISTER_TYPE(MurderCardLocator);

void MurderCardLocator::Describe(Fields<MurderCardLocator>& fields) {
    fields.Add("m_Number", &MurderCardLocator::m_Number);
    fields.Add("m_Spacing", &MurderCardLocator::m_Spacing);
    fields.Add("m_Spread", &MurderCardLocator::m_Spread).OnChange(&MurderCardLocator::Spread);
    fields.Operation("Report", &MurderCardLocator::Report);
    fields.Operation("ReportArrival", &MurderCardLocator::ReportArrival);
}

std::string MurderCardLocator::EventName(std::string_view what) const {
    return fmt::format("OnCard{}{}", m_Number, what);
}

void MurderCardLocator::ShowMark(bool isRight) {
    const Ref<Object> mark = Self().Find(isRight ? "TickImage" : "CrossImage");
    // Last among its siblings, the mark lies over the card.
    mark->SetAsLastSibling();
    mark->SetActive(true);
}

void MurderCardLocator::HideMarks() {
    // Clears both, since ShowMark leaves the other mark as it was.
    for (const char* mark : {"TickImage", "CrossImage"})
        Self().Find(mark)->SetActive(false);
}

void MurderCardLocator::Report(std::string_view what) {
    Bus().SendEvent(EventName(what));
}

void MurderCardLocator::ReportArrival() {
    // The three travel together, so the last speaks for all.
    if (m_Number == 3)
        Bus().SendEvent("OnCardsExitEnvelopeComplete");
}

void MurderCardLocator::Spread() {
    // Card 2 stays in the middle. With a spacing of 200 and a spread of 0.5, card 1 stands at -100
    // and card 3 at 100. The height is kept.
    Self().SetAnchoredPosition({static_cast<float>(m_Number - 2) * m_Spacing * m_Spread, Self().AnchoredPosition().y});
}

} // namespace KVB::Dravik
