#include "app/Application.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Button.h"
#include "game/GameController.h"
#include "play/LongRun.h"
#include "play/SoundMatch.h"
#include "services/BackendClient.h"
#include "shell/MainController.h"
#include "support/Stage.h"

#include <deque>

namespace KVB::Dravik {
namespace {

/// The embedded backend behind a bad line: replies come up to three seconds late, and one in five is lost.
class BadLine final : public Services::Transport, public Owner {
    void Send(std::string token, std::string body, Done done) override {
        m_Backend->Send(std::move(token), std::move(body),
                        [this, life = Life(), done](std::optional<std::string> reply) {
                            if (life.IsAlive())
                                Routines::Start(*this, Deliver(done, m_Chance.Range(0, 5) == 0 ? std::nullopt : reply));
                        });
    }

    Routine Deliver(Done done, std::optional<std::string> reply) {
        m_LastDelivery = std::max(m_LastDelivery, Time::RealNow() + m_Chance.Range(0.0f, 3.0f));
        co_await RealSeconds(m_LastDelivery - Time::RealNow());
        done(reply);
    }

    std::unique_ptr<Transport> m_Backend = Open("embedded");
    RandomSource m_Chance;
    double m_LastDelivery = 0;
};

/// Taps, drags and presses back without any idea of the game. Most taps go to controls that are within reach, or
/// nothing would ever happen.
class RestlessPlayer {
public:
    explicit RestlessPlayer(std::function<void()> step) : m_Step(std::move(step)) {}

    void Act() {
        if (!MainController::IsShowing(MainController::kFrontEndScene))
            m_InMenusSince = Time::RealNow();
        const int mood = m_Chance.Range(0, IsTiredOfMenus() ? 96 : 100);
        if (mood < 50)
            Tap(AnyControl().value_or(AnySpot()));
        else if (mood < 88)
            Tap(AnySolid().value_or(AnySpot()));
        else if (mood < 96)
            Drag(AnySpot(), AnySpot());
        else if (mood < 98)
            Input::FeedWheel({0, m_Chance.Range(-3, 4)});
        else
            Input::FeedBack();
        // Now in a flurry, now at leisure.
        Wait(m_Chance.Range(0, 3) == 0 ? 0 : m_Chance.Range(0.0f, 0.8f));
    }

    /// The latest taps, for the report of a failure.
    std::deque<std::string> trail;

private:
    Vec2 AnySpot() { return Screen::Size() * Vec2(m_Chance.Value(), m_Chance.Value()); }

    bool IsTiredOfMenus() const { return Time::RealNow() - m_InMenusSince > 120; }

    /// Whatever would cut a match short, or keep one from starting, is pressed only now and then.
    bool IsTempting(const std::string& name) {
        const bool isRetreat = name == "Back" || name == "Home" || name == "Portrait";
        return !(name == "Accuse" || name == "Quit" || (isRetreat && IsTiredOfMenus())) || m_Chance.Range(0, 12) == 0;
    }

    std::optional<Vec2> AnyControl() {
        std::vector<Ref<Button>> buttons = Scenes::FindAll<Button>();
        m_Chance.Shuffle(buttons);
        for (const Ref<Button>& button : buttons) {
            const Vec2 spot = Stage::CentreOf(button->Self());
            if (button->IsUsable() && Pointer::PressTarget(Pointer::HitTest(spot).object) == &button->Self() &&
                IsTempting(button->Self().Name()))
                return spot;
        }
        return std::nullopt;
    }

    /// A die, a tile or a room.
    std::optional<Vec2> AnySolid() {
        for (int attempt = 0; attempt < 12; ++attempt)
            if (const Vec2 spot = AnySpot(); const Ref<Object> hit = Pointer::HitTest(spot).object)
                if (!hit->HasRect())
                    return spot;
        return std::nullopt;
    }

