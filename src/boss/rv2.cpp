// Rv2, the stage-5 boss of Ko and Du: its entrance, its phase engine, its
// three phase scripts, the actions they start and the frame the drawing
// shows.
//
// Phase 0 it leaps to the edge away from the player, fires a constellation
// of stars joined by streaks (and from difficulty 1 a ring), walks across
// and stands open; phase 1 it jumps high and fires four orbs from fixed
// points that bounce off the walls as beams, its falls opening up once it
// has made enough of them; phase 2 it calls in its aides, in waves by the
// third of its life, armoured to the end.
#include <algorithm>
#include <cmath>

#include "boss/rv2.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

enum : uint8_t { IMAGE_JUMP_BACK = 11, IMAGE_JUMP_AHEAD = 12, IMAGE_RING = 8, IMAGE_STARS = 7 };
enum { LAST_FRAME = 5, ROLL_CALL_END_AGE = 179 };

// The middle phase's life by difficulty; the difficulty does not scale it.
constexpr int kSecondRefill[5] = {3300, 3300, 2805, 2144, 3300};

uint16_t& Tick() {
    return g_bossPhase.tick;
}

void Damp(EnemySlot* e, double factor) {
    e->vx = (float)(e->vx * factor);
    e->vy = (float)(e->vy * factor);
}

// A leap of the scripts: in the air, winding up on the ground first; the
// picture shows a leap ahead when it flies the way it faces.
void Leap(EnemySlot* e, float vx, float vy) {
    e->state = ENEMY_STATE_AIR;
    e->vy = vy;
    e->age = 0;
    e->vx = vx;
    const bool ahead = (e->vx > 0.0f && e->facing == 0) || (e->vx < 0.0f && e->facing == 1);
    e->image = ahead ? IMAGE_JUMP_AHEAD : IMAGE_JUMP_BACK;
}

// facing 0 when the active character is right of the arena's middle, else 1.
void FaceTowardPlayerSide(EnemySlot* e) {
    e->facing = ActivePlayer().x - 400 > 0 ? 0 : 1;
}

// ---------------------------------------------------------------- the phase engine

void RunPhaseEngine(EnemySlot* e, int index) {
    const bool idle = e->state == ENEMY_STATE_IDLE;
    switch (e->phasesLeft) {
    case 3:
        if (BossPhaseRunning()) {
            RunScript(Rv2PhaseScript1, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHp(e, RV2_BASE_HP);
        } else if (idle && e->age >= 8) {
            e->phasesLeft = 2;
            StartEnemyAction(e, RV2_ACTION_OPENING);
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(Rv2PhaseScript2, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHpTo(e, kSecondRefill[DifficultyRow()]);
        } else if (idle && e->age >= 1) {
            e->phasesLeft = 1;
            StartEnemyAction(e, RV2_ACTION_OPENING);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(Rv2PhaseScript3, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) AttractAllItems();
        } else if (idle) {
            e->phasesLeft = 0; // Quirk: a last phase that never started leaves it idling
        }
        break;
    default: break;
    }
}

// A jump of the scripts: a wind-up on the ground, the flight, and the
// landing, after which it stands idle (12 frames in the first two phases,
// 16 in the last).
void Jump(EnemySlot* e) {
    if (e->airborne == 0 && e->vy < 0.0f && e->age > 9) {
        e->airborne = 1;
        e->age = 0;
    }
    if (e->airborne == 1) {
        e->vy = std::min(e->vy + 0.5f, 16.0f);
        Move(e);
        CollideEnemyWithMap(e);
        if (e->airborne == 0) {
            e->age = 0;
            e->vx = (float)(e->vx * 0.4);
        }
    }
    if (e->airborne == 0 && e->vy >= 0.0f) {
        e->vx = (float)(e->vx * 0.8);
        e->vy = 0.0f;
        const int landing = g_enemySlots[0].phasesLeft >= 2 && g_enemySlots[0].phasesLeft <= 3 ? 12 : 16;
        if (e->age >= landing) {
            e->image = ENEMY_IMAGE_STAND;
            e->state = ENEMY_STATE_IDLE;
            e->age = 0;
            e->vx = 0.0f;
        }
    }
}

// ---------------------------------------------------------------- the actions

void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 3 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, RV2_PHASE_COUNT));
}

