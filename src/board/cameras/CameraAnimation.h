#pragma once

#include "engine/scene/Camera.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
}

namespace KVB::Dravik::Cameras {

enum class CamAnimInTransition { NoTransitionToAnimCamera };
enum class CamAnimOutTransition { PositionNextCamBasedOnAnimCam };

/// A rig with an animated camera of its own, such as a board's opening flight.
class CameraAnimation final : public Component {
public:
    static void Describe(Fields<CameraAnimation>& fields);

    bool IsRunning() const { return m_IsRunning; }
    Ref<Engine::Camera> Camera() const { return m_Camera; }
    Signal<CameraAnimation&>& OnFinished() { return m_OnFinished; }

    /// Either camera may be none.
    void StartAnimation(Ref<Engine::Camera> prevCamera, CamAnimInTransition inTransition,
                        CamAnimOutTransition outTransition, Ref<Engine::Camera> nextCamera);
    void StopAnimation();
    /// Hands the view to the next camera, at the pose that the rig has reached.
    void RunOutro();

    void OnAnimationComplete() { StopAnimation(); }
    void SendEvent(const std::string& eventName);

    std::string AnimationId = "IntroSequence";

private:
    void OnCreated() override;

    Ref<Engine::Camera> m_Camera;
    Ref<Animator> m_Animator;
    CamAnimOutTransition m_OutTransition = CamAnimOutTransition::PositionNextCamBasedOnAnimCam;
    Ref<Engine::Camera> m_OutCamera;
    bool m_IsRunning = false;
    Signal<CameraAnimation&> m_OnFinished;
};

} // namespace KVB::Dravik::Cameras
