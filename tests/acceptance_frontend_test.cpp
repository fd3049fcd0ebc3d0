// The screens outside a run, played from program start through the real frame
// loop: the logo, the title and the ways out of it (options with key
// configuration, quit, the selection), and the files the options write.
#include "support/program_run.h"

#include <cstring>

#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

using Acceptance = ProgramRun;

// The top byte is masked off, so only the colour channels decide whether a pixel is black.
bool IsBlack(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }

// Counts every non-black pixel of the whole back buffer, as a check that a screen was drawn at
// all.
int CountLitPixels() {
    const uint32_t* pixels = GetBackBufferPixels();
    int lit = 0;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i++)
        if (!IsBlack(pixels[i])) lit++;
    return lit;
}

TEST_F(Acceptance, StartOpensOnTheLogoAndActionASkipsItOnlyAfterFrame20) {
    int firstMode = -1, logoFrameAfterEarlyTap = -1, logoFrameAfterTap = -1, titleAt = -1;
    int litAtLogo200 = 0;
    ASSERT_EQ(Run(400, [&] {
                  const int64_t n = g_frameCount;
                  if (n == 1) firstMode = g_gameMode;
                  if (g_gameMode == GAME_MODE_LOGO) {
                      // The logo ignores action A before its frame 20; the check at frame count 12
                      // sees mode frame 12, so no jump took place.
                      if (g_modeFrame == 10) Tap(SCANCODE_Z); // too early: ignored
                      if (n == 12) logoFrameAfterEarlyTap = g_modeFrame;
                      if (g_modeFrame == 200) litAtLogo200 = CountLitPixels();
                      // A tap at logo frame 250 moves the logo to frame 351 by the next frame,
                      // which starts the 100-frame fade-out before the title.
                      if (g_modeFrame == 250) Tap(SCANCODE_Z);
                      if (n == 251) logoFrameAfterTap = g_modeFrame;
                  }
                  if (g_gameMode == GAME_MODE_TITLE && titleAt < 0) titleAt = (int)n;
                  // Stops the run on the first title frame, where the mode frame has just reset to
                  // 1.
                  if (titleAt > 0) Stop();
              }),
              0);
    EXPECT_EQ(firstMode, GAME_MODE_LOGO);
    EXPECT_EQ(logoFrameAfterEarlyTap, 12);
    EXPECT_GT(litAtLogo200, 1000) << "the logo is drawn";
    EXPECT_EQ(logoFrameAfterTap, 351) << "action A jumps to the fade-out";
    EXPECT_EQ(titleAt, 251 + 100) << "the title follows the fade-out";
    EXPECT_EQ(g_modeFrame, 1);
}

// Title -> options: music up one step, effects down one; key configuration:
// button 2 given to action A swaps A and B; back out with the new action A;
// config.sav (44 bytes) and key.inf (20 bytes) hold the changes.
TEST_F(Acceptance, OptionsAndKeyConfigurationWriteTheirFiles) {
    // Each entry: mode it waits for, then the key tapped; one step every 4 frames.
    struct Step {
        int mode;
        int key;
    };
    // Each step is tapped only once the named mode is current; the comments give the setting each
    // pair leaves behind.
    const Step steps[] = {
        {GAME_MODE_TITLE, SCANCODE_DOWN},       {GAME_MODE_TITLE, SCANCODE_Z},        // options
        {GAME_MODE_OPTIONS, SCANCODE_RIGHT},    {GAME_MODE_OPTIONS, SCANCODE_DOWN},   // music 19
        {GAME_MODE_OPTIONS, SCANCODE_LEFT},     {GAME_MODE_OPTIONS, SCANCODE_DOWN},   // effects 15
        {GAME_MODE_OPTIONS, SCANCODE_Z},                                              // key configuration
        {GAME_MODE_KEY_CONFIG, SCANCODE_X},                                           // A takes button 2
        {GAME_MODE_KEY_CONFIG, SCANCODE_UP},    {GAME_MODE_KEY_CONFIG, SCANCODE_X},   // back, by X now
        {GAME_MODE_OPTIONS, SCANCODE_DOWN},     {GAME_MODE_OPTIONS, SCANCODE_X},      // back to the title
    };
    const int count = (int)(sizeof steps / sizeof steps[0]);
    int next = 0, wait = 0;
    std::vector<int> modes;
    ASSERT_EQ(Run(2000, [&] {
                  if (g_gameMode == GAME_MODE_LOGO && g_modeFrame == 30) Tap(SCANCODE_Z);
                  // The first 40 title frames are let pass before any step is tapped.
                  if (g_gameMode == GAME_MODE_TITLE && g_modeFrame < 40) return;
                  if (next == count) {
                      if (g_gameMode == GAME_MODE_TITLE) Stop();
                      return;
                  }
                  // wait keeps rising while the mode is wrong, so once four frames have passed the
                  // step is tapped on the first frame its mode is current.
                  if (++wait < 4 || g_gameMode != steps[next].mode) return;
                  wait = 0;
                  Tap(steps[next].key);
                  next++;
                  // Right after the tap into key configuration, key.inf has not been written yet.
                  if (next == 7) {
                      EXPECT_FALSE(DataExists("key.inf"));
                  }
              }),
              0);
    ASSERT_EQ(next, count);
    EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);

    std::vector<uint8_t> config = ReadData("config.sav");
    ASSERT_EQ(config.size(), 44u);
    // config.sav is read as eleven 32-bit words: word 7 is the music volume, word 8 the effect
    // volume.
    int32_t words[11];
    std::memcpy(words, config.data(), 44);
    EXPECT_EQ(words[7], 19) << "music volume";
    EXPECT_EQ(words[8], 15) << "effect volume";
    EXPECT_EQ(words[0], 1);

    std::vector<uint8_t> keys = ReadData("key.inf");
    ASSERT_EQ(keys.size(), 20u);
    int32_t masks[5];
    std::memcpy(masks, keys.data(), 20);
    // Actions 0 and 1 now hold each other's button bit, 0x20 and 0x10; the other three actions
    // keep theirs.
    const int32_t swapped[5] = {0x20, 0x10, 0x40, 0x80, 0x100};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(masks[i], swapped[i]) << "action " << i;
}

