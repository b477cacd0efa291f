/*
 * Turns a wheel with the pointer and lets it run down through a state machine that `OnFrame`
 * drives. While a drag lasts, `FollowDrag` turns the wheel and records its movement, and the end
 * of the drag makes a spin rate of that record. A fast wheel coasts and then eases towards a fixed
 * angle; a slow one merely coasts until it stands still.
 */
#include "frontend/spinners/SpinnerBehaviour.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"

namespace KVB::Dravik {
namespace {

struct angleRange {
    int minAngle, maxAngle;
};

using Wheel = SpinnerBehaviour;

constexpr angleRange m_AngleRange[Wheel::NUM_SETS][Wheel::NUM_LEVELS][Wheel::NUM_ZONES]{
    {
        {{0, 54}, {83, 137}, {166, 220}, {249, 285}, {314, 332}},
        {{0, 54}, {79, 133}, {158, 212}, {237, 273}, {299, 335}},
        {{0, 54}, {75, 129}, {151, 205}, {226, 262}, {288, 342}},
        {{0, 54}, {72, 126}, {144, 198}, {216, 252}, {270, 342}},
    },
    {
        {{0, 36}, {80, 116}, {157, 195}, {239, 266}, {306, 320}},
        {{0, 36}, {72, 126}, {162, 198}, {234, 270}, {306, 324}},
        {{0, 36}, {68, 124}, {157, 193}, {226, 262}, {294, 330}},
        {{0, 36}, {60, 114}, {138, 174}, {198, 252}, {276, 330}},
    },
};

constexpr int kSegments = 72;
constexpr int kDegreesPerSegment = 360 / kSegments;
constexpr float kIconRadius = 1.6f;
constexpr float kIconDepth = -0.05f;

} // namespace

REGISTER_TYPE(SpinnerBehaviour);

void SpinnerBehaviour::Describe(Fields<SpinnerBehaviour>& fields) {
    fields.Add("m_WinningIcons", &SpinnerBehaviour::m_WinningIcons);
    fields.Add("m_Set", &SpinnerBehaviour::m_Set);
    fields.Add("m_Level", &SpinnerBehaviour::m_Level);
    fields.Operation("OnResetButtonPressed", &SpinnerBehaviour::OnResetButtonPressed);
}

void SpinnerBehaviour::OnFirstFrame() {
    m_CentrePos = Scenes::Find("Main Camera")->Get<Camera>()->WorldToScreen(Self().Position());
    OnResetButtonPressed();
}

void SpinnerBehaviour::OnResetButtonPressed() {
    // `SetupSpinner` indexes the table unchecked, so both fields are brought into range first: a
    // level of 7 becomes 3.
    m_Level = std::clamp(m_Level, 0, NUM_LEVELS - 1);
    m_Set = std::clamp(m_Set, 0, NUM_SETS - 1);
    SetupSpinner();
}

void SpinnerBehaviour::SetupSpinner() {
    TurnTo(0);
    m_SpinRate = 0;
    m_State = STATE::eNone;
    // The gaps of the former layout are closed first, or they would remain beside the new ones.
    SetSegmentRange(1, kSegments, true);
    for (int zone = 0; zone < NUM_ZONES; ++zone) {
        const auto [from, to] = m_AngleRange[m_Set][m_Level][zone];
        // Segments are numbered from 1 and span 5 degrees each: a zone from 83 to 137 hides
        // segments 17 to 28.
        SetSegmentRange(from / kDegreesPerSegment + 1, to / kDegreesPerSegment + 1, false);
        Object& icon = *m_WinningIcons[zone];
        icon.SetParent(&Self());
        // Minus the middle of the zone, so 239 to 266 gives -252.5; dividing as integers would
        // drop the half.
        icon.SetLocalEuler({0, 0, static_cast<float>(from + to) / -2});
        icon.SetLocalPosition({Vec2(icon.LocalRotation() * kUp) * kIconRadius, kIconDepth});
    }
}

void SpinnerBehaviour::SetSegmentRange(int first, int last, bool shown) {
    for (int segment = first; segment <= last; ++segment)
        Scenes::Find(fmt::format("Wheel/Segments/Segment{:03}", segment), Search::All)->SetActive(shown);
}

void SpinnerBehaviour::OnBeginDrag(const PointerEvent& event) {
    m_StartAngle = m_Angle = glm::mod(m_Angle, 360.0f);
    m_StartPosition = m_CurrentPosition = event.position - m_CentrePos;
    m_State = STATE::eDragging;
}

void SpinnerBehaviour::OnEndDrag(const PointerEvent&) {
    posTime sum;
    for (const posTime& sample : m_DragRecord) {
        sum.dragAngle += sample.dragAngle;
        sum.timestep += sample.timestep;
    }
    // Five samples of 10 degrees in 0.02 seconds each make 50 / 0.1 = 500 degrees a second, which
    // is above 400 and counts as flung. Without any recorded time the rate is 0.
    m_StartSpinRate = m_SpinRate = sum.timestep > 0 ? sum.dragAngle / sum.timestep : 0;
    m_State = std::abs(m_SpinRate) > m_MinSpinRate ? STATE::eSpinning : STATE::eSlowingDown;
}

void SpinnerBehaviour::OnFrame() {
    // A press halts the wheel whatever its state; a drag that follows sets its own state in
    // `OnBeginDrag`.
    if (Input::WasPressed()) {
        m_State = STATE::eNone;
        return;
    }
    switch (m_State) {
    case STATE::eDragging: return FollowDrag();
    case STATE::eSpinning:
        Coast();
        if (std::abs(m_SpinRate) < m_MinSpinRate) {
            // Two turns in the direction of the spin, corrected so as to end on 325. From angle
            // 100 that is 720 - 100 + 325 = 945, or -495 the other way round.
            m_AngleToGo = std::copysign(m_MinAngleToStop, m_StartSpinRate) - glm::mod(m_Angle, 360.0f) + m_TargetAngle;
            m_State = STATE::eSlowingDownToPoint;
        }
        return;
    case STATE::eSlowingDown:
        Coast();
        if (std::abs(m_SpinRate) < m_SlowestSpinRate) {
            m_SpinRate = 0;
            m_State = STATE::eStopped;
        }
        return;
    case STATE::eSlowingDownToPoint: return ApproachTarget();
    default: return;
    }
}

void SpinnerBehaviour::FollowDrag() {
    const Vec2 from = m_StartPosition, to = m_CurrentPosition;
    const float angle = m_StartAngle + glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
    // Half a turn from where the drag began the angle changes sign, which is no movement of the wheel.
    m_DragRecord[m_DragRecordIndex] = {std::remainder(angle - m_Angle, 360.0f), Time::Delta()};
    m_DragRecordIndex = (m_DragRecordIndex + 1) % recallNumber;
    // Only now, because the sample above measures the movement from the old `m_Angle`.
    TurnTo(angle);
}

void SpinnerBehaviour::Coast() {
    m_SpinRate *= 1 - m_DecayRate * Time::Delta();
    TurnTo(glm::mod(m_Angle + m_SpinRate * Time::Delta(), 360.0f));
}

// Covers 0.7 of the remaining angle a second, but no faster than the spin rate left over from
// coasting, so the easing begins at about 571 degrees (400 / 0.7). The rest shrinks by a fraction
// each frame and would not reach 0, hence the snap threshold.
void SpinnerBehaviour::ApproachTarget() {
    const float easedRate = m_AngleToGo * m_DecayRate;
    const float step = Time::Delta() * (std::abs(easedRate) > std::abs(m_SpinRate) ? m_SpinRate : easedRate);
    m_AngleToGo -= step;
    if (std::abs(m_AngleToGo) > m_SnapThreshold)
        TurnTo(glm::mod(m_Angle + step, 360.0f));
    else
        m_State = STATE::eNone;
}

void SpinnerBehaviour::TurnTo(float angle) {
    m_Angle = angle;
    Self().SetLocalEuler({0, 0, angle});
}

} // namespace KVB::Dravik
