// The in-game menu driven frame by frame through the game mode with
// scripted hold counters: the input wait, resume, hide, give up with the
// records it writes, and the game-over question.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/platform_host.h"
#include "player/player.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/ingame_menu.h"
#include "stage/stage.h"
#include "support/hud_pictures.h"
#include "support/stage_fixture.h"

namespace {

enum Key { NONE = 0, DOWN = 1, UP = 2, A = 4, B = 8, E = 16 };

// The names of the files moved into a folder, in order: the record files are
// written whole to a scratch file and then renamed into place.
class WriteWatch {
  public:
    explicit WriteWatch(const std::string& folder) {
        fd_ = inotify_init1(IN_NONBLOCK);
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~WriteWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len > 0) out.push_back(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return out;
    }

  private:
    int fd_ = -1;
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        ResetPlatformForTest();
        folder.Write("Data\\placeholder", {}); // the records go into Data
        g_players[0].character = g_firstCharacter = CHARACTER_KO;
        g_players[1].character = g_secondCharacter = CHARACTER_VE;
        for (PlayerState& p : g_players)
            p.hp = 500;
        g_modeFrame = 1000; // in play, past the intro
        g_continues = 3;
        g_runTime = 5000;
        g_score = 1234;
        ReleaseKeys();
    }
    void TearDown() override {
        ReleaseKeys();
        EnableDrawLog(false);
        pictures.Release();
        ResetStageState();
        g_runTime = 0;
        g_zoomCapture = 0;
    }
    static void ReleaseKeys() {
        g_holdDown[0] = g_holdUp[0] = g_holdAttack[0] = g_holdJump[0] = g_holdPause[0] = 0;
    }
    // One frame of the game mode with these keys pressed in it.
    static void Frame(int keys = NONE) {
        g_holdDown[0] = (keys & DOWN) ? 1 : 0;
        g_holdUp[0] = (keys & UP) ? 1 : 0;
        g_holdAttack[0] = (keys & A) ? 1 : 0;
        g_holdJump[0] = (keys & B) ? 1 : 0;
        g_holdPause[0] = (keys & E) ? 1 : 0;
        StepGameFrame();
        ReleaseKeys();
    }
    // Frames without input until the menu's frame counter reads `frame` at
    // the start of the next one.
    static void WaitUntilMenuFrame(int frame) {
        for (int guard = 0; guard < 100 && g_inGameMenuFrame < frame && g_inGameMenuOpen; guard++)
            Frame();
        ASSERT_EQ(g_inGameMenuFrame, frame);
    }
    // Opens the pause menu with action E during play.
    static void Pause() {
        Frame(E);
        ASSERT_EQ(g_inGameMenuOpen, 1);
        ASSERT_EQ(g_inGameMenuState, MENU_RESUME);
    }

    ScratchGameFolder folder;
    HudPictures pictures;
};

TEST_F(MenuTest, NoInputDuringTheFirstSixteenFrames) {
    Pause();
    const int modeFrame = g_modeFrame;
    for (int k = 0; k < 15; k++)
        Frame(k % 2 ? A : (B | DOWN));
    EXPECT_EQ(g_inGameMenuState, MENU_RESUME);
    EXPECT_EQ(g_inGameMenuFrame, 16);
    EXPECT_EQ(g_modeFrame, modeFrame);
    Frame(DOWN); // from frame 16 on the menu listens
    EXPECT_EQ(g_inGameMenuState, MENU_HIDE);
}

// Resume: sixteen frames of closing band, the stage frozen all along.
TEST_F(MenuTest, ResumeClosesAfterSixteenFrames) {
    Pause();
    WaitUntilMenuFrame(16);
    const int modeFrame = g_modeFrame;
    Frame(A);
    EXPECT_EQ(g_inGameMenuState, MENU_CLOSING);
    for (int k = 1; k < 16; k++) {
        SCOPED_TRACE(k);
        ASSERT_EQ(g_inGameMenuOpen, 1);
        EXPECT_EQ(g_modeFrame, modeFrame);
        Frame(B | A); // neither closes it sooner
    }
    EXPECT_EQ(g_inGameMenuOpen, 0);
    EXPECT_EQ(g_modeFrame, modeFrame + 1) << "play resumes in the frame the menu closes";
    EXPECT_EQ(g_score, 1234u) << "no revival without a continue";
}

