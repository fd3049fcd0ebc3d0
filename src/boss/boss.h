// Boss staging and what every boss fight shares: placing the boss-area
// enemies with their difficulty-scaled life, the phase tables, the intro
// timeline, firing shots on the boss's behalf, and the motion and
// phase-engine pieces the families build their fights from.
#pragma once

#include <cstdint>

#include "enemy/enemy.h"
#include "shell/shell.h"

extern SpriteCell g_bossCutIns[4];

// ---------------------------------------------------------------- staging
// Fills slot `slotIndex` for the current boss area (nothing outside one).
void SpawnBossAreaEnemy(int slotIndex);
// The boss life for the current difficulty.
int ScaleBossHp(int baseHp);
// Writes the current stage's fight into g_bossPhaseTable.
void SetBossBonusTable();
// The phase tables of the fights (entry k = phase k; the entries behind the
// fight's last phase are left as they were).
void WixSetBonusTable();
void DruSetBonusTable();
void IbbSetBonusTable(); // also stage 4's fight
void Rv1SetBonusTable();
void Rv2SetBonusTable();
void Rv3SetBonusTable();
void LstSetBonusTable();
// The stage-5 boss the pair of characters meets: ENEMY_TYPE_RV1, _RV2 or _RV3.
int GetStage5BossType();

// ---------------------------------------------------------------- the intro
// One frame of the boss-area intro timeline (nothing outside boss areas).
void RunBossIntro();
// The music frame M of a boss stage's timeline (the name card starts at
// M + 40, the timeline ends at M + 525); -1 for a stage without one.
int GetBossIntroMusicFrame(int stage);

// ---------------------------------------------------------------- shared by the fights
// The play frame from which a boss may leave its entrance.
enum { BOSS_FIGHT_PLAY_FRAME = 260 };
bool BossMayLeaveEntrance();
// The phase a boss starts next: the fight's phase count minus phasesLeft.
int BossPhaseIndex(const EnemySlot* boss, int phaseCount);
bool BossPhaseRunning();
// While the phase's opening hold runs a script only keeps the boss out of
// reach (hitWindow 2) and does nothing else; true then.
bool HoldBossForPhaseStart(EnemySlot* boss);
// Between phases: the items home in and the life is full again.
void RefillBossHp(EnemySlot* boss, int baseHp);

// vx and vy times `factor`, each set to 0 when its size falls below `floor`.
void DampBossVelocity(EnemySlot* e, double factor, double floor);
// vx = (x − e.x) × rate, vy = (y − e.y) × rate.
void EaseBossToward(EnemySlot* e, float x, float y, double rate);
// Idle or airborne bosses fly (ENEMY_STATE_MOVE) while they ease toward a point.
void ApproachBossPoint(EnemySlot* e, float x, float y, double rate);
// The hover: while |vy| ≤ 0.3, vy follows a slow wave of k.
void BobBoss(EnemySlot* e, int k);
// facing 0 when the active character is right of the arena's middle, else 1
// (the boss takes the side away from it).
void FaceAwayFromPlayerSide(EnemySlot* e);
// Four particles that close in on the point 16 px above the slot's feet from
// the four quarters, arriving as they die: each draws its direction, then
// its speed.
void SpawnConvergingSparks(const EnemySlot* e, int kind, int life);

// The slot that owns an enemy shot (slot 0 for a link outside the table).
EnemySlot* GetShotOwnerSlot(const AttackObject* shot);

// Firing on the boss's behalf: slot 0 is saved whole, the caller writes into
// it what the shots read (position, state, image, frame, age, facing, work
// fields), fires through it, and slot 0 is put back byte for byte.
struct BossSlotLoan {
    EnemySlot saved;
};
EnemySlot* BorrowBossSlot(BossSlotLoan* loan);
void ReturnBossSlot(const BossSlotLoan* loan);
// SpawnEnemyShot(slot 0, p) for p = firstParam .. firstParam + count − 1.
void FireFromBossSlot(int firstParam, int count);
