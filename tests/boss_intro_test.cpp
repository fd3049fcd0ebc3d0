// The boss-area intro played by the game mode: the timeline's frames on the
// mode frame (the early jump, the warning, the flashes, the boss's entry, the
// music, the zoom in and out, the name card, the clock's stop), the play
// frame that resumes afterwards, F2's fast-forward, and each stage's row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSentinel = 0x5eed;

// What one frame of the game mode did, keyed by the intro frame it ran.
struct FrameNote {
    int mode = 0;        // the mode frame the frame ran on (before any jump)
    int introBefore = 0; // the clock before the frame
    int intro = 0;       // the intro frame the frame ran (the stopped clock once it ends)
    bool warning = false;
    int flashTimer = 0, flashLength = 0; // a flash set in the frame (timer as set)
    bool musicStarted = false, musicLoaded = false;
    double zoom = 0, cameraX = 0;
    int introAfter = 0;
    uint8_t fastForward = 0;
    uint32_t placed = 0; // slots filled in the frame
};

class BossIntro : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        g_bgmVolume = 10;
        g_seVolume = 10;
    }
    void TearDown() override {
        SetKeyDownForTest(SCANCODE_F2, false);
        ReleaseAllSounds(0);
        g_fastForward = 0;
        g_config = ConfigBlock{};
        ResetStageState();
    }

    // Puts a sample music pair into the scratch folder; false without a sample set.
    bool CopyMusic(const std::string& stem) {
        for (const std::string& name : {stem + ".bgm", stem + "b.bgm"}) {
            std::ifstream in(fs::path(QV_SAMPLE_DIR) / "Resource" / "BGM" / name, std::ios::binary);
            if (!in) return false;
            folder.Write("Resource\\BGM\\" + name,
                         std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        }
        return true;
    }

    // Plays the boss area of `stage` from its first frame until the play
    // frame passes 260 (or `limit` frames).
    std::vector<FrameNote> Play(int stage, int first, int second, int limit = 4000) {
        g_stage = stage;
        g_area = 5;
        g_firstCharacter = (uint8_t)first;
        g_secondCharacter = (uint8_t)second;
        g_players[0].character = (uint8_t)first;
        g_players[1].character = (uint8_t)second;
        LoadEnemyResources();
        g_modeFrame = 1;
        std::vector<FrameNote> notes;
        for (int n = 0; n < limit; n++) {
            FrameNote note;
            note.mode = g_modeFrame;
            note.introBefore = g_bossIntroFrame;
            if (note.mode > 1 && note.mode - note.introBefore > 260) break;
            uint32_t before = 0;
            for (int s = 0; s < ENEMY_SLOT_COUNT; s++)
                if (g_enemySlots[s].state != ENEMY_STATE_FREE) before |= 1u << s;
            g_flashTimer = g_flashLength = 0;
            g_bgmHandle = kSentinel;
            ClearSoundEffectFlags();
            StepGameFrame();
            note.warning = g_sePlayed[SE_WARN] != 0;
            if (g_flashLength != 0) {
                note.flashTimer = g_flashTimer + 1; // counted down once at the frame's end
                note.flashLength = g_flashLength;
            }
            note.musicStarted = g_bgmHandle != kSentinel;
            note.musicLoaded = note.musicStarted && g_bgmHandle != -1;
            if (note.musicLoaded) ReleaseSound(g_bgmHandle, 0);
            note.zoom = g_zoom;
            note.cameraX = g_cameraX;
            note.introAfter = g_bossIntroFrame;
            note.intro = note.introAfter > note.introBefore ? note.introAfter - 1 : note.introAfter;
            note.fastForward = g_fastForward;
            for (int s = 0; s < ENEMY_SLOT_COUNT; s++)
                if (g_enemySlots[s].state != ENEMY_STATE_FREE && !(before & (1u << s)))
                    note.placed |= 1u << s;
            notes.push_back(note);
        }
        return notes;
    }

    ScratchGameFolder folder;
};

// Intro frames at which a flash of the given length was set.
std::set<int> FlashesOf(const std::vector<FrameNote>& notes, int timer, int length) {
    std::set<int> out;
    for (const FrameNote& n : notes)
        if (n.flashTimer == timer && n.flashLength == length && n.mode >= 65) out.insert(n.intro);
    return out;
}

