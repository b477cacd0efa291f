/*
 * Plays an animated rig that has its own camera and then gives the view to another camera.
 * StartAnimation switches camera and animator on; OnAnimationComplete or a direct StopAnimation
 * switches them off again by way of RunOutro, which also tells the listeners of OnFinished.
 */
#include "board/cameras/CameraAnimation.h"

#include "engine/animation/Animator.h"
#include "kit/EventManager.h"

namespace KVB::Dravik::Cameras {

REGISTER_TYPE(CameraAnimation);

void CameraAnimation::Describe(Fields<CameraAnimation>& fields) {
    fields.Add("AnimationId", &CameraAnimation::AnimationId);
    fields.Add("m_Camera", &CameraAnimation::m_Camera).Required();
    fields.Operation("OnAnimationComplete", &CameraAnimation::OnAnimationComplete);
    fields.Operation("SendEvent", &CameraAnimation::SendEvent);
}

// Camera and animator stay off until StartAnimation, so that the rig neither takes the view nor
// plays by itself.
void CameraAnimation::OnCreated() {
    m_Animator = Self().Get<Animator>();
    m_Camera->SetEnabled(false);
    m_Animator->SetEnabled(false);
}

void CameraAnimation::StartAnimation(Ref<Engine::Camera> prevCamera, CamAnimInTransition inTransition,
                                     CamAnimOutTransition outTransition, Ref<Engine::Camera> nextCamera) {
    m_IsRunning = true;
    m_OutTransition = outTransition;
    m_OutCamera = nextCamera;
    // This may be the same camera as nextCamera; RunOutro then enables it again.
    if (prevCamera && inTransition == CamAnimInTransition::NoTransitionToAnimCamera)
        prevCamera->SetEnabled(false);
    m_Camera->SetEnabled(true);
    m_Animator->SetEnabled(true);
    // A stopped animator is paused where it stood; one step without "Run" takes it back to rest.
    m_Animator->Advance(0);
    m_Animator->SetBool("Run", true);
}

void CameraAnimation::StopAnimation() {
    m_Camera->SetEnabled(false);
    m_Animator->SetBool("Run", false);
    RunOutro();
}

void CameraAnimation::RunOutro() {
    if (m_OutCamera && m_OutTransition == CamAnimOutTransition::PositionNextCamBasedOnAnimCam) {
        m_OutCamera->Self().SetPosition(m_Camera->Self().Position());
        m_OutCamera->Self().SetRotation(m_Camera->Self().Rotation());
        m_OutCamera->fieldOfView = m_Camera->fieldOfView;
        m_OutCamera->SetEnabled(true);
    }
    m_Animator->SetEnabled(false);
    m_IsRunning = false;
    // Raised last, so that a listener already finds IsRunning() false and may start the rig again
    // without this method undoing it.
    m_OnFinished(*this);
}

void CameraAnimation::SendEvent(const std::string& eventName) {
    Bus().SendEvent(eventName);
}

} // namespace KVB::Dravik::Cameras
