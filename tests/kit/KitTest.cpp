/*
 * Exercises the kit's small services through the engine's public calls and compares what they
 * leave behind: log lines, files, sibling order, quality level. Load puts a scene described in
 * JSON in place, Step lets a frame pass, and LogRecorder gathers the lines of one log type from
 * its creation on, so it is created just before the calls it is to judge. Several tests change
 * shared state such as the environment, the device's memory or the singletons, and the order of
 * steps within them matters.
 */
#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "kit/CoroutineExecutor.h"
#include "kit/CustomQualitySettingSetter.h"
#include "kit/CustomTools.h"
#include "kit/EventManager.h"
#include "kit/Extensions.h"
#include "kit/Mathfx.h"
#include "kit/developer/RemoteCommands.h"
#include "kit/logging/LogSystem.h"
#include "kit/logging/OnScreenLog.h"
#include "support/Stage.h"

#include <nlohmann/json.hpp>

namespace {

using namespace Stage;
using namespace KVB;
using testing::ElementsAre;
using testing::HasSubstr;

enum class Happening { Knock };

// Adds up its payloads, so the sum tells which events arrived and how often: 1, 10 and 100 show up
// in different digits.
struct Ear : Owner {
    void Hear(const Payload& payload) { heard += std::any_cast<int>(payload); }
    void HearOnce(const Payload& payload) {
        Hear(payload);
        // Takes the listener away while the bus is still delivering to it. The pair built here is
        // a new one, so the bus has to match registrations by owner and method.
        Bus().UnregisterListener("Knock", {this, &Ear::HearOnce});
    }

    int heard = 0;
};

TEST(EventManager, DeliversToEveryRegistrationWhoseOwnerStillLives) {
    Load(R"({"name": "Bus", "components": {"EventManager": {}}})");
    Ear twice, once;
    auto gone = std::make_unique<Ear>();
    Bus().RegisterListener("Knock", {&once, &Ear::HearOnce});
    // The owner dies before the first event, so the bus must notice that and skip the callback.
    Bus().RegisterListener("Knock", {gone.get(), [] { ADD_FAILURE() << "called after its owner had gone"; }});
    Bus().RegisterListener("Knock", {&twice, &Ear::Hear});
    // The enum value and the text "Knock" name the same event, which leaves this ear registered
    // twice.
    Bus().RegisterListener(Happening::Knock, {&twice, &Ear::Hear});
    gone.reset();

    const LogRecorder log(LogType::Log);
    Bus().SendEvent("Knock", 1);
    Bus().SendEvent("Knock", 10);
    // One call removes both equal registrations: 2 * 1 + 2 * 10 gives 22, and the 100 that follows
    // adds nothing.
    Bus().UnregisterListener(Happening::Knock, {&twice, &Ear::Hear});
    Bus().SendEvent("Knock", 100);
    // Event names are case-sensitive. Sending 100 to "Knock" with no living listener left adds no
    // line, whereas this unknown name does.
    Bus().SendEvent("knock");
    EXPECT_EQ(once.heard, 1);
    EXPECT_EQ(twice.heard, 22);
    EXPECT_THAT(log.lines, ElementsAre("SendEvent 'knock' has no receiver!"));

    // With the bus's scene replaced, registering and sending must pass without effect: the sum
    // stays 1 instead of reaching 1001.
    Load("");
    Bus().RegisterListener("Knock", {&once, &Ear::Hear});
    Bus().SendEvent("Knock", 1000);
    EXPECT_EQ(once.heard, 1);
}

TEST(Singleton, IsMadeOnceOutlivesScenesAndIsNotMadeAgain) {
    using Utils::CoroutineExecutor;
    const Ref<CoroutineExecutor> made = CoroutineExecutor::Instance();
    // A change of scene between the two lookups shows that the instance does not belong to the
    // scene.
    Load("");
    ASSERT_EQ(CoroutineExecutor::Instance(), made);
    EXPECT_EQ(made->Self().Name(), "(singleton) KVB::Utils::CoroutineExecutor");

    made->Self().Destroy();
    Step();
    // Even a new component of the right type does not bring the singleton back: once destroyed,
    // Instance gives null and a warning.
    Object::Create("Successor")->Add<CoroutineExecutor>();
    const LogRecorder warnings(LogType::Warning);
    EXPECT_FALSE(CoroutineExecutor::Instance());
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("already destroyed")));
}

