// The player's part in a boss fight, played by changing the game state
// between frames of the real game frame (the game code gains no cheat);
// the fight harness, the boss rush and the timedemo use it.
//
// BossFightDriver plays the player's part in a fight and notes what happens.
// Call AfterFrame() at the end of every frame of a boss area (a whole-program
// run calls it from its frame hook). Whenever a phase runs and a boss slot
// (isBoss) inside the arena stands in a full-hit window (hitWindow 0, state 2-8), or armoured
// in a last phase that ends by the last-phase rule (types 25, 29, 30, 31 with
// phasesLeft 1), it sets slot 0's life to 1 and lays a still player hitbox of
// the active character's blow-away move on that slot, so the next frame's
// attack pass (the real hit code) ends the phase. Lst's last phase cannot be
// won by hits: while Lst plays its armoured volleys there, the driver lays a
// hitbox on it every frame without touching its life, so the real hit code's
// armour damage wears it down below half and the survival begins. In the
// last phase of stage 1 it knocks Hul down once (a hitbox on Hul while it idles and Wix fires its
// barrage). It can keep both characters' life full so the fight never ends
// in a knock-out. A laid hitbox is freed once it has been through a pass.
#pragma once

#include <cstdint>
#include <vector>

#include "enemy/enemy.h"
#include "player/player.h"

struct BossFightDriver {
    // What the driver does.
    bool landHits = true;
    bool downHulOnce = true;
    bool keepTeamAlive = true;
    bool wearDownLst = true; // armoured hits on Lst's last phase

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
    int armouredHitsLaid = 0; // of them, on an armoured Lst in its last phase
    int hulDownedAt = -1;     // play frame at which the driver's hit downed Hul
    int defeatFrame = -1;     // play frame at which slot 0 was freed by the defeat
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

// Whether boss phase `phase` (g_bossPhase.kind) is running.
bool BossPhaseRunningNow(int phase);

// Plays a boss fight on to phase `phase` and holds it there (the timedemo
// measures a fight's busiest phase this way). Until the phase starts, a
// BossFightDriver lands its blows. From the phase's start no more blows are
// laid, and every boss slot's life is kept at least at what it was then, so
// no blow of the team can end the phase. The team's life is kept full
// throughout, so the fight never ends in a knock-out. Call AfterFrame() at
// the end of every frame.
class BossPhaseHold {
  public:
    explicit BossPhaseHold(int phase) : phase_(phase) {}
    void AfterFrame();
    bool holding() const { return holding_; }

  private:
    int phase_;
    bool holding_ = false;
    int16_t floor_[ENEMY_SLOT_COUNT] = {};
    BossFightDriver driver_;
};
