#pragma once

#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

/// A prize wheel that is turned by dragging. Let go gently it coasts to a halt; flung, it always ends on the same
/// angle. Its five prize zones are gaps in the ring "Wheel/Segments/Segment001" to "Segment072", seen by "Main Camera".
class SpinnerBehaviour final : public Component, public IDragHandler {
public:
    enum class STATE { eNone, eDragging, eSpinFailed, eSpinning, eSlowingDown, eSlowingDownToPoint, eStopped };

    static constexpr int NUM_SETS = 2;
    static constexpr int NUM_LEVELS = 4;
    static constexpr int NUM_ZONES = 5;

    static void Describe(Fields<SpinnerBehaviour>& fields);

    STATE State() const { return m_State; }
    /// Stops the wheel at angle 0 and lays out the zones of its set and level.
    void SetupSpinner();
    void SetSegmentRange(int first, int last, bool shown);
    void OnResetButtonPressed();

private:
    // In degrees, and degrees a second.
    static constexpr float m_MinSpinRate = 400;
    static constexpr float m_TargetAngle = 325;
    static constexpr float m_SlowestSpinRate = 2;
    static constexpr float m_SnapThreshold = 0.01f;
    static constexpr float m_DecayRate = 0.7f;
    static constexpr float m_MinAngleToStop = 720;
    static constexpr int recallNumber = 5;

    struct posTime {
        float dragAngle = 0;
        float timestep = 0;
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { m_CurrentPosition = event.position - m_CentrePos; }
    void OnEndDrag(const PointerEvent&) override;

    void FollowDrag();
    void Coast();
    void ApproachTarget();
    void TurnTo(float angle);

    std::array<Ref<Object>, NUM_ZONES> m_WinningIcons;
    int m_Set = 0;
    int m_Level = 0;

    STATE m_State = STATE::eNone;
    float m_Angle = 0;
    float m_StartAngle = 0;
    float m_AngleToGo = 0;
    float m_SpinRate = 0;
    float m_StartSpinRate = 0;
    /// On the screen; the pointer's positions count from the centre.
    Vec2 m_CentrePos{0}, m_StartPosition{0}, m_CurrentPosition{0};
    std::array<posTime, recallNumber> m_DragRecord;
    int m_DragRecordIndex = 0;
};

} // namespace KVB::Dravik