TEST(ExceptionHandler, StartsTheFileAfreshAndWritesExceptionsOnly) {
    // Must exist before the handler is loaded, since its start is what discards the old text.
    ReplaceFile(Paths::Data() / "exceptions.log", "from the last run");
    Load(R"({"name": "Handler", "components": {"ExceptionHandler": {}}})");
    Log::Write(LogType::Exception, "first", "here");
    Log::Error("not an exception");
    Log::Write(LogType::Exception, "second", "there");
    // Message and stack are separated by a line break but nothing follows the stack, so the second
    // entry begins right after "here".
    EXPECT_EQ(ReadWholeFile(Paths::Data() / "exceptions.log"), "Exception: first\nhereException: second\nthere");
}

TEST(Mathfx, HoldsTheEndPointsOutsideTheUnitRange) {
    // 3t² - 2t³ at 0.25 is 0.15625, times 10 gives 1.5625. The next two values lie around sin 45°
    // = 0.707 and 1 - cos 45° = 0.293.
    EXPECT_FLOAT_EQ(Mathfx::Hermite(0, 10, 0.25f), 1.5625f);
    EXPECT_GT(Mathfx::Sinerp(0, 1, 0.5f), 0.7f);
    EXPECT_LT(Mathfx::Coserp(0, 1, 0.5f), 0.3f);
    // Without clamping, Hermite at -1 would give 2 + 8 * 5 = 42 instead of 2.
    for (const auto ease : {Mathfx::Hermite, Mathfx::Sinerp, Mathfx::Coserp}) {
        EXPECT_FLOAT_EQ(ease(2, 10, -1), 2);
        EXPECT_FLOAT_EQ(ease(2, 10, 3.5f), 10);
    }
}

TEST(CustomTools, CutsProjectPathsDownToResourcePaths) {
    // The path is cut behind "Resources/" or, failing that, behind "Assets/". The name ends at its
    // first dot, so "Theme.loop.ogg" becomes "Theme".
    for (const auto& [path, expected] : {std::pair{"Assets/Resources/Cards/Room01.png", "Cards/Room01"},
                                         {"Assets/Music/Theme.ogg", "Music/Theme"},
                                         {"Music/Theme.loop.ogg", "Music/Theme"},
                                         {"Resources", ""}})
        EXPECT_EQ(CustomTools::ModifyPathForResourcesLoading(path), expected);
    EXPECT_TRUE(CustomTools::LoadAsset<Object>("Assets/Resources/Widgets/Panel.json"));
    EXPECT_FALSE(CustomTools::LoadAsset<Object>("../templates/Widgets/Panel"));
}

TEST(CustomTools, ReadsBackItsDataAndGivesDefaultsForTheRest) {
    CustomTools::WriteData("/numbers.json", nlohmann::json{4, 2});
    EXPECT_THAT(CustomTools::ReadData<std::vector<int>>("/numbers.json"), ElementsAre(4, 2));
    EXPECT_EQ(CustomTools::ReadData<int>("/numbers.json"), 0);
    CustomTools::WriteData("/../escaped.json", nlohmann::json{1});
    // One exception comes from reading the list [4, 2] as an int, the other from the write that
    // climbs out with "..". Both are logged, not thrown, or the test would have ended early.
    EXPECT_EQ(Log::Count(LogType::Exception), 2);
}

TEST(Extensions, SortFarBeforeNearAndTruncateColours) {
    Load(R"({"name": "Hand", "children": [{"name": "Off", "position": [0, 0, 9], "active": false},
             {"name": "Near", "position": [0, 0, 1]}, {"name": "Far", "position": [0, 0, 5]}]})");
    // Active children go from large z to small. "Off" comes last in spite of its z of 9, because
    // it is inactive.
    Utils::SortChildrenByWorldZ(At("Hand"));
    EXPECT_EQ(At("Far").SiblingIndex(), 0);
    EXPECT_EQ(At("Off").SiblingIndex(), 2);
    // Channels are clamped, then truncated: 0.999 * 255 = 254.7 gives FE, 0.04 * 255 = 10.2 gives
    // 0A, while -1 and 2 become 00 and FF.
    EXPECT_EQ(Utils::ToHex(Color{0.999f, -1, 0.04f, 2}), "FE000AFF");
}

