/*
 * Boots the real root object with tones for clips and measures what the music, room and effect
 * controllers let through the mixer. A case changes something through MainController, lets time
 * pass with Listen, then asks Level for one pitch. Listen keeps just the last rendered frame, so a
 * level tells nothing of a change made after it.
 */
#include "board/themes/DravikBoardThemeMetaData.h"
#include "board/themes/DravikRoomMetaData.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Paths.h"
#include "online/DravikAnalytics.h"
#include "shell/PreferencesController.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/MusicController.h"
#include "shell/audio/RoomAudioController.h"
#include "support/ShellStage.h"

#include <complex>
#include <fstream>

namespace {

using namespace Stage;
using namespace KVB;
using namespace KVB::Dravik;

// At the sixty frames a second that Listen counts, these make 10, 20, 30 and 40 whole cycles in a
// frame, so they cancel out when Amplitude looks for another of them; 630 Hz, with 10.5 cycles,
// would leak.
constexpr int kTheme = 600;
constexpr int kBoard = 1200;
constexpr int kRain = 1800;
constexpr int kWhisper = 2400;

/// Listens to the mixed output of the real root object, in which every clip is a tone of its own pitch.
class Sound : public testing::Test {
protected:
    Sound() {
        UseScratchContent();
        AddTone("Music/FrontEnd", kTheme);
        AddTone("Music/Board", kBoard);
        AddTone("Effects/Rain", kRain);
        AddTone("Effects/WhisperLoop", kWhisper);
        SetVolumes(1, 1);
        BootToFrontEnd();
        MainController::Music()->PlayMusic(Music::FrontEnd);
        Listen(6);
        // Level divides by this, so it is taken with both volumes at 1 and before a case ducks
        // anything.
        m_FullLevel = Amplitude(kTheme);
    }

    static void SetVolumes(float global, float music) {
        MainController::Preferences().SetGlobalVolume(global);
        MainController::Preferences().SetMusicVolume(music);
        MainController::Preferences().UpdatePreferences();
    }

    void Listen(float seconds) {
        for (long frame = std::lround(seconds * 60); frame > 0; --frame) {
            Step();
            m_LastFrame = m_Mixer.Render(Runtime::kFixedStep);
        }
    }

    /// How loud a pitch was in the last frame; 1 is a clip at full volume.
    float Level(int hertz) const { return Amplitude(hertz) / m_FullLevel; }

private:
    float Amplitude(int hertz) const {
        // Correlates one channel, every second sample, with a wave of the wanted pitch; the
        // magnitude drops the phase, so the tone may stand anywhere in its cycle.
        std::complex<float> sum;
        for (std::size_t i = 0; i < m_LastFrame.size() / 2; ++i)
            sum += m_LastFrame[2 * i] * std::polar(1.0f, 2 * kPi * hertz * i / Mixer::kLoopbackRate);
        return std::abs(sum);
    }

