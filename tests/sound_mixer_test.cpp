// The mixer as a player hears it: the volume law, copies that overlap and
// restart, looping, saturation, music, and handles that must do nothing.
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/sound.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using Pcm = std::vector<int16_t>;

// A 44.1 kHz stereo 16-bit WAV of the given frames.
std::vector<uint8_t> StereoWav(const Pcm& pcm) {
    std::vector<uint8_t> w(44 + pcm.size() * 2);
    uint32_t dataBytes = (uint32_t)pcm.size() * 2;
    uint32_t riff = 36 + dataBytes, fmtSize = 16, rate = 44100, byteRate = 44100 * 4;
    uint16_t tag = 1, channels = 2, align = 4, bits = 16;
    memcpy(&w[0], "RIFF", 4);
    memcpy(&w[4], &riff, 4);
    memcpy(&w[8], "WAVEfmt ", 8);
    memcpy(&w[16], &fmtSize, 4);
    memcpy(&w[20], &tag, 2);
    memcpy(&w[22], &channels, 2);
    memcpy(&w[24], &rate, 4);
    memcpy(&w[28], &byteRate, 4);
    memcpy(&w[32], &align, 2);
    memcpy(&w[34], &bits, 2);
    memcpy(&w[36], "data", 4);
    memcpy(&w[40], &dataBytes, 4);
    memcpy(&w[44], pcm.data(), dataBytes);
    return w;
}

// A signal whose every frame can be told from its neighbours: a sawtooth
// on the left, its negative on the right.
Pcm Ramp(int frames, int amp) {
    Pcm out((size_t)frames * 2);
    for (int i = 0; i < frames; i++) {
        out[(size_t)i * 2] = (int16_t)((i * 37) % (2 * amp) - amp);
        out[(size_t)i * 2 + 1] = (int16_t)-out[(size_t)i * 2];
    }
    return out;
}

Pcm Sine(int frames, int amp) {
    Pcm out((size_t)frames * 2);
    for (int i = 0; i < frames; i++) {
        out[(size_t)i * 2] = out[(size_t)i * 2 + 1] =
            (int16_t)std::lrint(amp * std::sin(2 * M_PI * 441 * i / 44100.0));
    }
    return out;
}

double Rms(const Pcm& pcm) {
    double sum = 0;
    for (int16_t v : pcm)
        sum += (double)v * v;
    return pcm.empty() ? 0 : std::sqrt(sum / pcm.size());
}

bool Silent(const Pcm& pcm) {
    for (int16_t v : pcm) {
        if (v != 0) return false;
    }
    return true;
}

// A play of a copy: from which output frame, and from which frame of the sound.
struct Play {
    int at, from, until; // until: output frame where it was cut (or -1)
};

// What the mixer must give for plays of `sound` (no looping), summed and saturated.
Pcm Expected(const Pcm& sound, const std::vector<Play>& plays, int frames) {
    int length = (int)(sound.size() / 2);
    std::vector<int> acc((size_t)frames * 2, 0);
    for (const Play& p : plays) {
        for (int t = p.at; t < frames && (p.until < 0 || t < p.until); t++) {
            int i = p.from + t - p.at;
            if (i >= length) break;
            acc[(size_t)t * 2] += sound[(size_t)i * 2];
            acc[(size_t)t * 2 + 1] += sound[(size_t)i * 2 + 1];
        }
    }
    Pcm out(acc.size());
    for (size_t i = 0; i < acc.size(); i++)
        out[i] = (int16_t)std::clamp(acc[i], -32768, 32767);
    return out;
}

