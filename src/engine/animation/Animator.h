#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Object.h"

namespace Engine {

class Animator;
class AnimatorGraph;

/// Code that content attaches to a state. All animators of one graph share the instance.
class StateBehaviour : public Reflected {
public:
    virtual void OnStateExit(Animator& animator) = 0;
};

struct AnimatorState {
    /// Empty for the next state while no transition is under way.
    std::string_view name;
    /// The time in the state over the length of its clip. It goes on past 1.
    float normalisedTime = 0;
    float length = 0;

    bool Is(std::string_view state) const { return name == state; }
};

/// Runs the state machines of a graph (`content/animators/`) over the fields on and below its object.
///
/// A field that some state animates has the value from the scene in the states that do not. Fields are written only
/// while something changes. Deactivating the object resets states and parameters; disabling the animator pauses it.
class Animator final : public Component {
public:
    static void Describe(Fields<Animator>& fields);
    /// Advances every live animator by this frame's time. The runtime calls this.
    static void StepAll();

    Animator();
    ~Animator() override;

    /// A parameter or state that the graph lacks is logged as an error, so that misspellings show.
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name) { SetFloat(name, 1); }
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    float GetFloat(std::string_view name) const;

    /// Makes a state current, in the first layer that has it or in the given one. The fields follow in the next step.
    void Play(std::string_view state, int layer = -1, float normalisedTime = 0);
    /// Steps this animator now; 0 only applies the current states.
    void Advance(float seconds);

    int LayerCount() const;
    AnimatorState CurrentState(int layer = 0) const;
    AnimatorState NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return !NextState(layer).name.empty(); }

    /// A clip is named after its state, or after its file.
    std::optional<float> ClipLength(std::string_view clipName) const;
    /// Plays another clip in place of a named one; none brings the original back.
    void OverrideClip(std::string_view clipName, std::shared_ptr<AnimationClip> clip);

    /// Looks up the target of every curve and event. A fault throws a `ContentError`.
    void Check();

    float speed = 1;
    /// Runs on unscaled time, for what moves while the game is paused.
    bool realTime = false;

private:
    class Player;

    void OnEnabled() override;
    void OnDisabled() override;
    Player& Playing() const;
    std::optional<int> ParameterNamed(std::string_view name) const;
    void PlayFromStart(std::string_view state) { Play(state); }

    std::shared_ptr<AnimatorGraph> m_Graph;
    mutable std::unique_ptr<Player> m_Player;
};

} // namespace Engine
