#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Carries one card out of the envelope to its place and turns it. Its animation reports through it to the bus.
class MurderCardLocator final : public Component {
public:
    static void Describe(Fields<MurderCardLocator>& fields);

    /// "OnCard2Flipped" for the second card and "Flipped".
    std::string EventName(std::string_view what) const;

    /// Shows a tick or a cross over the card.
    void ShowMark(bool isRight);
    void HideMarks();

private:
    void Report(std::string_view what);
    void ReportArrival();
    void Spread();

    /// From 1, left to right.
    int m_Number = 1;
    float m_Spacing = 0;
    /// From 0 in the envelope to 1 in the card's own column.
    float m_Spread = 0;
};

} // namespace KVB::Dravik
