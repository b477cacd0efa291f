/*
 * Plays an animator graph on an object. `StepAll` lets animators at rest merely pass time and
 * gives the others a full `Advance`: transitions, the running of time, the pose, and then the
 * calls to events and state behaviours. `Animator` turns names into indices and hands them to its
 * `Player`, which holds the parameters, the place in each layer and the bound clips. The player is
 * made on first use, so parameters can be set before the animator is enabled.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/Rig.h"
#include "engine/core/Time.h"
#include "engine/scene/Roster.h"

namespace Engine {

/// Where one animator stands in its graph.
class Animator::Player {
public:
    Player(Animator& animator, const AnimatorGraph& graph) : m_Animator(animator), m_Graph(graph) {
        for (const AnimatorGraph::State& state : graph.states)
            m_Clips.push_back({state.clip});
        Reset();
    }

    // Goes back to the initial parameters and the first state of each layer. Exits still to be
    // told are dropped, while bound clips and overrides stay.
    void Reset() {
        m_Values.clear();
        for (const AnimatorGraph::Parameter& parameter : m_Graph.parameters)
            m_Values.push_back(parameter.initial);
        m_Layers.clear();
        for (int first : m_Graph.layerStarts)
            m_Layers.push_back({{first}});
        m_LeftStates.clear();
        Disturb();
    }

    // Does its work once. A clip that comes in later is bound by `Replace`.
    void Bind() {
        if (std::exchange(m_IsBound, true))
            return;
        for (Rig::BoundClip& bound : m_Clips)
            bound = m_Rig.Bind(bound.clip, m_Animator.Self());
    }

    // Before the first binding the clip is only stored, and `Bind` picks it up with the rest. The
    // time in the state is kept.
    void Replace(int state, std::shared_ptr<AnimationClip> clip) {
        m_Clips[state] = m_IsBound ? m_Rig.Bind(std::move(clip), m_Animator.Self()) : Rig::BoundClip{std::move(clip)};
        Disturb();
    }

    float Value(int parameter) const { return m_Values[parameter]; }

    // Setting the value that a parameter already has does not wake an animator at rest, so code
    // may set it every frame at little cost.
    void SetValue(int parameter, float value) {
        if (value != std::exchange(m_Values[parameter], value))
            m_IsAtRest = false;
    }

    // A transition under way is dropped. Playing the current state again restarts it without
    // reporting an exit.
    void Play(int layer, int state, float normalisedTime) {
        if (m_Layers[layer].current.state != state)
            m_LeftStates.push_back(m_Layers[layer].current.state);
        // The new cursor is fresh: starting at 0.5 in a clip of 2 seconds, an event at exactly 1
        // second still fires and earlier ones do not.
        m_Layers[layer] = {{state, normalisedTime * Clip(state).length}};
        Disturb();
    }

    AnimatorState Current(int layer) const { return Report(m_Layers.at(layer).current); }
    AnimatorState Next(int layer) const {
        return m_Layers.at(layer).next ? Report(*m_Layers[layer].next) : AnimatorState{};
    }
    const AnimationClip& Clip(int state) const { return *m_Clips[state].clip; }

    /// Lets time pass if that is all there is to do.
    bool TryIdle(float seconds) {
        // Time must go on even at rest, because `Report` derives the normalised time from it.
        // There is no next state to move then, as `IsAtRest` rules that out.
        if (m_IsAtRest)
            for (Layer& layer : m_Layers)
                layer.current.time += seconds * m_Graph.states[layer.current.state].speed;
        return m_IsAtRest;
    }

    void Advance(float seconds) {
        Bind();
        std::vector<Binding> events;
        for (Layer& layer : m_Layers) {
            // At most one transition a step, so that code that polls sees every state.
            const bool hasLeft = TryTransitions(layer);
            Run(layer, seconds, events);
            if (!hasLeft)
                TryTransitions(layer);
        }
        m_IsAtRest = std::ranges::all_of(m_Layers, [this](const Layer& layer) { return IsAtRest(layer); });

        // Whatever the calls do to this animator, its own step is complete by now.
        const std::vector<int> leftStates = std::exchange(m_LeftStates, {});
        // The pose comes before the calls, so that they find this step's values in the fields.
        Pose();
        for (const Binding& event : events)
            event.Call();
        for (int state : leftStates)
            for (const std::shared_ptr<StateBehaviour>& behaviour : m_Graph.states[state].behaviours)
                behaviour->OnStateExit(m_Animator);
    }

private:
    // The time is in seconds, scaled by the speed of the state, and is not wrapped when the clip
    // loops.
    struct Cursor {
        int state;
        float time = 0;
        /// Events at the very time at which it was entered are still to come.
        bool isFresh = true;
    };

    // `next` is set only while a fade is under way. `fade` is its length and `faded` the part that
    // has passed, both in seconds that the speed of a state does not scale.
    struct Layer {
        Cursor current;
        std::optional<Cursor> next;
        float fade = 0;
        float faded = 0;
    };

    void Disturb() {
        m_IsAtRest = false;
        m_MustWriteAll = true;
    }

    float NormalisedTime(const Cursor& cursor) const {
        if (const std::optional<int> parameter = m_Graph.states[cursor.state].timeParameter)
            return Clamp01(m_Values[*parameter]);
        const float length = Clip(cursor.state).length;
        // A clip without length counts as ended from the start: its normalised time is 1 on entry
        // and grows by the second, so an exit time of 1 is reached after the first run.
        return length > 0 ? cursor.time / length : 1 + cursor.time;
    }

    AnimatorState Report(const Cursor& cursor) const {
        return {m_Graph.states[cursor.state].name, NormalisedTime(cursor), Clip(cursor.state).length};
    }

    // A fresh cursor never meets an exit time, so even an exit time of 0 lets the state run once.
    // Without an exit time or conditions, a transition is open at once.
    bool IsOpen(const AnimatorGraph::Transition& transition, const Cursor& from) const {
        const auto holds = [this](const auto& condition) { return condition.HoldsFor(m_Values[condition.parameter]); };
        const bool isTime = !transition.exitTime || (!from.isFresh && NormalisedTime(from) >= *transition.exitTime);
        return isTime && std::ranges::all_of(transition.conditions, holds);
    }

    // Returns true if the layer is in a transition or has just taken one. The first open
    // transition in the list wins.
    bool TryTransitions(Layer& layer) {
        if (layer.next)
            return true;
        for (const AnimatorGraph::Transition& transition : m_Graph.states[layer.current.state].transitions) {
            if (!IsOpen(transition, layer.current))
                continue;
            // Only the transition that is taken uses up its triggers. A layer that comes later in
            // the same step finds them at 0.
            for (const AnimatorGraph::Condition& condition : transition.conditions)
                if (m_Graph.parameters[condition.parameter].isTrigger)
                    m_Values[condition.parameter] = 0;
            layer = {layer.current, Cursor{transition.to}, transition.fade};
            // Arriving at once keeps `fade` above 0 wherever `next` is set, and `Pose` divides by
            // it.
            if (transition.fade <= 0)
                Arrive(layer);
            return true;
        }
        return false;
    }

    void Arrive(Layer& layer) {
        m_LeftStates.push_back(layer.current.state);
        // The next cursor keeps the time it ran during the fade, so the state does not start over.
        layer = {*layer.next};
        m_MustWriteAll = true;
    }

    void Run(Layer& layer, float seconds, std::vector<Binding>& events) {
        Run(layer.current, seconds, events);
        if (!layer.next)
            return;
        // Both states run during a fade, so the events of both fire.
        Run(*layer.next, seconds, events);
        if ((layer.faded += seconds) >= layer.fade)
            Arrive(layer);
    }

    // Collects the events after `before` and up to the new time, so that none fires twice at the
    // border of two steps. With a loop of 1 second, an event at 0.25 and a step from 0.9 to 1.3,
    // laps 0 and 1 are looked at: 0.25 is past, and 1.25 fires.
    void Run(Cursor& cursor, float seconds, std::vector<Binding>& events) const {
        const Rig::BoundClip& bound = m_Clips[cursor.state];
        const float before = cursor.time, length = bound.clip->length;
        const bool wasFresh = std::exchange(cursor.isFresh, false);
        cursor.time += seconds * m_Graph.states[cursor.state].speed;

        const int lastLap = bound.clip->loop ? static_cast<int>(cursor.time / length) : 0;
        for (int lap = bound.clip->loop ? static_cast<int>(before / length) : 0; lap <= lastLap; ++lap) {
            for (std::size_t i = 0; i < bound.events.size(); ++i) {
                const float time = bound.clip->events[i].time + static_cast<float>(lap) * length;
                if ((time > before || (wasFresh && time == before)) && time <= cursor.time)
                    events.push_back(bound.events[i]);
            }
        }
    }

    // At rest, only a change from outside can have an effect: the clip has ended, and no
    // transition is open or waits for its exit time. One that waits for a parameter does not
    // count, because `SetValue` ends the rest.
    bool IsAtRest(const Layer& layer) const {
        const Cursor& cursor = layer.current;
        const AnimatorGraph::State& state = m_Graph.states[cursor.state];
        const auto isPending = [&](const AnimatorGraph::Transition& transition) {
            return IsOpen(transition, cursor) || NormalisedTime(cursor) < transition.exitTime.value_or(0);
        };
        const bool hasEnded = !Clip(cursor.state).loop && cursor.time >= Clip(cursor.state).length;
        return !layer.next && !cursor.isFresh && hasEnded && std::ranges::none_of(state.transitions, isPending);
    }

    Rig::Playback PlaybackOf(const Cursor& cursor) const {
        const AnimationClip& clip = Clip(cursor.state);
        if (m_Graph.states[cursor.state].timeParameter)
            return {&m_Clips[cursor.state], NormalisedTime(cursor) * clip.length};
        // At 5 seconds in a clip of 2 seconds, a loop is posed at 1 and any other clip holds its
        // end at 2.
        return {&m_Clips[cursor.state],
                clip.loop ? std::fmod(cursor.time, clip.length) : std::min(cursor.time, clip.length)};
    }

    void Pose() {
        m_Rig.BeginPose();
        for (const Layer& layer : m_Layers) {
            if (layer.next)
                m_Rig.AddLayer(PlaybackOf(layer.current), PlaybackOf(*layer.next),
                               Eased(Ease::inOut, layer.faded / layer.fade));
            else
                m_Rig.AddLayer(PlaybackOf(layer.current), {}, 0);
        }
        m_Rig.WritePose(std::exchange(m_MustWriteAll, false));
    }

    Animator& m_Animator;
    const AnimatorGraph& m_Graph;
    Rig m_Rig;
    /// By state.
    std::vector<Rig::BoundClip> m_Clips;
    std::vector<float> m_Values;
    std::vector<Layer> m_Layers;
    /// Those whose behaviours are still to be told.
    std::vector<int> m_LeftStates;
    bool m_IsBound = false;
    bool m_IsAtRest = false;
    bool m_MustWriteAll = true;
};

REGISTER_TYPE(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("graph", &Animator::m_Graph).Required();
    fields.Add("speed", &Animator::speed);
    fields.Add("realTime", &Animator::realTime);
    fields.Operation("SetTrigger", &Animator::SetTrigger);
    fields.Operation("Play", &Animator::PlayFromStart);
}

void Animator::StepAll() {
    const auto secondsFor = [real = Time::RealDelta(), scaled = Time::Delta()](const Animator& animator) {
        return (animator.realTime ? real : scaled) * animator.speed;
    };
    const auto step = [&](Animator& animator) {
        try {
            // The calls of an animator stepped earlier in this frame may have disabled this one.
            if (animator.IsLive())
                animator.Advance(secondsFor(animator));
        } catch (const std::exception& exception) {
            Log::Exception(exception, "in the animator of " + animator.Self().Path());
        }
    };

    // The busy ones are gathered before any of them steps, because their calls may enable or
    // disable animators and so change the roster during the loop.
    std::vector<Animator*> busy;
    for (Animator* animator : Roster<Animator>::All())
        if (!animator->Playing().TryIdle(secondsFor(*animator)))
            busy.push_back(animator);
    for (Animator* animator : busy)
        step(*animator);
}

Animator::Player& Animator::Playing() const {
    if (!m_Graph)
        throw std::logic_error(fmt::format("The animator of {} has no graph", Self().Path()));
    // Queries that are const may be the first to need the player, hence the mutable member and the
    // cast.
    if (!m_Player)
        m_Player = std::make_unique<Player>(const_cast<Animator&>(*this), *m_Graph);
    return *m_Player;
}

void Animator::OnEnabled() {
    // This throws if there is no graph, and it does so before `Join`, so every animator in the
    // roster has one.
    Player& player = Playing();
    Roster<Animator>::Join(this);
    player.Bind();
}

void Animator::OnDisabled() {
    Roster<Animator>::Leave(this);
    // Only an inactive object resets the player. If just the component is disabled, states and
    // parameters wait as they are.
    if (m_Player && !Self().IsActive())
        m_Player->Reset();
}

// Logs an unknown name and a missing graph alike. The callers then do nothing or return 0.
std::optional<int> Animator::ParameterNamed(std::string_view name) const {
    const std::optional<int> parameter = m_Graph ? m_Graph->FindParameter(name) : std::nullopt;
    if (!parameter)
        Log::Error("[Animator] {} has no parameter \"{}\"", Self().Path(), name);
    return parameter;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const std::optional<int> parameter = ParameterNamed(name))
        Playing().SetValue(*parameter, value);
}

float Animator::GetFloat(std::string_view name) const {
    const std::optional<int> parameter = ParameterNamed(name);
    return parameter ? Playing().Value(*parameter) : 0;
}

void Animator::Play(std::string_view state, int layer, float normalisedTime) {
    // Without a graph the count is 0, so `m_Graph` is not touched and the error below is logged. A
    // layer out of range ends there too.
    for (int candidate = 0; candidate < LayerCount(); ++candidate)
        if (layer < 0 || layer == candidate)
            if (const std::optional<int> index = m_Graph->FindState(candidate, state))
                return Playing().Play(candidate, *index, normalisedTime);
    Log::Error("[Animator] {} has no state \"{}\"", Self().Path(), state);
}

void Animator::Advance(float seconds) {
    Playing().Advance(seconds);
}

int Animator::LayerCount() const {
    return m_Graph ? static_cast<int>(m_Graph->layerStarts.size()) : 0;
}

AnimatorState Animator::CurrentState(int layer) const {
    return Playing().Current(layer);
}

AnimatorState Animator::NextState(int layer) const {
    return Playing().Next(layer);
}

std::optional<float> Animator::ClipLength(std::string_view clipName) const {
    const Player& player = Playing();
    for (int state = 0; state < std::ssize(m_Graph->states); ++state)
        if (m_Graph->states[state].clipName == clipName)
            return player.Clip(state).length;
    return std::nullopt;
}

void Animator::OverrideClip(std::string_view clipName, std::shared_ptr<AnimationClip> clip) {
    if (!ClipLength(clipName))
        Log::Error("[Animator] {} has no clip \"{}\"", Self().Path(), clipName);
    // Names are compared with those in the graph, which an override leaves alone, so it can be
    // replaced or undone under the same name. Every state that uses the clip is changed.
    for (int state = 0; state < std::ssize(m_Graph->states); ++state)
        if (m_Graph->states[state].clipName == clipName)
            Playing().Replace(state, clip ? clip : m_Graph->states[state].clip);
}

void Animator::Check() {
    Playing().Bind();
}

} // namespace Engine
