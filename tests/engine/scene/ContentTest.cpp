/*
 * Checks how JSON content becomes objects: how fields are filled, how references and signals
 * survive cloning, and how faults are reported. Bell is a component with one field of each kind
 * that matters, and its list of rings records which bell was called with which number. Stage::Load
 * parses the text, and the tests then look at the resulting objects or at the ContentError that
 * was thrown.
 */
#include "engine/animation/AnimationClip.h"
#include "support/Stage.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

struct Bell : Component {
    enum class Metal { Brass, Iron };

    struct Rope {
        // A rope without an end is refused while loading; one of the fault cases below relies on
        // it.
        static void Describe(Fields<Rope>& fields) { fields.Add("end", &Rope::end).Required(); }

        Ref<Object> end;
    };

    static void Describe(Fields<Bell>& fields) {
        fields.Add("metal", &Bell::metal);
        fields.Add("colour", &Bell::colour);
        fields.Add("partner", &Bell::partner);
        fields.Add("ropes", &Bell::ropes);
        fields.Add("peals", &Bell::peals);
        fields.Add("onPulled", &Bell::onPulled);
        fields.Operation("Ring", &Bell::Ring);
    }

    // Records whether the reference was already set when this hook ran, which proves that fields
    // are filled before OnCreated, for loaded and cloned bells alike.
    void OnCreated() override { knewPartner = static_cast<bool>(partner); }
    void Ring(int times) { rings.push_back(times); }

    Metal metal = Metal::Brass;
    Color colour;
    Ref<Bell> partner;
    std::vector<Rope> ropes;
    std::vector<std::shared_ptr<AnimationClip>> peals;
    Signal<int> onPulled;
    std::vector<int> rings;
    bool knewPartner = false;
};

REGISTER_TYPE(Bell);

// Loft and Small lie inside Tower, so the copy must point to its own ones; Ground lies outside, so
// original and copy share it. Pulling the copy passes its 2 on to the copied Small, while the
// second call replaces the argument with its fixed 9.
TEST(Content, ACloneKeepsValuesAndPointsIntoItselfButNotAwayFromOutsiders) {
    Stage::Load(R"({"name": "Tower", "components": {"Bell": {
                      "metal": "Iron", "colour": "black 0.5", "partner": "#Small",
                      "ropes": [{"end": "Loft"}, {"end": "/Ground"}],
                      "onPulled": ["Loft/Small/Bell.Ring", {"call": "../Ground/Bell.Ring", "with": 9}]}},
                    "children": [{"name": "Loft", "children": [{"name": "Small", "components": {"Bell": {}}}]}]},
                   {"name": "Ground", "components": {"Bell": {}}})");
    const Ref<Bell> original = Stage::At("Tower").Get<Bell>();
    const Ref<Bell> copy = Clone(original);
    copy->onPulled(2);

    EXPECT_TRUE(original->knewPartner && copy->knewPartner);
    EXPECT_EQ(copy->metal, Bell::Metal::Iron);
    EXPECT_EQ(copy->colour, kBlack.WithAlpha(0.5f));
    EXPECT_EQ(copy->ropes.at(0).end, copy->Self().Child(0));
    EXPECT_EQ(copy->ropes.at(1).end, Scenes::Find("Ground"));
    EXPECT_THAT(copy->partner->rings, ElementsAre(2));
    // If the clone had kept its links to the old children, the 2 would have arrived here.
    EXPECT_THAT(original->partner->rings, ElementsAre());
    EXPECT_THAT(Stage::At("Ground").Get<Bell>()->rings, ElementsAre(9));
}

TEST(Content, AFaultNamesItsFileAndPlace) {
    // Each member is put into an object called A, and the message must name the way to the fault:
    // objects by name, list entries by index. An empty first rope, for example, is reported at
    // ropes/0.
    const std::pair<const char*, const char*> cases[] = {
        {R"("colour": 1)", "/objects/A/colour: unknown member"},
        {R"("components": {"Gong": {}})", "/objects/A/components/Gong: there is no type"},
        {R"("components": {"Bell": {"tone": 1}})", "/objects/A/components/Bell/tone: Bell has no field"},
        {R"("components": {"Bell": {"metal": "Tin"}})", "/objects/A/components/Bell/metal: not a member of Metal"},
        {R"("components": {"Bell": {"partner": "B"}})", "/objects/A/components/Bell/partner: there is no \"B\""},
        {R"("components": {"Bell": {"ropes": [{}]}})", "/objects/A/components/Bell/ropes/0: Rope needs \"end\""},
        {R"("components": {"Bell": {"peals": ["Peals/Lost"]}})",
         "/objects/A/components/Bell/peals/0: there is no AnimationClip \"Peals/Lost\""},
        {R"("components": {"Bell": {"peals": [null]}})", "/objects/A/components/Bell/peals/0: a list cannot hold none"},
        {R"("components": {"Bell": {"onPulled": "Bell.Toll"}})", "/objects/A/components/Bell/onPulled: Bell has no op"},
        {R"("rect": {"anchor": "up"})", "/objects/A/rect/anchor: not an anchor"},
        {R"("template": "../palette")", "/objects/A/template: there is no such template"},
    };
    for (const auto& [member, place] : cases) {
        const std::string object = fmt::format(R"({{"name": "A", {}}})", member);
        EXPECT_THAT([&] { Stage::Load(object); },
                    ThrowsMessage<ContentError>(HasSubstr(std::string("stage.json at ") + place)));
    }
    EXPECT_THAT([] { Stage::Load("{,}"); },
                ThrowsMessage<ContentError>(HasSubstr("stage.json: parse error at line 1")));
    // A parser that calls itself once per bracket could run out of stack here; the depth has to
    // end in an ordinary ContentError instead.
    EXPECT_THROW(Stage::Load(std::string(100'000, '[') + std::string(100'000, ']')), ContentError);
}

TEST(Content, AResourcePathCannotLeaveItsFolder) {
    // Appending an absolute path to a folder with the standard library's path operator replaces
    // the folder, so such a path needs refusing just like one that climbs up with two dots.
    const std::string absolute = std::filesystem::canonical("/proc/self/exe").parent_path() / "content" / "palette";
    for (const std::string& path : {std::string("../palette"), absolute, std::string()}) {
        EXPECT_EQ(Resources::Load<Asset>(path), nullptr) << path;
        EXPECT_EQ(Resources::Load<AnimationClip>(path), nullptr) << path;
    }
}

} // namespace