class SoundMixer : public ::testing::TestWithParam<int> {
  protected:
    std::filesystem::path dir;
    Pcm rendered;
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        dir = std::filesystem::path(QV_BINARY_DIR) / "sound_test_files" / ("mixer_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PlatformOptions o;
        o.headless = true;
        o.gameDir = dir.string();
        ConfigurePlatform(o);
        ResetSoundState();
        SetSoundLoadMode(GetParam());
    }
    void TearDown() override {
        ResetSoundState();
        ConfigurePlatform(PlatformOptions{});
        std::filesystem::remove_all(dir);
    }
    int Load(const std::string& name, const Pcm& pcm, int copies) {
        std::vector<uint8_t> bytes = StereoWav(pcm);
        std::ofstream(dir / name, std::ios::binary)
            .write((const char*)bytes.data(), (std::streamsize)bytes.size());
        return LoadSoundFile(name.c_str(), copies, -1);
    }
    // Renders the next frames and keeps them after those rendered before.
    Pcm Render(int frames) {
        Pcm out((size_t)frames * 2);
        RenderAudioForTest(out.data(), frames);
        rendered.insert(rendered.end(), out.begin(), out.end());
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(LoadModes, SoundMixer, ::testing::Values(SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SOUND_LOAD_DECODED ? std::string("Decoded")
                                                                     : std::string("Streamed");
                         });

TEST_P(SoundMixer, VolumeLawMeasured) {
    // volume → hundredths of a decibel, trunc(1000 × log10(volume / 255)).
    struct Case {
        int volume, hundredths;
    };
    const Case cases[] = {{255, 0}, {206, -92}, {63, -607}, {1, -2406}, {0, -10000}};
    Pcm sine = Sine(44100, 20000);
    int h = Load("sine.wav", sine, 3);
    ASSERT_GT(h, 0);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    double full = Rms(Render(20000));
    StopSoundHandle(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        SetSoundVolume(c.volume, h);
        PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
        Pcm out = Render(20000);
        StopSoundHandle(h);
        if (c.volume == 0) {
            EXPECT_TRUE(Silent(out)); // 0 is silence, not merely -100 dB
            continue;
        }
        EXPECT_NEAR(Rms(out) / full, std::pow(10.0, c.hundredths / 2000.0), 0.002);
    }
}

TEST_P(SoundMixer, VolumeAppliesToEveryCopyNowAndLater) {
    Pcm ramp = Ramp(30000, 8000);
    int h = Load("ramp.wav", ramp, 3);
    ASSERT_GT(h, 0);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    Render(1000);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    Render(1000);
    SetSoundVolume(63, h);                        // both playing copies drop now
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1); // the third starts at that volume
    Pcm out = Render(2000);
    float gain = (float)std::pow(10.0, -607 / 2000.0);
    for (int t = 0; t < 2000; t++) {
        for (int side = 0; side < 2; side++) {
            // Each copy is scaled before the sum is rounded.
            float scaled = 0;
            for (int start : {0, 1000, 2000})
                scaled += ramp[(size_t)(2000 + t - start) * 2 + side] * gain;
            ASSERT_EQ(out[(size_t)t * 2 + side], (int16_t)std::lrint(scaled)) << t;
        }
    }
}

// A sound started in a frame stays silent until the frame ends, so the
// volume the game sets right after starting it applies from its first sample,
// even when the device pulls a buffer in between.
TEST_P(SoundMixer, NewSoundWaitsForTheFramesVolume) {
    Pcm sine = Sine(44100, 20000);
    int h = Load("sine.wav", sine, 1);
    ASSERT_GT(h, 0);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    Pcm between(1024 * 2);
    MixSoundFrames(between.data(), 1024); // the device, before the volume is set
    EXPECT_TRUE(Silent(between));
    EXPECT_EQ(IsSoundPlaying(h), 1);
    SetSoundVolume(63, h);
    PumpWindowMessages(); // the frame ends
    Pcm out = Render(20000);
    EXPECT_NEAR(Rms(out) / Rms(Pcm(sine.begin(), sine.begin() + 40000)), std::pow(10.0, -607 / 2000.0),
                0.003);
    EXPECT_EQ(out[2], (int16_t)std::lrint(sine[2] * (float)std::pow(10.0, -607 / 2000.0)))
        << "the first samples are the sound's own, at the set volume";
}

TEST_P(SoundMixer, CopiesOverlapRoundRobin) {
    Pcm ramp = Ramp(5000, 9000);
    int h = Load("ramp.wav", ramp, 3);
    ASSERT_GT(h, 0);
    // Four plays on three copies 1000 frames apart: the fourth takes the
    // first copy back and starts it over.
    for (int i = 0; i < 4; i++) {
        ASSERT_EQ(PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1), 0);
        Render(1000);
    }
    Render(4000);
    EXPECT_EQ(rendered, Expected(ramp, {{0, 0, 3000}, {1000, 0, -1}, {2000, 0, -1}, {3000, 0, -1}}, 8000));
    EXPECT_EQ(IsSoundPlaying(h), 0);
}

TEST_P(SoundMixer, FromStartRestartsAndZeroResumes) {
    Pcm ramp = Ramp(6000, 9000);
    int h = Load("ramp.wav", ramp, 1);
    ASSERT_GT(h, 0);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    Render(1000);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 0); // still playing: carries on
    Render(1000);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1); // restarts the copy that plays
    Render(500);
    StopSoundHandle(h);
    EXPECT_EQ(IsSoundPlaying(h), 0);
    Render(300);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 0); // resumes where it stopped
    EXPECT_EQ(IsSoundPlaying(h), 1);
    Render(7000);
    EXPECT_EQ(IsSoundPlaying(h), 0);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 0); // ended: starts over
    Render(200);
    Pcm expected = Expected(ramp, {{0, 0, 2000}, {2000, 0, 2500}, {2800, 500, -1}, {9800, 0, -1}}, 10000);
    EXPECT_EQ(rendered, expected);
}