// The saved settings are what the next program start reads.
TEST_F(Acceptance, SavedSettingsAreReadAtTheNextStart) {
    // Music volume 5 and effect volume 7 sit in words 7 and 8, as in the test above.
    const ConfigBlock config{{1, 1, 1, 0, 0, 0, 1, 5, 7, 0, 0}};
    // Action A gets 0x40, which this test treats as button 3 (C).
    const KeyMap keys{{0x40, 0x20, 0x10, 0x80, 0x100}};
    WriteData("config.sav", &config, sizeof config);
    WriteData("key.inf", &keys, sizeof keys);
    // Action A is now button 3 (C): C skips the logo, Z does not.
    int logoFrame = -1;
    ASSERT_EQ(Run(60, [&] {
                  // Z at frame 25 is past frame 20 yet leaves the logo running, shown by mode
                  // frame 27 at frame 27; C at frame 30 jumps to 351 by frame 31.
                  if (g_frameCount == 25) Tap(SCANCODE_Z);
                  if (g_frameCount == 30) Tap(SCANCODE_C);
                  if (g_frameCount == 27) {
                      EXPECT_EQ(g_modeFrame, 27);
                  }
                  if (g_frameCount == 31) logoFrame = g_modeFrame;
              }),
              0);
    EXPECT_EQ(g_bgmVolume, 5);
    EXPECT_EQ(g_seVolume, 7);
    EXPECT_EQ(logoFrame, 351);
}

TEST_F(Acceptance, QuitFromTheTitleEndsTheProgramAtQuitFrame120) {
    int quitAt = -1;
    ASSERT_EQ(Run(1000, [&] {
                  if (g_gameMode == GAME_MODE_LOGO && g_modeFrame == 30) Tap(SCANCODE_Z);
                  // Up from the title's start entry selects quit.
                  if (g_gameMode == GAME_MODE_TITLE && g_modeFrame == 40) Tap(SCANCODE_UP); // start -> quit
                  if (g_gameMode == GAME_MODE_TITLE && g_modeFrame == 44) Tap(SCANCODE_Z);
                  if (g_gameMode == GAME_MODE_QUIT && quitAt < 0) quitAt = g_frameCount;
              }),
              0);
    ASSERT_GT(quitAt, 0);
    EXPECT_EQ(g_quitRequested, 1);
    // The quit mode runs 120 frames after the one that entered it, so the last mode frame counted
    // is 121.
    EXPECT_EQ(g_frameCount, quitAt + 120) << "quit frames 1-120 run, then the program ends";
    EXPECT_EQ(g_modeFrame, 121);
}

TEST_F(Acceptance, TitleStartLeadsToTheSelectionAndActionBLeadsBack) {
    int selectAt = -1, titleAgainAt = -1;
    ASSERT_EQ(Run(1000, [&] {
                  if (g_gameMode == GAME_MODE_LOGO && g_modeFrame == 30) Tap(SCANCODE_Z);
                  // The start tap is given only before the selection has been reached, so
                  // returning to the title does not restart it.
                  if (g_gameMode == GAME_MODE_TITLE && g_modeFrame == 40 && selectAt < 0) Tap(SCANCODE_Z);
                  if (g_gameMode == GAME_MODE_SELECT && selectAt < 0) {
                      selectAt = g_frameCount;
                      EXPECT_EQ(g_modeFrame, 1);
                      EXPECT_EQ(g_selectStep, SELECT_STEP_FIRST_CHARACTER);
                      EXPECT_EQ(g_stage, 1);
                      EXPECT_EQ(g_area, 1);
                  }
                  if (g_gameMode == GAME_MODE_SELECT && g_modeFrame == 100) {
                      EXPECT_GT(CountLitPixels(), 1000) << "the selection screen is drawn";
                  }
                  // Action B (X) at selection frame 160 goes back to the title.
                  if (g_gameMode == GAME_MODE_SELECT && g_modeFrame == 160) Tap(SCANCODE_X);
                  if (selectAt > 0 && g_gameMode == GAME_MODE_TITLE) {
                      titleAgainAt = g_frameCount;
                      Stop();
                  }
              }),
              0);
    ASSERT_GT(selectAt, 0);
    // selectAt is the selection's frame 1, so frame 160 comes at selectAt + 159 and the title
    // follows one frame later.
    EXPECT_EQ(titleAgainAt, selectAt + 160);
}

} // namespace
