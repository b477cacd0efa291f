#pragma once

#include "engine/animation/Animator.h"

namespace Engine {

/// The parameters, states and transitions that animators share: `content/animators/<path>.json`, or inline.
class AnimatorGraph final : public Asset {
public:
    struct Parameter {
        std::string name;
        float initial = 0;
        bool isTrigger = false;
    };

    struct Condition {
        enum class Test { Equal, Unequal, Less, Greater };

        bool HoldsFor(float value) const;

        int parameter;
        Test test;
        float operand;
    };

    struct Transition {
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float fade;
    };

    struct State {
        std::string name;
        std::string clipName;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        std::optional<int> timeParameter;
        std::vector<std::shared_ptr<StateBehaviour>> behaviours;
        /// In the order in which they are tried.
        std::vector<Transition> transitions;
    };

    static std::shared_ptr<AnimatorGraph> LoadResource(const std::string& path);
    static std::shared_ptr<AnimatorGraph> Read(const DataNode& content);
    /// A file of `content/animators/`; none where it does not exist.
    static std::optional<DataNode> FileContent(const std::string& path);

    std::optional<int> FindParameter(std::string_view name) const;
    std::optional<int> FindState(int layer, std::string_view name) const;

    std::vector<Parameter> parameters;
    /// The states of all layers; those of layer n run from `layerStarts[n]` up to the next layer's.
    std::vector<State> states;
    std::vector<int> layerStarts;

private:
    void ReadLayer(const DataNode& content);
    State ReadState(const std::string& name, const DataNode& content) const;
    void ReadTransition(const DataNode& content);
    Condition ReadCondition(const DataNode& content) const;
};

void ReadValue(std::shared_ptr<AnimatorGraph>& value, const DataNode& node, const Scope&);

} // namespace Engine