TEST_P(SoundMixer, LoopRepeatsAndBackgroundEnds) {
    Pcm ramp = Ramp(3000, 9000);
    int once = Load("once.wav", ramp, 1);
    ASSERT_GT(once, 0);
    PlaySoundHandle(once, SOUND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(Render(4000), Expected(ramp, {{0, 0, -1}}, 4000));
    EXPECT_EQ(IsSoundPlaying(once), 0);
    int looped = Load("loop.wav", ramp, 1);
    PlaySoundHandle(looped, SOUND_PLAY_LOOP, 1);
    Pcm out = Render(10000);
    for (int t = 0; t < 10000; t++)
        ASSERT_EQ(out[(size_t)t * 2], ramp[(size_t)(t % 3000) * 2]) << t;
    EXPECT_EQ(IsSoundPlaying(looped), 1);
    StopSoundHandle(looped);
    EXPECT_TRUE(Silent(Render(1000)));
}

TEST_P(SoundMixer, LoudCopiesSaturate) {
    Pcm loud(2000 * 2);
    for (size_t i = 0; i < loud.size(); i++)
        loud[i] = (i / 2) % 2 ? -30000 : 30000;
    int h = Load("loud.wav", loud, 2);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    PlaySoundHandle(h, SOUND_PLAY_BACKGROUND, 1);
    Pcm out = Render(2000);
    for (size_t i = 0; i < out.size(); i++)
        ASSERT_EQ(out[i], (i / 2) % 2 ? -32768 : 32767) << i;
}

TEST_P(SoundMixer, BadHandlesDoNothing) {
    Pcm ramp = Ramp(20000, 9000);
    int released = Load("a.wav", ramp, 3);
    ASSERT_GT(released, 0);
    ASSERT_EQ(ReleaseSound(released, 0), 0);
    int live = Load("a.wav", ramp, 3); // may take the released one's slot
    ASSERT_GT(live, 0);
    EXPECT_NE(live, released);
    SetSoundVolume(206, live);
    PlaySoundHandle(live, SOUND_PLAY_LOOP, 1);
    Pcm before = Render(500);
    const int bad[] = {-1, 0, released, released + 1, live + 1024, 0x7FFFFFFF, -live};
    for (int b : bad) {
        SCOPED_TRACE(b);
        EXPECT_EQ(PlaySoundHandle(b, SOUND_PLAY_BACKGROUND, 1), -1);
        EXPECT_EQ(StopSoundHandle(b), -1);
        EXPECT_EQ(IsSoundPlaying(b), -1);
        EXPECT_EQ(SetSoundVolume(0, b), -1);
        EXPECT_EQ(ReleaseSound(b, 0), -1);
    }
    EXPECT_EQ(PlaySoundHandle(live, 7, 1), -1); // no such play type
    // The live sound played on, untouched, at its own volume.
    Pcm after = Render(500);
    EXPECT_EQ(IsSoundPlaying(live), 1);
    EXPECT_NEAR(Rms(after), Rms(before), Rms(before) * 0.05);
    EXPECT_GT(Rms(after), 1000);
    // Handles are never 0 and never come back.
    std::set<int> seen = {released, live};
    for (int i = 0; i < 50; i++) {
        int h = Load("a.wav", ramp, 1);
        ASSERT_GT(h, 0);
        EXPECT_TRUE(seen.insert(h).second) << h;
        ReleaseSound(h, 0);
    }
}

TEST_P(SoundMixer, MusicFileAndReleaseAll) {
    Pcm ramp = Ramp(3000, 9000);
    int effect = Load("effect.wav", ramp, 3);
    Load("music.wav", Sine(5000, 9000), 1);
    EXPECT_EQ(PlayMusicFile("missing.wav", SOUND_PLAY_LOOP), -1);
    ASSERT_EQ(PlayMusicFile("music.wav", SOUND_PLAY_LOOP), 0);
    EXPECT_GT(Rms(Render(12000)), 1000); // past its length: it loops
    EXPECT_EQ(StopMusicFile(), 0);
    EXPECT_TRUE(Silent(Render(1000)));
    ASSERT_EQ(PlayMusicFile("music.wav", SOUND_PLAY_LOOP), 0);
    PlaySoundHandle(effect, SOUND_PLAY_LOOP, 1);
    EXPECT_EQ(ReleaseAllSounds(0), 0); // the music goes too
    EXPECT_TRUE(Silent(Render(1000)));
    EXPECT_EQ(IsSoundPlaying(effect), -1);
    EXPECT_EQ(StopMidiMusic(), 0);
    EXPECT_EQ(SetSoundLoadMode(5), -1);
}

} // namespace