    Mixer m_Mixer{Mixer::Output::Loopback};
    std::vector<float> m_LastFrame;
    float m_FullLevel = 0;
};

constexpr float kTolerance = 0.05f;

TEST_F(Sound, MusicDucksAndComesBackAlongARamp) {
    MainController::Music()->DuckMusic(true, false);
    Listen(1.5f);
    // Accepts 0.55 to 0.85, which neither full nor ducked music meets: the ramp must still be
    // under way.
    EXPECT_NEAR(Level(kTheme), 0.7f, 0.15f);
    Listen(4);
    EXPECT_NEAR(Level(kTheme), 0.35f, kTolerance);

    MainController::Music()->PlayMusic(Music::FrontEnd);
    EXPECT_TRUE(MainController::Music()->IsMusicDucked()) << "the track that plays already changes nothing";
    MainController::Music()->DuckMusic(false, true);
    Listen(0.1f);
    EXPECT_NEAR(Level(kTheme), 1, kTolerance);
}

TEST_F(Sound, ATrackFadesOutBeforeTheChosenBoardsTakesOver) {
    const auto theme = std::make_shared<DravikBoardThemeMetaData>();
    theme->m_BoardMusic = "Assets/Music/Board.ogg";
    Bus().SendEvent("BoardSelected", theme);
    MainController::Music()->PlayMusic(Music::InGame);
    Listen(1);
    // A straight fade over three seconds stands at 1 - 1/3 = 0.67 here. The board's track is
    // silent at 2.8 seconds and full at 3.1, with no slow ramp of its own.
    EXPECT_NEAR(Level(kTheme), 0.6f, 0.2f);
    Listen(1.8f);
    EXPECT_NEAR(Level(kBoard), 0, kTolerance) << "a fade lasts three seconds";
    Listen(0.3f);
    EXPECT_NEAR(Level(kTheme), 0, kTolerance);
    EXPECT_NEAR(Level(kBoard), 1, kTolerance);

    MainController::Music()->FadeOut();
    Listen(4);
    EXPECT_NEAR(Level(kBoard), 0, kTolerance);
}

TEST_F(Sound, TheFirstRoomSoundsOverDuckedMusicUntilItsScreenCloses) {
    const auto theme = std::make_shared<DravikBoardThemeMetaData>();
    for (const auto& [cardId, clip] : {std::pair{3101, "Effects/Rain"}, {3102, "Effects/WhisperLoop"}}) {
        DravikRoomMetaData& room = *theme->m_Rooms.emplace_back(std::make_shared<DravikRoomMetaData>());
        room.m_RoomId = cardId;
        room.m_AmbientAudioClipPath = clip;
    }
    Bus().SendEvent("BoardSelected", theme);
    Load(
        R"({"name": "Room", "components": {"RoomController": {}, "AudioSource": {"loop": true}, "RoomAudioController": {}}})");
    // Neither -1 nor 3109 is a room of the theme, so they must not count as the first; 3102 comes
    // after 3101 and is ignored.
    for (const int cardId : {-1, 3109, 3101, 3102})
        At("Room").Get<RoomAudioController>()->PlayRoomAudio(cardId);
    Listen(5.5f);
    EXPECT_NEAR(Level(kRain), 1, kTolerance);
    EXPECT_NEAR(Level(kWhisper), 0, kTolerance);
    EXPECT_NEAR(Level(kTheme), 0.35f, kTolerance);

    At("Room").SetActive(false);
    Listen(5.5f);
    EXPECT_NEAR(Level(kRain), 0, kTolerance);
    EXPECT_NEAR(Level(kTheme), 1, kTolerance);
}

TEST_F(Sound, MutingIsReportedEachTimeASliderArrivesAtZero) {
    // Starting from 1, two steps arrive at zero: the first 0, and 0.001 after 0.5. The second 0
    // and 0.0005 stay within what counts as zero.
    for (const float volume : {0.0f, 0.0f, 0.0005f, 0.5f, 0.001f})
        MainController::Preferences().SetMusicVolume(volume);
    std::ifstream reports(Paths::Data() / "analytics.jsonl");
    int mutings = 0;
    for (std::string line; std::getline(reports, line);)
        mutings += line.find("MusikMuted") != std::string::npos;
    EXPECT_EQ(mutings, 2 * std::ssize(DravikAnalytics::kAll));
}

TEST_F(Sound, EachVolumeGovernsOnlyItsOwn) {
    MainController::SFX()->PlaySFX("Rain", true);
    // The global volume does not scale the music: its level stays 0.75 and does not become 0.25 *
    // 0.75 = 0.19.
    SetVolumes(0.25f, 0.75f);
    Listen(3);
    EXPECT_NEAR(Level(kRain), 0.25f, kTolerance);
    EXPECT_NEAR(Level(kTheme), 0.75f, kTolerance);
}

TEST_F(Sound, AnEffectFadesInTwentyFramesWithoutTouchingTheNext) {
    const Ref<AudioController> effects = MainController::SFX();
    effects->PlaySFX("Rain", true);
    Listen(0.1f);
    effects->FadeSFX("Rain");
    Listen(10 / 60.0f);
    EXPECT_NEAR(Level(kRain), 0.5f, 0.1f);
    // Ten and nine frames make 19, so the source is still taken; two more pass the twentieth and
    // free it.
    Listen(9 / 60.0f);
    EXPECT_EQ(effects->FindSFX("Rain"), 0);
    Listen(2 / 60.0f);
    EXPECT_EQ(effects->FindSFX("Rain"), -1);

    effects->PlaySFX("Rain", true);
    effects->FadeSFX("Rain");
    // Cuts the fade short, so that the next sound can take the same source. A fade left running
    // would silence it within the second that follows.
    effects->StopSFX("Rain");
    effects->PlaySFX("WhisperLoop", true);
    Listen(1);
    EXPECT_NEAR(Level(kRain), 0, kTolerance);
    EXPECT_NEAR(Level(kWhisper), 1, kTolerance);
}

TEST_F(Sound, WhenAllSourcesAreBusyTheFirstIsCutOff) {
    const Ref<AudioController> effects = MainController::SFX();
    for (int count = 0; count < 50; ++count)
        effects->PlaySFX("Rain");
    effects->PlaySFX("WhisperLoop");
    EXPECT_EQ(effects->FindSFX("WhisperLoop"), 0);
    effects->StopSFX("Rain");
    // WhisperLoop holds source 0 and StopSFX ends just the first match, in source 1, so the search
    // now finds 2.
    EXPECT_EQ(effects->FindSFX("Rain"), 2);

    const LogRecorder log(LogType::Log);
    effects->PlaySFX("Thunder");
    EXPECT_THAT(log.lines, testing::ElementsAre("WARNING: Missing sound effect: Thunder"));
}

} // namespace
