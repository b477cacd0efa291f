/*
 * Plays a generated tone through a mixer and checks loudness, looping, pausing, play time and a
 * damaged clip. The fixture encodes the tone to a file for each test and gives it to new sources.
 * With loopback output the test pulls the sound itself through Render, so a clip advances by the
 * seconds rendered. Level turns such a stretch into a number in which one source at full volume
 * reads 1.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Paths.h"
#include "support/Stage.h"

#include <cstdio>
#include <fstream>

namespace Engine {
namespace {

/// Half a second of a steady tone whose ends meet.
std::shared_ptr<AudioClip> Tone() {
    const std::filesystem::path file = Paths::Data() / "tone.ogg";
    FILE* encoder = popen(fmt::format("oggenc --quiet --raw --quality 8 --output '{}' -", file.string()).c_str(), "w");
    for (int i = 0; i < Mixer::kLoopbackRate / 2; ++i) {
        // A period lasts 50 frames. The peak of 8192 is a quarter of the 16-bit range, which Level
        // multiplies by 4 to get 1, so two tones in phase still fit without clipping.
        const auto sample = static_cast<short>(8192 * std::sin(2 * kPi * i / 50));
        const short frame[] = {sample, sample};
        std::fwrite(frame, sizeof frame, 1, encoder);
    }
    // Waits for the encoder to exit, so the file is complete before the clip is made from it.
    pclose(encoder);
    return AudioClip::FromFile(file);
}

class Audio : public testing::Test {
protected:
    // The master volume is static and would carry over into the next test.
    void TearDown() override { Mixer::SetMasterVolume(1); }

    Ref<AudioSource> NewSource() const {
        const Ref<AudioSource> source = Object::Create("Speaker")->Add<AudioSource>();
        source->SetClip(m_Tone);
        return source;
    }

    /// The loudness of the next tenth of a second in tones, once a change has taken effect.
    static float Level(Mixer& mixer) {
        mixer.Render(0.05f);
        return std::ranges::max(mixer.Render(0.05f)) * 4;
    }

    std::shared_ptr<AudioClip> m_Tone = (Stage::Load(""), Tone());
};

TEST_F(Audio, MixesSourcesUnderAMasterVolumeThatOneIgnores) {
    Mixer mixer(Mixer::Output::Loopback);
    const Ref<AudioSource> effect = NewSource(), music = NewSource();
    music->ignoreMasterVolume = true;
    music->SetLoop(true);
    effect->Play();
    music->Play();
    EXPECT_NEAR(Level(mixer), 2, 0.1);
    Mixer::SetMasterVolume(0.5f);
    EXPECT_NEAR(Level(mixer), 1.5, 0.1);
    music->SetVolume(0.25f);
    EXPECT_NEAR(Level(mixer), 0.75, 0.05);
    // Three levels have used 0.3 s of the effect's 0.5 s. Another 0.3 s takes it past its end and
    // leaves the looping music alone at 0.25.
    mixer.Render(0.3f);
    EXPECT_NEAR(Level(mixer), 0.25, 0.05);
    music->Self().SetActive(false);
    EXPECT_NEAR(Level(mixer), 0, 0.01);
}

TEST_F(Audio, LoopsWithoutASeamAndHoldsWhilePaused) {
    Mixer mixer(Mixer::Output::Loopback);
    const Ref<AudioSource> source = NewSource();
    source->SetLoop(true);
    source->Play();
    mixer.Render(0.1f);
    const std::vector<float> samples = mixer.Render(2);
    float worst = 0;
    // With two samples to a frame, values 100 apart lie one period apart and match unless the join
    // of a loop shifts the wave.
    for (size_t i = 100; i < samples.size(); ++i)
        worst = std::max(worst, std::abs(samples[i] - samples[i - 100]));
    EXPECT_LT(worst, 0.03f);

    mixer.SetPaused(true);
    EXPECT_NEAR(Level(mixer), 0, 0.01);
    mixer.SetPaused(false);
    EXPECT_NEAR(Level(mixer), 1, 0.05);
}

TEST_F(Audio, IsPlayingFollowsRealTimeWithOrWithoutADevice) {
    for (const bool withMixer : {false, true}) {
        const auto mixer = withMixer ? std::make_unique<Mixer>() : nullptr;
        const Ref<AudioSource> source = NewSource();
        source->SetVolume(0);
        Time::SetScale(0);
        source->PlayOneShot(m_Tone);
        Stage::Run(0.45f);
        EXPECT_TRUE(source->IsPlaying());
        Stage::Run(0.1f);
        EXPECT_FALSE(source->IsPlaying());
        Time::SetScale(1);

        source->SetLoop(true);
        source->Play();
        Stage::Run(1.2f);
        // At 1.2 s the third pass is under way and still plays out to 1.5 s, so the source is
        // playing at 1.4 s and done at 1.6 s.
        source->SetLoop(false);
        Stage::Run(0.2f);
        EXPECT_TRUE(source->IsPlaying());
        Stage::Run(0.2f);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(Audio, ADamagedClipIsReportedAndSilent) {
    Mixer mixer(Mixer::Output::Loopback);
    const Stage::LogRecorder errors(LogType::Error);
    // The temporary stream closes at the end of this statement, so the damage is on disk before
    // Play.
    std::ofstream(m_Tone->File()) << "OggS and nothing else";
    const Ref<AudioSource> source = NewSource();
    source->SetLoop(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Level(mixer), 0);
    EXPECT_THAT(errors.lines, testing::ElementsAre(testing::HasSubstr("tone.ogg")));
}

} // namespace
} // namespace Engine
