// The sound-effect player: names, once per frame, the volume rule.
#include <gtest/gtest.h>

#include "platform/platform_host.h"
#include "shell/shell.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(SoundEffects, NamesInNumberOrder) {
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {
        {SE_SELECT, "select"}, {SE_WARN, "warn"},     {SE_ACT00, "act00"},   {SE_ACT15, "act15"},
        {SE_ACT15B, "act15b"}, {SE_ACT16, "act16"},   {SE_ACT19, "act19"},   {SE_HIT00, "hit00"},
        {SE_HIT07, "hit07"},   {SE_SHOT00, "shot00"}, {SE_SHOT23, "shot23"}, {SE_CHRG00, "chrg00"},
        {SE_CHRG07, "chrg07"}, {SE_SPEL00, "spel00"}, {SE_SPEL05, "spel05"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetSoundEffectName(c.id), c.name) << c.id;
    EXPECT_EQ(SE_SPEL05, 76);
    // SE_SPEL05 is 76, the last name, so 77 is the first number past the table and yields an empty
    // string.
    EXPECT_STREQ(GetSoundEffectName(77), "") << "the list ends after 77 names";
}

TEST(SoundEffects, VolumeLevels) {
    struct Case {
        int setting, level;
    };
    // Settings 0 to 2 map to themselves and the top setting, 20, reaches 255.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {10, 63}, {16, 163}, {18, 206}, {20, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(VolumeLevel(c.setting), c.level) << c.setting;
}

// g_sePlayed marks an effect once it starts; ClearSoundEffectFlags, called once per frame, clears
// those marks.
TEST(SoundEffects, EachEffectStartsAtMostOncePerFrame) {
    g_seVolume = 16;
    ClearSoundEffectFlags();
    EXPECT_EQ(PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND), 1);
    EXPECT_EQ(PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND), 0) << "second ask in the same frame";
    EXPECT_EQ(PlaySoundEffect(SE_HIT03, SOUND_PLAY_BACKGROUND), 1) << "other effects are independent";
    EXPECT_EQ(g_sePlayed[SE_HIT02], 1);
    ClearSoundEffectFlags();
    EXPECT_EQ(g_sePlayed[SE_HIT02], 0);
    EXPECT_EQ(PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND), 1) << "the next frame starts it again";
    EXPECT_EQ(PlaySoundEffect(200, SOUND_PLAY_BACKGROUND), 0) << "numbers past the table play nothing";
}

// At volume 0 the call still reports success, but nothing is marked, so a second call in the same
// frame also returns 1.
TEST(SoundEffects, VolumeZeroSilencesWithoutMarking) {
    g_seVolume = 0;
    ClearSoundEffectFlags();
    EXPECT_EQ(PlaySoundEffect(SE_JUMP, SOUND_PLAY_BACKGROUND), 1);
    EXPECT_EQ(PlaySoundEffect(SE_JUMP, SOUND_PLAY_BACKGROUND), 1);
    EXPECT_EQ(g_sePlayed[SE_JUMP], 0);
    // Restored so that later tests start at the usual volume.
    g_seVolume = 16;
}

} // namespace

namespace {

// Renders the given number of stereo frames (two samples each) and sums their absolute values, so
// 0 means exact silence.
int64_t Loudness(int frames) {
    std::vector<int16_t> out(2 * frames);
    RenderAudioForTest(out.data(), frames);
    int64_t sum = 0;
    for (int16_t s : out)
        sum += std::abs((int)s);
    return sum;
}

// On the sample set every effect loads, plays once per frame, and volume 0 is silence.
TEST(SoundEffects, SampleEffectsLoadAndPlay) {
    PlatformOptions o;
    o.headless = true;
    o.gameDir = QV_SAMPLE_DIR;
    ResetPlatformForTest();
    ConfigurePlatform(o);
    // The test is skipped when the platform library cannot start, rather than failing.
    if (InitLibrary() == -1) GTEST_SKIP() << "no platform";
    g_seVolume = 20;
    LoadSoundEffects();
    for (int id = 0; id < SE_COUNT; id++)
        EXPECT_NE(g_seHandles[id], -1) << GetSoundEffectName(id);
    // The result is discarded; this only advances the mixer before the effect starts.
    Loudness(4410);
    ClearSoundEffectFlags();
    EXPECT_EQ(PlaySoundEffect(SE_ENTER, SOUND_PLAY_BACKGROUND), 1);
    EXPECT_GT(Loudness(1024), 0);
    // This long stretch is discarded so that the effect started above does not sound in the silent
    // check below.
    Loudness(44100);
    g_seVolume = 0;
    ClearSoundEffectFlags();
    EXPECT_EQ(PlaySoundEffect(SE_ENTER, SOUND_PLAY_BACKGROUND), 1);
    EXPECT_EQ(Loudness(1024), 0);
    g_seVolume = 16;
    int music = LoadSoundWithLoop("Resource\\BGM\\01_1.bgm", "Resource\\BGM\\01_1b.bgm");
    EXPECT_NE(music, -1) << "the sample music decodes";
    // Sounds are released before the library shuts down, and the platform is then reset for the
    // tests that follow.
    ReleaseAllSounds(0);
    ShutdownLibrary();
    ResetPlatformForTest();
}

} // namespace
