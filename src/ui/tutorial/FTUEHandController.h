#pragma once

#include "kit/Kit.h"

#include <map>

namespace KVB::Dravik {

struct FTUEHandEntry {
    static void Describe(Fields<FTUEHandEntry>& fields);

    /// Also the preference that marks the hand as seen.
    std::string m_Id;
    Ref<Object> m_Hand;
    /// 0 for never, less for every time.
    int m_RepeatAfterMinutes = 0;
};

/// The hands that point at what to tap. Each shows once, and perhaps again for a player who has been away.
class FTUEHandController final : public Component {
public:
    static void Describe(Fields<FTUEHandController>& fields);

    /// An id that the table lacks is logged.
    void ShowFTUEHand(std::string_view handId);
    /// Moves the hand that is showing to a world position.
    void SetHandPosition(Vec3 position);
    /// Moves the hand that is showing over a point of the screen, in pixels.
    void SetHandScreenPosition(Vec2 screen);
    void HideFTUEHand();
    bool IsBusy() const { return m_IsBusy; }
    /// Every hand of the table, whether it shows or not.
    std::vector<Ref<Object>> Hands() const;

    /// Marks every hand as seen, or as unseen.
    void ResetFTUE(bool isDisabled);

private:
    void OnCreated() override;

    std::vector<FTUEHandEntry> m_FTUEHands;
    bool m_IsBusy = false;
    std::size_t m_CurrentLessonIndex = 0;
    std::map<std::string, std::size_t, std::less<>> m_LessonIndices;
    Ref<Object> m_FTUEHand;
};

} // namespace KVB::Dravik