    void Tap(Vec2 spot) {
        if (const Ref<Object> target = Pointer::PressTarget(Pointer::HitTest(spot).object))
            trail.push_back(fmt::format("{:.2f} s: {}", Time::RealNow(), target->Path()));
        if (trail.size() > 12)
            trail.pop_front();
        Input::FeedPress(spot);
        Input::FeedRelease(spot);
        m_Step();
        m_Step();
    }

    void Drag(Vec2 from, Vec2 to) {
        Input::FeedPress(from);
        for (int frame = 0, frames = m_Chance.Range(1, 12); frame <= frames; ++frame) {
            Input::FeedMove(Lerp(from, to, static_cast<float>(frame) / frames));
            m_Step();
        }
        Input::FeedRelease(to);
    }

    void Wait(float seconds) {
        const double end = Time::RealNow() + seconds;
        do
            m_Step();
        while (Time::RealNow() < end);
    }

    std::function<void()> m_Step;
    RandomSource m_Chance;
    double m_InMenusSince = 0;
};

/// Sees that the game keeps going somewhere, and counts the matches that are played to their end.
class Progress {
public:
    static constexpr double kPatience = 900;

    void Watch() {
        const Ref<GameController> match =
            MainController::IsShowing(MainController::kGameScene) ? MainController::GameController() : nullptr;
        const bool isPlaying = match && match->State() >= GameController::PhaseState::StartNextTurn;
        if (isPlaying && match->State() == GameController::PhaseState::EndOfPhase)
            ExpectSoundMatch();
        m_IsDecided = m_IsDecided || (isPlaying && GameDatabase().GetAsInt("WinningPlayer") >= 0);
        if (MainController::IsShowing(MainController::kFrontEndScene))
            matches += std::exchange(m_IsDecided, false);

        // Leaving a match that is stuck and coming back to it is no progress.
        if (const std::pair place(matches, isPlaying ? GameDatabase().GetAsInt("Phase") : m_Place.second);
            place != m_Place) {
            m_Place = place;
            m_Since = Time::RealNow();
        }
    }

    bool IsStuck() const { return Time::RealNow() - m_Since > kPatience; }

    int matches = 0;

private:
    bool m_IsDecided = false;
    std::pair<int, int> m_Place;
    double m_Since = 0;
};

/// The seed also picks the frame rate and the backend. DRAVIK_SEED shifts the seeds; DRAVIK_MATCHES plays longer.
class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, NeverThrowsOrGetsStuck) {
    const int seed = SettingOr("DRAVIK_SEED", 0) + GetParam();
    SCOPED_TRACE(
        fmt::format("to replay: DRAVIK_SEED={} dravik-tests --gtest_filter='*NeverThrowsOrGetsStuck/0'", seed));
    const float frameRate = std::array{60.0f, 15.0f, 144.0f, 30.0f}[seed % 4];
    struct Undecided : Desktop {
        bool Ask(const NativeDialog&) override { return Random().Range(0, 2) == 0; }
    };
    Desktop::Replace(std::make_unique<Undecided>());
    Time::PinCalendar(std::chrono::sys_days(std::chrono::year(2030) / 1 / 2));
    const Application game({.backend = seed % 3 == 0 ? "embedded" : "off", .seed = seed, .isHeadless = true});
    if (seed % 3 == 2)
        Services::BackendClient::Instance().Connect(std::make_unique<BadLine>(), "bad line");

    Progress progress;
    RestlessPlayer player([&] {
        Runtime::Step(1 / frameRate);
        progress.Watch();
    });
    while (progress.matches < SettingOr("DRAVIK_MATCHES", 1) && !HasFailure()) {
        player.Act();
        EXPECT_EQ(Log::Count(LogType::Exception), 0);
        EXPECT_FALSE(progress.IsStuck());
    }
    EXPECT_FALSE(HasFailure()) << fmt::format("after these taps:\n{}", fmt::join(player.trail, "\n"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(0, 6));

} // namespace
} // namespace KVB::Dravik