// Each press acts on the state the previous one left: down, up, confirm,
// cancel, in that order.
TEST_F(MenuTest, SelectionAndCancel) {
    struct Case {
        const char* name;
        int32_t from;
        int keys;
        int32_t to;
    };
    const Case cases[] = {
        {"down from resume", MENU_RESUME, DOWN, MENU_HIDE},
        {"up wraps to give up", MENU_RESUME, UP, MENU_GIVE_UP},
        {"down wraps to resume", MENU_GIVE_UP, DOWN, MENU_RESUME},
        {"down then up stays", MENU_HIDE, DOWN | UP, MENU_HIDE},
        {"hide", MENU_HIDE, A, MENU_HIDDEN},
        {"any confirm shows it again", MENU_HIDDEN, A, MENU_HIDE},
        {"cancel shows it again", MENU_HIDDEN, E, MENU_HIDE},
        {"cancel closes", MENU_HIDE, B, MENU_CLOSING},
        {"give up asks, no selected", MENU_GIVE_UP, A, MENU_GIVE_UP_NO},
        {"move to yes", MENU_GIVE_UP_NO, UP, MENU_GIVE_UP_YES},
        {"no goes back", MENU_GIVE_UP_NO, A, MENU_GIVE_UP},
        {"cancel the prompt", MENU_GIVE_UP_YES, B, MENU_GIVE_UP},
        {"the game-over question ignores cancel", MENU_CONTINUE_YES, B | E, MENU_CONTINUE_YES},
        {"down to give up the run", MENU_CONTINUE_YES, DOWN, MENU_CONTINUE_NO},
        {"resume, then the cancel finds it closing", MENU_RESUME, A | B, MENU_CLOSING},
        {"giving up takes no input", MENU_GIVING_UP, A | B | DOWN, MENU_GIVING_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInGameMenu(0);
        g_inGameMenuState = c.from;
        g_inGameMenuFrame = 20;
        Frame(c.keys);
        EXPECT_EQ(g_inGameMenuState, c.to);
        OpenInGameMenu(1);
        g_abandonRequested = 0;
    }
}

// Give up: the prompt takes its answer only from frame 32; then the screen
// fades for 16 frames, the records are written and the renderer goes back to
// the title.
TEST_F(MenuTest, GiveUpWritesTheRecordsOfTheRunKind) {
    struct Case {
        const char* name;
        uint8_t bossRush, practice;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"normal run", 0, 0, {"score.sav", "score3.sav"}},
        {"practice", 0, 1, {}},
        {"boss rush", 1, 0, {"score2.sav"}},
        {"boss rush in practice", 1, 1, {"score2.sav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_bossRush = c.bossRush;
        g_practiceMode = c.practice;
        WriteWatch watch(folder.root() + "/Data");
        ASSERT_TRUE(watch.ok());
        Pause();
        WaitUntilMenuFrame(16);
        Frame(DOWN);
        Frame(DOWN);
        Frame(A);
        ASSERT_EQ(g_inGameMenuState, MENU_GIVE_UP_NO);
        EXPECT_EQ(g_inGameMenuFrame, 17) << "the prompt starts at frame 16";
        Frame(UP);
        WaitUntilMenuFrame(20);
        Frame(A);
        EXPECT_EQ(g_inGameMenuState, MENU_GIVE_UP_YES) << "too early to answer";
        WaitUntilMenuFrame(32);
        Frame(A);
        ASSERT_EQ(g_inGameMenuState, MENU_GIVING_UP);
        for (int k = 1; k < 15; k++)
            Frame();
        EXPECT_TRUE(watch.Names().empty()) << "nothing written during the fade";
        Frame();
        EXPECT_EQ(g_inGameMenuOpen, 0);
        EXPECT_EQ(g_abandonRequested, 1);
        EXPECT_EQ(g_runTime, 0);
        EXPECT_EQ(watch.Names(), c.written);
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
        Frame();
        EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
        EXPECT_EQ(g_abandonRequested, 0);
    }
}

TEST_F(MenuTest, ContinueRevivesTheTeam) {
    g_continues = 1;
    for (PlayerState& p : g_players) {
        p.hp = -30;
        p.state = PLAYER_STATE_KO;
        p.stateTick = 600;
    }
    g_areaStartScore = 999;
    OpenInGameMenu(2);
    WaitUntilMenuFrame(20);
    Frame(A);
    EXPECT_EQ(g_inGameMenuState, MENU_CONTINUE_YES) << "too early to answer";
    WaitUntilMenuFrame(32);
    Frame(A);
    ASSERT_EQ(g_inGameMenuState, MENU_CLOSING);
    EXPECT_EQ(g_continues, 1) << "spent when the menu has closed";
    for (int k = 1; k < 16; k++)
        Frame();
    EXPECT_EQ(g_inGameMenuOpen, 0);
    EXPECT_EQ(g_continues, 0);
    EXPECT_EQ(g_score, 0u);
    EXPECT_EQ(g_areaStartScore, 0u);
    EXPECT_EQ(g_continueChosen, 0);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_players[i].hp, 500);
        EXPECT_EQ(g_players[i].state, PLAYER_STATE_DOWN);
    }
}

