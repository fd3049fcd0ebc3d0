// A boss area without the game mode, for the boss families' own tests: the
// flat arena of EnemyWorld (floor on row 15, an enemy standing on it has y
// 464) with the two characters of HitWorld (so a test can strike a boss with
// the real hit code), the boss stage's type list loaded into its resource
// slots as the loader gives them (tables only, no sheets), the stage's slot
// count, and a frame that runs the attack objects and the enemies in the
// game's order. The phase clock only moves when a test asks for it.
#pragma once

#include "boss/boss.h"
#include "player/player.h"
#include "stage/specials.h"
#include "support/hit_world.h"
#include "support/stage_fixture.h"

class BossWorld : public HitWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stage `stage`'s boss area for the pair at the difficulty: g_stage,
    // g_area 5, g_bossStage, the characters, the tables and the slot count.
    // The intro is over (play frame 1000).
    static void EnterBossArea(int stage, int first = CHARACTER_KO, int second = CHARACTER_VE,
                              int difficulty = 1);
    // A phase runs: active, past its hold, the clock at `tick`.
    static void RunPhase(int kind, int tick);
    // One frame of the fight: the specials and phase clock when `clock` is
    // set, then the attack objects, then the enemies; the mode frame advances.
    static void FightFrame(bool clock = false);
    static void FightFrames(int n, bool clock = false) {
        for (int i = 0; i < n; i++)
            FightFrame(clock);
    }
    // The live enemy shots of a kind (the image their owner showed).
    static std::vector<AttackObject*> ShotsOfKind(int ownerType, int kind);
    static void ClearShots();

  private:
    ScratchGameFolder folder_; // no resources: the loader builds tables only
};
