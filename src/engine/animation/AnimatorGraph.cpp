/*
 * Builds an animator graph from content and resolves the names in it to indices, which the player
 * then uses. The order of reading matters: parameters come first, because states and conditions
 * look them up, and within a layer all states come before the transitions that join them. The
 * states of all layers share one list, in which `layerStarts` marks where each layer begins.
 */
#include "engine/animation/AnimatorGraph.h"

#include "engine/core/Paths.h"

#include <sstream>

namespace Engine {

// Equality is exact, which suits bools, triggers and whole numbers.
bool AnimatorGraph::Condition::HoldsFor(float value) const {
    switch (test) {
    case Test::Equal: return value == operand;
    case Test::Unequal: return value != operand;
    case Test::Less: return value < operand;
    case Test::Greater: break;
    }
    return value > operand;
}

std::optional<DataNode> AnimatorGraph::FileContent(const std::string& path) {
    const std::filesystem::path file = Paths::Content() / "animators" / (path + ".json");
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(file, error) ? std::optional(DataNode::Load(file)) : std::nullopt;
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::LoadResource(const std::string& path) {
    const std::optional<DataNode> content = FileContent(path);
    return content ? Read(*content) : nullptr;
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::Read(const DataNode& content) {
    content.AllowOnly({"parameters", "layers", "states", "transitions"});
    const auto graph = std::make_shared<AnimatorGraph>();
    if (const auto parameters = content.Find("parameters")) {
        for (const auto& [name, value] : parameters->Members()) {
            // The text "trigger" in place of a value declares a trigger, which starts at 0. A bool
            // becomes 0 or 1, as all parameters are floats.
            const bool isTrigger = value.IsString() && value.AsString() == "trigger";
            graph->parameters.push_back({name,
                                         isTrigger        ? 0
                                         : value.IsBool() ? value.AsBool()
                                                          : value.AsFloat(),
                                         isTrigger});
        }
    }
    // Content without "layers" is itself the only layer.
    for (const DataNode& layer : content.Find("layers").value_or(content).OneOrMore())
        graph->ReadLayer(layer);
    return graph;
}

std::optional<int> AnimatorGraph::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? std::nullopt : std::optional<int>(found - parameters.begin());
}

std::optional<int> AnimatorGraph::FindState(int layer, std::string_view name) const {
    // A layer ends where the next begins, and the last one ends with the list. With starts 0 and 3
    // and five states, layer 0 has states 0 to 2 and layer 1 has 3 and 4.
    const int end = layer + 1 < std::ssize(layerStarts) ? layerStarts[layer + 1] : static_cast<int>(states.size());
    for (int state = layerStarts[layer]; state < end; ++state)
        if (states[state].name == name)
            return state;
    return std::nullopt;
}

void AnimatorGraph::ReadLayer(const DataNode& content) {
    // The start is noted before the states are added, and `ReadTransition` takes the last start as
    // the layer being read.
    layerStarts.push_back(static_cast<int>(states.size()));
    for (const auto& [name, state] : content["states"].Members())
        states.push_back(ReadState(name, state));
    // Without a state of its own, the layer's start would point at a state of the next layer or
    // past the end of the list, and the player begins there.
    if (layerStarts.back() == std::ssize(states))
        content.Fail("a layer needs a state");
    if (const auto transitions = content.Find("transitions"))
        for (const DataNode& transition : transitions->Items())
            ReadTransition(transition);
}

AnimatorGraph::State AnimatorGraph::ReadState(const std::string& name, const DataNode& content) const {
    // The members of a clip are allowed as well, because a state without "clip" is read as a clip
    // itself.
    content.AllowOnly({"clip", "curves", "events", "length", "loop", "speed", "timeParameter", "behaviours"});
    State state{.name = name, .clipName = name, .speed = ValueOr(content, "speed", 1.0f)};
    // Playback collects events only as time moves forward.
    if (state.speed < 0)
        content.Fail("a state cannot run backwards");

    if (const auto path = content.Find("clip")) {
        state.clip = Resources::Load<AnimationClip>(path->AsString());
        if (!state.clip)
            path->Fail("there is no such clip");
        // States that load the same clip get the same clip name, so one override reaches them all.
        state.clipName = state.clip->Name();
    } else {
        state.clip = AnimationClip::Read(content);
    }

    if (const auto parameter = content.Find("timeParameter"))
        if (!(state.timeParameter = FindParameter(parameter->AsString())))
            parameter->Fail("there is no such parameter");

    if (const auto behaviours = content.Find("behaviours")) {
        for (const DataNode& node : behaviours->OneOrMore()) {
            const std::shared_ptr<Reflected> made = MakeFromContent(node);
            // The cast gives null for an object of another type, and that is what is tested here.
            if (!state.behaviours.emplace_back(std::dynamic_pointer_cast<StateBehaviour>(made)))
                node.Fail("not a state behaviour");
        }
    }
    return state;
}

void AnimatorGraph::ReadTransition(const DataNode& content) {
    content.AllowOnly({"from", "to", "when", "exit", "fade"});
    const auto stateNamed = [this](const DataNode& name) {
        // Only the layer being read is searched, so a transition cannot lead into another layer,
        // and two layers may use the same state name.
        const std::optional<int> state = FindState(static_cast<int>(layerStarts.size()) - 1, name.AsString());
        if (!state)
            name.Fail("the layer has no such state");
        return *state;
    };

    Transition transition{.to = stateNamed(content["to"]),
                          .exitTime = ValueOr<std::optional<float>>(content, "exit", {}),
                          .fade = ValueOr(content, "fade", 0.0f)};
    if (const auto conditions = content.Find("when"))
        for (const DataNode& condition : conditions->OneOrMore())
            transition.conditions.push_back(ReadCondition(condition));

    // Each source state gets its own copy. Copies are added in the order of the content, which
    // decides which of several open transitions wins.
    for (const DataNode& from : content["from"].OneOrMore()) {
        if (from.AsString() != "*") {
            states[stateNamed(from)].transitions.push_back(transition);
            continue;
        }
        for (int state = layerStarts.back(); state < std::ssize(states); ++state)
            if (state != transition.to)
                states[state].transitions.push_back(transition);
    }
}

// Reads "name", "!name" or "name sign number". "grounded" tests for unequal to 0, "!grounded" for
// equal to 0, and "speed > 0.5" for greater than 0.5.
AnimatorGraph::Condition AnimatorGraph::ReadCondition(const DataNode& content) const {
    using enum Condition::Test;
    static const std::pair<std::string_view, Condition::Test> kSigns[] = {
        {" == ", Equal}, {" != ", Unequal}, {" < ", Less}, {" > ", Greater}};

    std::string_view name = content.AsString();
    Condition condition{0, name.starts_with('!') ? Equal : Unequal, 0};
    name.remove_prefix(name.starts_with('!'));
    for (const auto& [sign, test] : kSigns) {
        // The signs include their spaces, so "speed>0.5" is not split and is looked up whole as a
        // name.
        if (const std::size_t at = name.find(sign); at != std::string_view::npos) {
            if (!(std::istringstream(std::string(name.substr(at + sign.size()))) >> condition.operand))
                content.Fail("expected a number to compare with");
            condition.test = test;
            name = name.substr(0, at);
        }
    }

    const std::optional<int> parameter = FindParameter(name);
    if (!parameter)
        content.Fail("there is no such parameter");
    condition.parameter = *parameter;
    return condition;
}

void ReadValue(std::shared_ptr<AnimatorGraph>& value, const DataNode& node, const Scope&) {
    // An object is read in place into a graph of its own, while a text is the path of a graph to
    // load.
    value = node.IsObject() ? AnimatorGraph::Read(node) : Resources::Load<AnimatorGraph>(node.AsString());
    if (!value)
        node.Fail("there is no such animator");
}

} // namespace Engine