// Declining the continue: the zoom-out is captured at frame 17 and the
// game-over screen takes over at 18.
TEST_F(MenuTest, DecliningTheContinueEndsTheRun) {
    OpenInGameMenu(2);
    WaitUntilMenuFrame(16);
    Frame(DOWN);
    WaitUntilMenuFrame(32);
    Frame(A);
    ASSERT_EQ(g_inGameMenuState, MENU_GAME_OVER);
    g_zoomCapture = 0;
    for (int k = 1; k < 17; k++)
        Frame();
    EXPECT_EQ(g_zoomCapture, 1);
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
    g_zoomCapture = 0;
    Frame();
    EXPECT_EQ(g_zoomCapture, 1);
    EXPECT_EQ(g_inGameMenuOpen, 0);
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME_OVER);
    EXPECT_EQ(g_modeFrame, 1) << "set to 0, then counted by the frame like any other";
    EXPECT_EQ(g_runTime, 0);
    EXPECT_EQ(g_continues, 3);
}

// The band opens over 8 frames and closes over frames 9-16; the items fade
// in, the selected one brighter; the prompt's answers fade in from frame 16.
TEST_F(MenuTest, BandAndItems) {
    if (!pictures.Make({"font_11"}, false)) GTEST_SKIP() << "the platform layer cannot make images here";
    EnableDrawLog(true);
    struct Case {
        const char* name;
        int32_t state, frameAfter;              // the frame counter once the frame has run
        int band;                               // half height, -1 for none
        std::vector<std::pair<int, int>> items; // cell and alpha, after the title
        double itemScale;
    };
    const Case cases[] = {
        {"opening", MENU_HIDE, 4, 65, {{3, 40}, {4, 127}, {5, 40}}, 1.25},
        {"open", MENU_RESUME, 20, 130, {{3, 255}, {4, 80}, {5, 80}}, 1.0},
        {"closing", MENU_CLOSING, 12, 65, {}, 0},
        {"closed band", MENU_GAME_OVER, 17, -1, {}, 0},
        {"prompt before its answers", MENU_CONTINUE_YES, 12, 130, {{6, 0}, {7, 0}}, 1.75},
        {"prompt fading in", MENU_GIVE_UP_NO, 20, 130, {{6, 40}, {7, 127}}, 1.25},
        {"hidden", MENU_HIDDEN, 40, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInGameMenu(0);
        g_inGameMenuState = c.state;
        g_inGameMenuFrame = c.frameAfter - 1;
        ClearDrawLog();
        UpdateInGameMenu();
        const auto& log = GetDrawLog();
        int band = -1;
        for (const DrawLogEntry& e : log)
            if (e.op == "DrawRectangle" && e.blendParam == 192) {
                band = 300 - (int)e.y;
                EXPECT_EQ(e.b, 300 + band);
            }
        EXPECT_EQ(band, c.band);
        auto text = pictures.Of("font_11");
        if (c.items.empty()) {
            EXPECT_TRUE(text.empty());
        } else {
            ASSERT_EQ(text.size(), c.items.size() + 1);
            for (size_t i = 0; i < c.items.size(); i++) {
                SCOPED_TRACE(i);
                EXPECT_EQ(text[i + 1].cell, c.items[i].first);
                EXPECT_EQ(text[i + 1].entry.blendParam, c.items[i].second);
                EXPECT_DOUBLE_EQ(text[i + 1].entry.a, c.itemScale);
            }
        }
        OpenInGameMenu(1);
    }
    // Giving up fades to black over 16 frames; the last one, with the
    // abandon already asked for, is drawn black at 255.
    g_practiceMode = 1; // writes nothing
    for (int frameAfter : {8, 16}) {
        SCOPED_TRACE(frameAfter);
        OpenInGameMenu(0);
        g_inGameMenuState = MENU_GIVING_UP;
        g_inGameMenuFrame = frameAfter - 1;
        ClearDrawLog();
        UpdateInGameMenu();
        const auto& log = GetDrawLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().op, "DrawRectangle");
        EXPECT_EQ(log.back().b, 600);
        EXPECT_EQ(log.back().blendParam, frameAfter == 16 ? 255 : 8 * 255 / 16);
        EXPECT_EQ(g_abandonRequested, frameAfter == 16 ? 1 : 0);
        OpenInGameMenu(1);
        g_abandonRequested = 0;
    }
}

} // namespace