// Action 1: seven stars that settle into a pattern (alternating by volley,
// drawn at random between two from difficulty 2), then the ring.
void Stars(EnemySlot* e) {
    e->hitWindow = -2;
    if (!(e->frame == 2 && e->age == 1)) return;
    static const int kRing[5] = {0, 8, 12, 16, 16};
    const int parity = 2 * (g_enemySlots[0].work0 % 2);
    int v = parity;
    if (g_difficulty >= 2) v = GetRandomUpTo(1) + parity;
    for (int j = 0; j <= 6; j++)
        SpawnEnemyShot(e, 500 + 10 * v + j);
    e->image = IMAGE_RING;
    for (int i = 0; i < kRing[DifficultyRow()]; i++)
        SpawnEnemyShot(e, i);
    e->image = IMAGE_STARS;
}

// Action 3: at the top of a jump, four orbs; at the highest difficulties
// once more.
void Orbs(EnemySlot* e) {
    e->hitWindow = -2;
    e->airborne = 1;
    Damp(e, 0.2);
    if (e->frame == 3 && e->age == 1)
        for (int p = 0; p < 4; p++)
            SpawnEnemyShot(e, p);
    if (e->frame == 8 && e->work1 == 0 &&
        ((g_difficulty == 3 && e->age == 32) || (g_difficulty == 4 && e->age == 24))) {
        const uint16_t w = e->work0;
        StartEnemyAction(e, RV2_ACTION_ORBS);
        e->work0 = (uint16_t)(w + 1);
        e->work1 = 1;
    }
}

void PlaceAide(int slot) {
    SpawnBossAreaEnemy(slot);
    PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
}

// Action 4's long last frame: in the top and middle thirds a roll-call of
// the free slots at fixed ages, in the bottom third waves on the phase
// clock that place over whatever their slots hold.
void CallAides(EnemySlot* e) {
    const int age = e->age;
    if (e->work0 >= 1) {
        static const int kCount[5] = {7, 10, 12, 15, 15}, kSpacing[5] = {9, 6, 5, 4, 4};
        const int N = kCount[DifficultyRow()], s = kSpacing[DifficultyRow()];
        for (int i = 1; i <= N; i++)
            if (age == s * i + 1 && g_enemySlots[i].state == ENEMY_STATE_FREE) PlaceAide(i);
        if (e->work0 == 1) {
            const int second = N == 15 ? 12 : N;
            for (int j = 16; j <= 15 + second; j++)
                if (age == s * j + 1 && g_enemySlots[j].state == ENEMY_STATE_FREE) PlaceAide(j);
        }
        if (age == ROLL_CALL_END_AGE) e->age = 9998;
        return;
    }
    static const int kWave[5] = {3, 6, 8, 12, 12}, kPeriod[5] = {224, 192, 160, 140, 128};
    const int count = kWave[DifficultyRow()], period = kPeriod[DifficultyRow()];
    const int t = Tick();
    // Quirk: the waves overwrite whatever their slots hold.
    if (t % period == 32)
        for (int i = 1; i <= count; i++)
            PlaceAide(i);
    if (t % period == period / 4 + 32)
        for (int i = count + 1; i <= 2 * count; i++)
            PlaceAide(i);
}

void Aides(EnemySlot* e) {
    e->hitWindow = -2;
    if (e->airborne)
        e->vy = std::min(e->vy + 0.5f, 16.0f);
    else
        DampBossVelocity(e, 0.9, 0.2);
    if (e->frame <= 2) {
        if (g_modeFrame % 4 == 0) g_shakeTimer = std::max(g_shakeTimer, (int32_t)(Tick() * 0.04));
        if (e->vx == 0.0f && e->age % 2 == 0 && e->age < 74) SpawnConvergingSparks(e, SPARK_KIND, SPARK_LIFE);
    }
    if (e->frame == LAST_FRAME) CallAides(e);
}

// The occupied slots among first..last.
int CountOccupied(int first, int last) {
    int n = 0;
    for (int i = first; i <= last; i++)
        if (g_enemySlots[i].state != ENEMY_STATE_FREE) n++;
    return n;
}

} // namespace

// ---------------------------------------------------------------- the phase scripts

// The scripts start alike: out of reach while the phase's hold runs, then
// armoured.
static bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    return true;
}