TEST_F(BossIntro, Stage1TimelineOnTheModeFrame) {
    const bool music = CopyMusic("01_2");
    SetKeyDownForTest(SCANCODE_F2, true); // held from start to end
    const std::vector<FrameNote> notes = Play(1, CHARACTER_KO, CHARACTER_VE);
    std::map<int, FrameNote> byIntro; // the last frame run at each intro frame
    int jumpFrom = -1, warnedAt = -1, wixAt = -1, musicAt = -1, playAt = -1;
    for (const FrameNote& n : notes) {
        if (n.mode >= 65) byIntro[n.intro] = n;
        if (n.mode == 96) jumpFrom = n.introBefore;
        if (n.warning) warnedAt = n.mode;
        if (n.placed & 1u) wixAt = n.intro;
        if (n.musicStarted) musicAt = n.intro;
        if (n.mode - n.introBefore == 260 && playAt < 0) playAt = n.mode;
        // Intro frame = mode frame − 65 once the timeline runs; mode frame 96
        // jumps to 144, so intro frames 31-78 are skipped.
        if (n.mode >= 65 && n.introAfter > n.introBefore) {
            EXPECT_EQ(n.intro, n.mode == 96 ? 144 - 65 : n.mode - 65) << n.mode;
        }
    }
    EXPECT_EQ(jumpFrom, 31) << "mode frame 96 comes when the clock reads 31";
    EXPECT_EQ(byIntro.count(30), 1u);
    EXPECT_EQ(byIntro.count(31) + byIntro.count(78), 0u) << "intro frames 31-78 never run";
    EXPECT_EQ(byIntro.count(79), 1u);
    EXPECT_EQ(warnedAt, 161);
    EXPECT_EQ(FlashesOf(notes, 16, 16), (std::set<int>{96, 360 + 248})); // the warning; Wix shows itself
    EXPECT_EQ(FlashesOf(notes, 16, 128), (std::set<int>{160, 224, 288}));
    EXPECT_EQ(FlashesOf(notes, 4, 4), (std::set<int>{675, 683, 691, 1199}));
    EXPECT_EQ(wixAt, 360);
    EXPECT_EQ(musicAt, 675);
    if (music) {
        EXPECT_TRUE(byIntro[675].musicLoaded) << "Resource\\BGM\\01_2.bgm with its loop";
    }
    // The zoom: 25 steps of 0.04 from 1.0 reach 2.0 (a hair above, so the
    // camera is put on Wix at once), 2.0 at M + 25, back to 1.0 at M + 520.
    EXPECT_LT(byIntro[698].zoom, 2.0);
    EXPECT_EQ(byIntro[699].zoom, 2.0);
    EXPECT_EQ(byIntro[699].cameraX, 640.0);
    EXPECT_EQ(byIntro[700].zoom, 2.0);
    EXPECT_GT(byIntro[1194].zoom, 1.0 - 1e-9);
    EXPECT_LT(byIntro[1194].zoom, 1.1);
    EXPECT_EQ(byIntro[1195].zoom, 1.0);
    EXPECT_EQ(g_bossCardStartFrame, 715);
    // The clock stops at 1200; the play frame stood at 65 and reaches 260
    // 195 frames later.
    EXPECT_EQ(notes.back().introAfter, 1200);
    EXPECT_EQ(playAt, 1460);
    EXPECT_EQ(g_inputLock, 0);
    // F2 fast-forwards the timeline only: the flag drops on the frame the
    // clock stops, though the key is still held.
    for (const FrameNote& n : notes) {
        if (n.mode < 65) continue;
        EXPECT_EQ(n.fastForward, n.introAfter < 1200 ? 1 : 0) << n.mode;
    }
}

// Every boss stage's row: the music frame M, the card at M + 40, the end at
// M + 525, the slots placed, and the music file (stage 5's by the boss).
TEST_F(BossIntro, EveryStagesRow) {
    struct Case {
        int stage, first, second;
        int music;
        const char* file;
        std::map<int, int> placed; // slot → intro frame
    };
    const Case cases[] = {
        {1, 0, 1, 675, "01_2", {{0, 360}}},
        {2, 0, 1, 805, "02_2", {{0, 360}, {1, 360}}},
        {3, 0, 1, 825, "03_2", {{0, 400}, {1, 670}, {2, 670}}},
        {4, 0, 1, 1135, "04_2", {{0, 400}, {1, 700}}},
        {5, 1, 2, 675, "05_20", {{0, 90}}}, // Rv1
        {5, 0, 2, 675, "05_21", {{0, 90}}}, // Rv2
        {5, 0, 1, 675, "05_22", {{0, 90}}}, // Rv3
        {6, 0, 1, 1675, "06_2", {{0, 1200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " pair " << c.first << c.second);
        ResetStageState();
        for (const auto& entry : fs::directory_iterator(fs::path(folder.root()) / "Resource"))
            if (entry.path().filename() == "BGM") fs::remove_all(entry.path());
        const bool music = CopyMusic(c.file);
        SetKeyDownForTest(SCANCODE_F2, true); // draws one frame in 16
        const std::vector<FrameNote> notes = Play(c.stage, c.first, c.second, 6000);
        EXPECT_EQ(GetBossIntroMusicFrame(c.stage), c.music);
        int musicAt = -1, last = 0;
        bool loaded = false;
        std::map<int, int> placed;
        for (const FrameNote& n : notes) {
            if (n.musicStarted) {
                musicAt = n.intro;
                loaded = n.musicLoaded;
            }
            for (int s = 0; s < ENEMY_SLOT_COUNT; s++)
                if (n.placed & (1u << s)) placed[s] = n.intro;
            last = n.introAfter;
        }
        EXPECT_EQ(musicAt, c.music);
        if (music) {
            EXPECT_TRUE(loaded) << c.file;
        }
        EXPECT_EQ(g_bossCardStartFrame, c.music + 40);
        EXPECT_EQ(last, c.music + 525);
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(g_fastForward, 0);
    }
}

TEST_F(BossIntro, NothingOutsideBossAreasOrBeforeModeFrame65) {
    g_bossStage = 0;
    g_modeFrame = 300;
    SetKeyDownForTest(SCANCODE_F2, true);
    RunBossIntro();
    EXPECT_EQ(g_bossIntroFrame, 0);
    EXPECT_EQ(g_fastForward, 0);
    g_bossStage = 1;
    g_stage = 1;
    g_modeFrame = 64;
    RunBossIntro();
    EXPECT_EQ(g_bossIntroFrame, 0);
    EXPECT_EQ(g_fastForward, 0);
    g_modeFrame = 65;
    RunBossIntro();
    EXPECT_EQ(g_bossIntroFrame, 1);
    EXPECT_EQ(g_fastForward, 1);
    EXPECT_EQ(g_bossCardStartFrame, 715);
}

} // namespace
