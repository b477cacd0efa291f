/*
 * Small behaviours for objects on the board: a swing that can be reversed midway, two trigger
 * handlers that open doors through animators, and a marker for a room's centre. The swing runs as
 * a routine over several frames and shares its angle and direction with the method that starts it.
 */
#include "board/visuals/Props.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Text.h"
#include "kit/EventManager.h"

namespace KVB::Dravik {

namespace {

constexpr float kDoorVolume = 0.7f;

}

REGISTER_TYPE(AnimatedRotation);
REGISTER_TYPE(OpenMansionMainDoors);
REGISTER_TYPE(DoorOpeningIntro);
REGISTER_TYPE(DebugRoomLocator);

void AnimatedRotation::Describe(Fields<AnimatedRotation>& fields) {
    fields.Add("m_RotateAmount", &AnimatedRotation::m_RotateAmount);
    fields.Add("m_RotateDuration", &AnimatedRotation::m_RotateDuration);
    fields.Add("m_RotationAxis", &AnimatedRotation::m_RotationAxis);
    fields.Operation("StartAnimating", &AnimatedRotation::StartAnimating);
}

void AnimatedRotation::OnCreated() {
    // The resting angle is read once, and both ends of the swing derive from it, so repeated
    // swings do not drift. From z = 90 with an amount of 180 about Z, the end is z = 270.
    m_Angle = m_StartAngle = m_EndAngle = Self().LocalEuler();
    m_EndAngle[static_cast<int>(m_RotationAxis)] += m_RotateAmount;
}

void AnimatedRotation::StartAnimating() {
    m_AnimIEnum.Stop();
    // A routine stopped midway never reaches the flip at its own end, so the direction is turned
    // here instead.
    if (m_CurrentlyAnimating)
        m_Forward = !m_Forward;
    m_AnimIEnum = StartRoutine(RotateNow());
}

Routine AnimatedRotation::RotateNow() {
    m_CurrentlyAnimating = true;
    // Starts from the angle reached so far. A swing from 0 to 180 that is interrupted at 90 goes
    // back from 90 to 0, and takes the full duration for it.
    const Vec3 from = m_Angle;
    const Vec3 to = m_Forward ? m_EndAngle : m_StartAngle;
    for (const double start = Time::Now(); Time::Now() - start < m_RotateDuration;) {
        m_Angle = Lerp(from, to, static_cast<float>(Time::Now() - start) / m_RotateDuration);
        Self().SetLocalEuler(m_Angle);
        co_await NextFrame();
    }
    // The loop's last step falls short of the target, so the exact angle is set here. A duration
    // of 0 skips the loop, and with it the division, and jumps straight to the end.
    m_Angle = to;
    Self().SetLocalEuler(m_Angle);
    m_CurrentlyAnimating = false;
    m_Forward = !m_Forward;
}

void OpenMansionMainDoors::Describe(Fields<OpenMansionMainDoors>& fields) {
    fields.Add("m_DoorAnimator", &OpenMansionMainDoors::m_DoorAnimator).Required();
    fields.Add("m_OpenDoor", &OpenMansionMainDoors::m_OpenDoor);
    fields.Add("m_Audio", &OpenMansionMainDoors::m_Audio).Required();
}

void OpenMansionMainDoors::OnCreated() {
    // Nothing arrives after the intro, and a live trigger looks at every tile in every frame.
    for (const char* event : {"IntroFinished", "GameContinued"})
        Bus().RegisterListener(event, {this, [this] { Self().Get<BoxCollider>()->SetEnabled(false); }});
}

void OpenMansionMainDoors::OnTriggerEnter(BoxCollider&) {
    m_DoorAnimator->SetTrigger("OpenDoors");
    // The sound is optional, unlike the animator and the audio source.
    if (m_OpenDoor)
        m_Audio->PlayOneShot(m_OpenDoor, kDoorVolume);
}

void DoorOpeningIntro::OnTriggerEnter(BoxCollider& other) {
    if (other.Self().Name() == "DoorOpeningIntro")
        other.Self().Parent()->Parent()->Get<Animator>()->SetBool("DoorOpeningIntro", true);
}

Vec3 DebugRoomLocator::RoomLocation() const {
    const Ref<Text> label = Self().FindInChildren<Text>();
    return (label ? label->Self() : Self()).Position();
}

} // namespace KVB::Dravik