// Phase 0: a leap to the far edge, the stars at tick 62, a walk across from
// tick 260 and an open window from 410; the next cycles start at tick 32.
void Rv2PhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 1) {
        FaceTowardPlayerSide(e);
        Leap(e, (float)(((e->facing == 1 ? 750 : 50) - e->x) * 0.027777778), -8.0f);
    }
    if (t > 1 && t < 64 && e->airborne == 0 && e->vy >= 0.0f) e->vx = (float)(e->vx * 0.5);
    if (t == 62) {
        const uint16_t w = e->work0;
        StartEnemyAction(e, RV2_ACTION_STARS);
        e->work0 = (uint16_t)(w + 1);
    }
    if (t >= 260 && t < 400) {
        if ((e->facing == 0 && e->x > 750) || (e->facing == 1 && e->x < 50)) {
            e->vx = (float)(e->vx * 0.5);
            e->state = ENEMY_STATE_IDLE;
        } else {
            e->state = ENEMY_STATE_MOVE;
            e->vx = e->facing == 0 ? std::min(e->vx + 0.5f, 6.0f) : std::max(e->vx - 0.5f, -6.0f);
        }
    }
    if (t >= 400) {
        e->vx = (float)(e->vx * 0.5);
        e->state = ENEMY_STATE_IDLE;
        if (t >= 410) {
            e->hitWindow = 0;
            if (t == 410) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        }
    }
    if (t >= 480) {
        tick = 32;
        e->facing = e->x < 400 ? 0 : 1;
    }
}

// Phase 1: a high jump; past its top the orbs; the falls open up once it
// has made enough attacks; a new jump once it stands again at the cycle's
// end.
void Rv2PhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 1) {
        FaceTowardPlayerSide(e);
        e->airborne = 1;
        e->state = ENEMY_STATE_AIR;
        e->image = ENEMY_IMAGE_AIR;
        e->vy = -16.0f;
        if (e->work0 % 3 == 0) {
            e->vx = (float)((400 - e->x) * 0.03125);
        } else {
            const int r = GetRandomUpTo(20);
            e->vx = (float)(0.3 * r - 3);
        }
    }
    if (t > 1 && t < 96) {
        if (e->vy > 0.0f) {
            const uint16_t w = e->work0;
            StartEnemyAction(e, RV2_ACTION_ORBS);
            e->work0 = (uint16_t)(w + 1);
        }
        if (e->airborne == 0) e->vx = (float)(e->vx * 0.5);
    }
    if (t >= 96) {
        if (e->airborne == 0) e->vx = (float)(e->vx * 0.5);
        if (e->airborne == 1) {
            e->passPlatforms = 1;
            static const int kAttacks[5] = {2, 3, 4, 8, 8};
            if (e->age >= 4 && e->work0 > kAttacks[DifficultyRow()]) {
                e->hitWindow = 0;
                if (e->age == 4) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
            }
        }
    }
    static const int kCycle[5] = {250, 230, 220, 220, 200};
    if (t >= kCycle[DifficultyRow()] && e->airborne == 0) tick = 0;
}

// Phase 2: the shots become items, a leap across, the aides at tick 96,
// then by the third of the life a drift with new roll-calls while few aides
// are left (top and middle) or a still stand while the waves come (bottom).
void Rv2PhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 1) {
        ConvertEnemyShotsToItems();
        AttractAllItems();
        FaceTowardPlayerSide(e);
    }
    if (t == 2) {
        float vx;
        if (e->x > 400) {
            const int r = GetRandomUpTo(16);
            vx = (float)(-6 - 0.2 * r);
        } else {
            const int r = GetRandomUpTo(16);
            vx = (float)(6 + 0.2 * r);
        }
        Leap(e, vx, -8.0f);
    }
    if (t < 96 && e->airborne == 0 && e->vy >= 0.0f) e->vx = (float)(e->vx * 0.5);
    if (t == 96) {
        const uint16_t w0 = e->work0, w1 = e->work1;
        StartEnemyAction(e, RV2_ACTION_AIDES);
        e->work0 = w0;
        e->work1 = w1;
        e->age = 48;
    }
    if (t > 96 && t < 300) {
        e->vx = (float)(e->vx * 0.8);
        e->state = ENEMY_STATE_IDLE;
    }
    if (t >= 300) {
        if (e->work0 == RV2_THIRD_BOTTOM) {
            if (t == 420) e->vx = (float)(e->vx * 0.8);
            if (t >= 600) tick = 280;
        } else {
            if (t == 420) {
                if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
                e->vx = ActivePlayer().x > e->x ? -0.2f : 0.2f;
                if (e->x > 500) e->vx = -0.2f;
                if (e->x < 300) e->vx = 0.2f;
                e->facing = e->vx > 0.0f ? 0 : 1;
            }
            if (t > 420 && t <= 500) {
                if (e->vx > 0.0f)
                    e->vx = (float)std::min(e->vx + 0.2, 1.5);
                else if (e->vx < 0.0f)
                    e->vx = (float)std::max(e->vx - 0.2, -1.5);
                if (e->y > 300)
                    e->vy = (float)((280 - e->y) * 0.03125);
                else if (std::fabs(e->vy) > 0.2)
                    e->vy = (float)(e->vy * 0.8);
            }
            if (t > 500) {
                e->vx = (float)(e->vx * 0.8);
                tick = 280;
            }
            if (t > 300 && t <= 500) {
                static const int kFew[5] = {1, 3, 5, 7, 7};
                const int L = kFew[DifficultyRow()];
                if (CountOccupied(1, 15) <= L || (CountOccupied(16, 31) <= L && e->work0 == RV2_THIRD_MIDDLE))
                    tick = 16;
            }
        }
    }

    // The thirds of the life, between actions only.
    const int q = HpThird(e);
    if (q == 0 && e->work0 == RV2_THIRD_MIDDLE) {
        e->work0 = RV2_THIRD_BOTTOM;
        tick = 0;
        Flash(8, 8);
        return;
    }
    if (q == 1 && e->work0 == RV2_THIRD_TOP) {
        // Reading: the new third is kept across the restart, as every start
        // of action 4 keeps it, so the roll-call of the middle third comes.
        const uint16_t w1 = e->work1;
        StartEnemyAction(e, RV2_ACTION_AIDES);
        e->work0 = RV2_THIRD_MIDDLE;
        e->work1 = w1;
    } else if (q >= 2) {
        e->work0 = RV2_THIRD_TOP;
    }
    if (tick >= 1000) tick = 280;
}