TEST(CustomQualitySettingSetter, ChoosesTheLevelByMemory) {
    // The values sit on both sides of the steps: 512 still belongs to the lower one, while 1024
    // and 2048 already open the next.
    for (const auto& [megabytes, level] : {std::pair{513, "Good"},
                                           {1023, "Good"},
                                           {512, "Very Low"},
                                           {1024, "Fast"},
                                           {2048, "Beautiful"},
                                           {2047, "Fast"}}) {
        Device().memoryMegabytes = megabytes;
        Dravik::CustomQualitySettingSetter::SetQuality();
        EXPECT_EQ(Graphics::Quality().name, level) << megabytes;
    }
}

TEST(LogSystem, StampsAndTagsTheLinesForItsHandlers) {
    // Static because a local struct cannot use its function's automatic variables, and because the
    // handler itself is given away to Init.
    static std::vector<std::string> lines;
    struct Handler : Logging::ILogHandler {
        void Log(const std::string& log, const std::string& stack, LogType) override {
            lines.push_back(log + (stack.empty() ? "" : " +"));
        }
        // EmitFlag arrives through this overload, with its type as text instead of a LogType.
        void Log(const std::string& log, const std::string&, std::string_view type) override {
            lines.push_back(log + ' ' += type);
        }
        void Update() override {}
    };
    // The stamps are expected in UTC, so the zone is fixed before the first line is logged; tzset
    // makes the C library take it over.
    setenv("TZ", "UTC", 1);
    tzset();
    Time::PinCalendar(std::chrono::sys_days(std::chrono::year(1927) / 3 / 14) + std::chrono::hours(21));
    std::vector<std::unique_ptr<Logging::ILogHandler>> handlers;
    handlers.push_back(std::make_unique<Handler>());
    Logging::LogSystem::Instance()->Init(std::move(handlers));

    Log::Info("a");
    Log::Warning("b");
    Log::Write(LogType::Assert, "c");
    Logging::LogSystem::Instance()->EmitFlag("d");
    // The " +" marks lines that came with a stack, which Info does not. An Assert is tagged as
    // ERROR.
    EXPECT_THAT(lines, ElementsAre("[14/03/1927 21:00:00] [Info] a", "[14/03/1927 21:00:00] [WARNING] b +",
                                   "[14/03/1927 21:00:00] [ERROR] c +", "[14/03/1927 21:00:00] [FLAG] d UserFlag"));
}

TEST(OnScreenLog, DropsTheOldestLineOnlyAfterShowingIt) {
    Load(R"({"name": "Log", "components": {"OnScreenLog": {"m_MaxNumberOfLogs": 1}}})");
    for (const int line : {1, 2, 3})
        Log::Info("{}", line);
    At("Log").SetActive(false);
    Log::Info("unseen");
    EXPECT_EQ(At("Log").Get<DebugExtension::OnScreenLog>()->Shown(), "\n [Log] : 2\n [Log] : 3");
}

TEST(RemoteCommands, DescribeTheirParametersInOrderAndConvertValues) {
    using Remote::RemoteCommandSystem;
    // The plus turns the lambda into a plain function pointer, whose type spells out the
    // parameters; the names have to be given separately, in the same order.
    const Remote::RemoteCommandSignature signature("Greet", +[](int, std::string) {}, {"a", "b"});
    EXPECT_EQ(signature.ToJSONObject().dump(),
              R"({"functionName":"Greet","parameters":[)"
              R"({"fieldName":"a","type":"int"},{"fieldName":"b","type":"std::string"}]})");
    EXPECT_EQ(RemoteCommandSystem::ConvertObjectToType<Transition>("EaseIn"), Transition::EaseIn);
    EXPECT_EQ(RemoteCommandSystem::ConvertObjectToType<int>("12"), 12);
    EXPECT_ANY_THROW(RemoteCommandSystem::ConvertObjectToType<int>("twelve"));
}

} // namespace
