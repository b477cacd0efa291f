/*
 * Checks the order in which component hooks, routines, posted calls and scene changes run. Diarist
 * writes a line into the shared s_Diary from each hook, and a test steps the stage and compares
 * the lines with the expected order. TakeDiary empties the diary as it reads it, so each check
 * sees just what happened since the last one.
 */
#include "engine/core/MainThread.h"
#include "support/Stage.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> s_Diary;

std::vector<std::string> TakeDiary() {
    return std::exchange(s_Diary, {});
}

class Diarist : public Component {
public:
    static void Describe(Fields<Diarist>& fields) { fields.Add("throws", &Diarist::m_Throws); }

    // Both waits end within one step: the first resumes after OnFrame and before OnLateFrame, the
    // second after OnLateFrame.
    Routine Muse() {
        co_await NextFrame();
        Note("routine");
        co_await EndOfFrame();
        Note("end");
    }

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    void Note(std::string_view what) {
        // The line is written before the throw, so the diary shows that a hook ran even when it
        // failed.
        s_Diary.push_back(fmt::format("{} {}", Self().Name(), what));
        if (m_Throws)
            throw std::runtime_error("ink spilt");
    }

    bool m_Throws = false;
};

struct EarlyDiarist : Diarist {
    // A lower turn runs earlier, so this type goes before a plain Diarist wherever it stands in
    // the hierarchy.
    static void Describe(Fields<EarlyDiarist>& fields) { fields.Turn(-1); }
};

REGISTER_TYPE(Diarist);
REGISTER_TYPE(EarlyDiarist);

DataNode SceneWith(std::string_view name) {
    return DataNode::Parse(fmt::format(R"({{"objects": [{{"name": "{}", "components": {{"Diarist": {{}}}}}}]}})", name),
                           "");
}

TEST(LifeCycle, RunsByTurnThenHierarchyAndOnlyWhereActive) {
    Stage::Load(R"({"name": "A", "components": {"Diarist": {}}, "children": [
                      {"name": "Off", "components": {"Diarist": {"enabled": false}}},
                      {"name": "Asleep", "active": false, "components": {"Diarist": {}}}]},
                   {"name": "Early", "components": {"EarlyDiarist": {}}})");
    // Creation is finished for both turns before the first component is enabled. A disabled
    // component is still created, but one on an inactive object is not created until the object
    // wakes up.
    EXPECT_THAT(TakeDiary(), ElementsAre("Early created", "A created", "Off created", "Early enabled", "A enabled"));

    Stage::Step();
    EXPECT_THAT(TakeDiary(), ElementsAre("Early first", "A first", "Early frame", "A frame", "Early late", "A late"));

    Stage::At("Asleep").SetActive(true);
    EXPECT_THAT(TakeDiary(), ElementsAre("Asleep created", "Asleep enabled"));
    Stage::At("A").SetActive(false);
    Stage::At("A").SetActive(true);
    // Switching the parent off and on reaches the active child too, but nothing is created a
    // second time, and Off stays silent because its component is disabled.
    EXPECT_THAT(TakeDiary(), ElementsAre("A disabled", "Asleep disabled", "A enabled", "Asleep enabled"));
}

TEST(LifeCycle, AFrameRunsInItsOrderAndDestroysLast) {
    Stage::Load(R"({"name": "A", "components": {"Diarist": {}}})");
    const Ref<Diarist> diarist = Stage::At("A").Get<Diarist>();
    diarist->StartRoutine(diarist->Muse());
    MainThread::Post([] { s_Diary.push_back("reply"); });
    diarist->Self().Destroy();
    // The second call must not lead to a second "destroyed" line.
    diarist->Self().Destroy();
    // Drops the lines written while loading, so the next check covers the step alone.
    TakeDiary();

    Stage::Step();
    // Although Destroy was called before the step, the object still lives through the whole frame,
    // including its first one, and goes at the very end.
    EXPECT_THAT(TakeDiary(), ElementsAre("reply", "A first", "A frame", "A routine", "A late", "A end", "A disabled",
                                         "A destroyed"));
    EXPECT_FALSE(diarist);
}

TEST(LifeCycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Stage::Load(
        R"({"name": "A", "components": {"Diarist": {"throws": true}}}, {"name": "B", "components": {"Diarist": {}}})");
    TakeDiary();
    // Recording starts after loading, so the exceptions from being created and enabled are not
    // counted. Three remain: one each from the first, frame and late hooks of A.
    const Stage::LogRecorder exceptions(LogType::Exception);
    Stage::Step();

    EXPECT_EQ(exceptions.lines.size(), 3u);
    EXPECT_THAT(TakeDiary(), ElementsAre("A first", "B first", "A frame", "B frame", "A late", "B late"));
}

// Loading Two replaces One, yet the kept object survives. Three is added beside Two and is still
// there until the next step, although its unloading has been asked for.
TEST(Scenes, UnloadTakesAFrameSparesTheLastSceneAndWhatIsKept) {
    Scenes::Load("One", SceneWith("Kept"));
    Stage::At("Kept").KeepAcrossScenes();
    Scenes::Load("Two", SceneWith("B"));
    Scenes::Load("Three", SceneWith("C"), Scenes::Mode::Additive);
    ASSERT_THAT(Scenes::Names(), ElementsAre("Two", "Three"));

    const std::optional<AsyncOperation> unload = Scenes::UnloadAsync("Three");
    ASSERT_TRUE(unload && !unload->IsDone() && Scenes::Find("C"));
    Stage::Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(Scenes::Find("C"));
    // Two is the last scene left, so no operation is returned.
    EXPECT_FALSE(Scenes::UnloadAsync("Two"));
    EXPECT_TRUE(Scenes::Find("Kept"));
}

TEST(Scenes, ALoadThatFailsChangesNothing) {
    Scenes::Load("One", SceneWith("A"));
    const Stage::LogRecorder exceptions(LogType::Exception);
    // The operation counts as done even though it failed; the failure shows in the log, and the
    // current scene stays.
    const AsyncOperation load = Scenes::LoadAsync("../palette");
    Stage::Step();

    EXPECT_TRUE(load.IsDone());
    EXPECT_THAT(exceptions.lines, Not(IsEmpty()));
    EXPECT_THAT(Scenes::Names(), ElementsAre("One"));
}

} // namespace
