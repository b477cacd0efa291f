/*
 * Drives the animator with small graphs written as JSON and watches what they do to a Lamp
 * component. Curves set the lamp's fields, while events, a state behaviour and trigger entries
 * append to its notes, so the notes record what happened and in which order. Load puts the lamp
 * and the animator on one object, and time passes through Stage::Run or, for an exact step,
 * Advance.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Collider.h"
#include "support/Stage.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

struct Lamp : Component, ITriggerHandler {
    // The graphs reach the lamp by these names, as in "Lamp.glow" and "Lamp.Note". The notes are
    // not listed, being there for the tests to read.
    static void Describe(Fields<Lamp>& fields) {
        fields.Add("glow", &Lamp::glow);
        fields.Add("label", &Lamp::label);
        fields.Add("tints", &Lamp::tints);
        fields.Operation("Note", &Lamp::Note);
    }

    void Note(std::string note) { notes.push_back(std::move(note)); }
    void OnTriggerEnter(BoxCollider& other) override { Note(other.Self().Name()); }

    // The resting value, to which the glow must return once no curve drives it.
    float glow = 5;
    std::string label;
    std::vector<std::string> tints;
    std::vector<std::string> notes;
};

struct NoteExit : StateBehaviour {
    // Needs a Lamp on the animator's own object, which Load provides.
    void OnStateExit(Animator& animator) override { animator.Self().Get<Lamp>()->Note("exit"); }
};

// Scenes and graphs name these types as text, so both must be registered before a test loads one.
REGISTER_TYPE(Lamp);
REGISTER_TYPE(NoteExit);

class AnimatorTest : public testing::Test {
protected:
    void Load(std::string_view graph) {
        // Doubled braces stand for single ones in the format string. The graph is inserted as it
        // is, so its own braces are not doubled.
        Stage::Load(
            fmt::format(R"({{"name": "A", "components": {{"Lamp": {{}}, "Animator": {{"graph": {}}}}}}})", graph));
        animator = Stage::At("A").Get<Animator>();
        lamp = Stage::At("A").Get<Lamp>();
    }

    Ref<Animator> animator;
    Ref<Lamp> lamp;
};

constexpr std::string_view kFlash = R"({
    "parameters": {"Go": "trigger", "Power": 0},
    "states": {
        "Idle": {},
        "Flash": {"curves": {"Lamp.glow": [[0, 0], [1, 10, "linear"]], "Lamp.label": [[0, "dim"], [0.5, "bright"]],
                                 "Lamp.tints": [[0, ["red"]], [0.5, ["white", "gold"]]]},
                  "events": [{"time": 0, "call": "Lamp.Note", "with": "start"}, {"time": 1, "call": "Lamp.Note", "with": "end"}],
                  "behaviours": {"type": "NoteExit"}}},
    "transitions": [{"from": "Idle", "to": "Flash", "when": ["Go", "Power > 1"]},
                    {"from": "Flash", "to": "Idle", "exit": 1, "fade": 1}]})";

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionIsUsedOnceAndTheFieldReturnsToRest) {
    Load(kFlash);
    animator->SetTrigger("Go");
    Stage::Run(1);
    // Go is set but Power is still 0, so the transition waits and the trigger stays set.
    ASSERT_TRUE(animator->CurrentState().Is("Idle"));

    animator->SetInt("Power", 2);
    Stage::Run(0.75f);
    EXPECT_NEAR(animator->CurrentState().normalisedTime, 0.75f, 1e-3f);
    EXPECT_NEAR(lamp->glow, 7.5f, 1e-2f);
    EXPECT_EQ(lamp->label, "bright");
    EXPECT_THAT(lamp->tints, ElementsAre("white", "gold"));

    Stage::Run(0.75f);
    EXPECT_TRUE(animator->NextState().Is("Idle"));
    // Flash ended after 1 second and its fade to Idle takes another. At 1.5 seconds the fade is
    // half done, midway between the curve's final 10 and the resting 5.
    EXPECT_NEAR(lamp->glow, 7.5f, 0.2f);

    Stage::Run(3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(lamp->glow, 5);
    // Power is still 2, so a trigger that was not used up would have started Flash again and left
    // more notes.
    EXPECT_THAT(lamp->notes, ElementsAre("start", "end", "exit"));
}

TEST_F(AnimatorTest, DisablingPausesAndDeactivatingResets) {
    Load(kFlash);
    animator->Play("Flash", 0, 0.5f);
    // Puts the played state into effect without letting any time pass.
    animator->Advance(0);
    animator->SetEnabled(false);
    Stage::Run(2);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentState().normalisedTime, 0.5f);
    // Starting halfway skips the event at time 0, and pausing does not count as leaving the state.
    EXPECT_THAT(lamp->notes, ElementsAre());

    animator->SetInt("Power", 2);
    lamp->Self().SetActive(false);
    lamp->Self().SetActive(true);
    EXPECT_TRUE(animator->CurrentState().Is("Idle"));
    EXPECT_EQ(animator->GetInt("Power"), 0);
}

TEST_F(AnimatorTest, ALongStepMissesNoEventOfALoop) {
    Load(
        R"({"states": {"Tick": {"length": 1, "loop": true, "events": [{"time": 0.5, "call": "Lamp.Note", "with": "tick"}]}}})");
    animator->Advance(2.75f);
    // The step of 2.75 passes the event at 0.5, 1.5 and 2.5.
    EXPECT_EQ(lamp->notes.size(), 3u);
}

TEST_F(AnimatorTest, ALaterLayerWinsOnlyWhileItAnimatesAndAnOverrideKeepsTheTime) {
    Load(R"({"layers": [{"states": {"Base": {"length": 2, "curves": {"Lamp.glow": 1}}}},
                        {"states": {"Off": {}, "On": {"curves": {"Lamp.glow": 2}}}}]})");
    Stage::Run(1);
    EXPECT_EQ(lamp->glow, 1);

    animator->OverrideClip(
        "Base", AnimationClip::Read(DataNode::Parse(R"({"curves": {"Lamp.glow": [[0, 0], [4, 8, "linear"]]}})", "")));
    animator->Advance(0);
    // The override keeps the seconds, not the fraction: 1 second into a 4-second rise to 8 gives
    // 2, where half of the clip would give 4.
    EXPECT_NEAR(lamp->glow, 2, 1e-3f);
    EXPECT_EQ(animator->ClipLength("Base"), 4);

    animator->Play("On");
    Stage::Run(9);
    // The first layer alone would hold the glow at 8 by now. Its time runs on past the end of the
    // clip: 1 + 9 seconds over a length of 4 is 2.5.
    EXPECT_EQ(lamp->glow, 2);
    EXPECT_NEAR(animator->CurrentState().normalisedTime, 2.5f, 1e-3f);
}

TEST(TriggerVolume, ReportsEachEntryOnce) {
    Stage::Load(R"({"name": "Gate", "components": {"Lamp": {}, "BoxCollider": {"isTrigger": true}}},
                   {"name": "Moth", "components": {"BoxCollider": {}, "Animator": {"graph": {"states": {"Fly": {
                      "curves": {"Object.position": [[0, [-3, 0, 0]], [1, [3, 0, 0]], [2, [0, 0, 0]]]}}}}}}})");
    Stage::Run(3);
    // The moth crosses the gate on its way from -3 to 3, then comes back and stops inside. That
    // makes two entries, and resting there adds no third.
    EXPECT_THAT(Stage::At("Gate").Get<Lamp>()->notes, ElementsAre("Moth", "Moth"));
}

} // namespace
