// Boss fights played with the real game frame on the sample resource set.
//
// BossFightDriver plays the player's part in a fight and notes what happens.
// Call AfterFrame() at the end of every frame of a boss area (a whole-program
// run calls it from its frame hook). Whenever a phase runs and a boss slot
// (isBoss) stands in a full-hit window (hitWindow 0, state 2-8), or armoured
// in a last phase that ends by the last-phase rule (types 25, 29, 30, 31 with
// phasesLeft 1), it sets slot 0's life to 1 and lays a still player hitbox of
// the active character's blow-away move on that slot, so the next frame's
// attack pass (the real hit code) ends the phase. In the last phase of stage
// 1 it knocks Hul down once (a hitbox on Hul while it idles and Wix fires its
// barrage). It can keep both characters' life full so the fight never ends
// in a knock-out. Lst's last phase cannot be won by hits: when asked, the
// driver lays hitboxes on the armoured Lst there until its life is below
// half, so the survival begins. A laid hitbox is freed once it has been
// through a pass.
//
// FightHarness is the fixture: a copy of the sample game folder, a run
// started by the real run start at a boss area (or as a boss rush) for a
// pair and difficulty, and frames run the way the shell's loop runs them,
// with the driver after each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "enemy/enemy.h"
#include "player/player.h"

struct BossFightDriver {
    // What the driver does.
    bool landHits = true;
    bool downHulOnce = true;
    bool keepTeamAlive = true;
    bool wearDownLstsLastPhase = false;

    // Frames are noted by the play frame they ran on. A phase start, as the
    // running phase showed it at the end of its first frame.
    struct PhaseStart {
        int frame;     // play frame
        int index;     // g_bossPhase.kind
        int timeLimit; // frames
        uint32_t bonus;
        int32_t cpTotal; // CP when it started
        int phasesLeft;  // slot 0's, then
    };
    // A life refill of slot 0 between phases.
    struct Refill {
        int frame;
        int hp;
        int phasesLeft;
    };
    std::vector<PhaseStart> phaseStarts;
    std::vector<Refill> refills;
    std::vector<int> phaseEnds; // play frames of the frames in which a phase ended
    int hitsLaid = 0;
    int hulDownedAt = -1; // play frame at which the driver's hit downed Hul
    int defeatFrame = -1; // play frame at which slot 0 was freed by the defeat
    uint32_t scoreBeforeDefeat = 0, scoreAtDefeat = 0;
    int areaEndAtDefeat = 0;

    // Forgets what was noted (a new boss area).
    void Reset();
    void AfterFrame();

  private:
    int laid_ = -1; // index of the hitbox laid, while it waits for its pass
    int lastModeFrame_ = 0;
    bool wasActive_ = false;
    bool lastStartHold_ = false;
    int16_t lastHp_ = 0;
    int lastBossState_ = 0;
    uint32_t lastScore_ = 0;
    int lastStage_ = 0, lastArea_ = 0;
    bool hulHitPending_ = false;

    void Lay(int slot);
};

class FightHarness : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Starts a run through the real run start: at stage `stage`'s boss area
    // (stage 0: a boss rush) with the pair at the difficulty.
    void StartAtBossArea(int stage, int first, int second, int difficulty);
    // One frame as the shell's loop runs the game mode, then the driver.
    void Frame();
    // Frames until `done` holds after a frame; false when `limit` frames
    // passed first or the game mode was left.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // Frames until the area's play frame reaches 260 (the intro over).
    bool RunIntro(int limit = 4000) {
        return RunUntil([] { return PlayFrame() >= 260; }, limit);
    }

    static int PlayFrame();

    BossFightDriver driver;
    std::filesystem::path dir;
};