// ---------------------------------------------------------------- roles

void Rv2Behaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->age == 322) e->image = ENEMY_IMAGE_STAND;
        if (e->age >= 300 && BossMayLeaveEntrance()) {
            StartEnemyAction(e, RV2_ACTION_OPENING);
            e->work0 = 1;
        }
        Move(e);
        break;
    case ENEMY_STATE_IDLE:
        e->image = ENEMY_IMAGE_STAND;
        e->vy = 0.0f;
        e->vx = (float)(e->vx * 0.9);
        if (std::fabs(e->vx) < 0.5) e->vx = 0.0f;
        e->x += e->vx;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        e->image = ENEMY_IMAGE_MOVE;
        e->vx = e->facing == 0 ? std::min(e->vx + 2.0f, 4.5f) : std::max(e->vx - 2.0f, -4.5f);
        e->vy = 0.0f;
        e->x += e->vx;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR:
        if (e->image == ENEMY_IMAGE_AIR) {
            e->vy = std::min(e->vy + 0.5f, 16.0f);
            Move(e);
            CollideEnemyWithMap(e);
            if (e->airborne == 0) {
                e->state = ENEMY_STATE_IDLE;
                e->age = 0;
            }
        } else {
            Jump(e);
        }
        break;
    default: break;
    }
}

void Rv2ActionHandler(EnemySlot* e) {
    switch (e->action) {
    case RV2_ACTION_OPENING: Opening(e); break;
    case RV2_ACTION_STARS: Stars(e); break;
    case RV2_ACTION_ORBS: Orbs(e); break;
    case RV2_ACTION_AIDES: Aides(e); break;
    default: break; // action 2 is never started
    }
}

int Rv2AnimFrame(EnemySlot* e) {
    const int age = e->age;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE: return (age / 8) % 6;
    case ENEMY_STATE_MOVE: return (age / 5) % 6;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_AIR:
        if (e->image == ENEMY_IMAGE_AIR) return e->vy < 1.0f ? 1 : 2;
        if (e->image == IMAGE_JUMP_AHEAD) {
            if (e->airborne) return std::clamp((age - 8) / 8, 3, 5);
            if (e->vy < 0.0f) return age / 3;
            return std::min(age / 4 + 6, 7);
        }
        if (e->image == IMAGE_JUMP_BACK) {
            if (e->airborne) return std::clamp((age - 8) / 8, 2, 4);
            if (e->vy < 0.0f) return age / 4;
            return std::min(age / 4 + 5, 7);
        }
        return 0;
    case ENEMY_STATE_DOWN:
        if (e->airborne) return e->vy < 0.0f ? 0 : std::min(1 + (int)(e->vy / 3), 2);
        return std::clamp((age - 500) / 4 + 3, 3, 6);
    default: return 0; // hurt and anything else
    }
}
