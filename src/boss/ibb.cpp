// Ibb, the stage-3 boss: its entrance, the phase engine of the whole
// stage-3 fight, its phase-2 script, the actions, its defeat (which ends the
// fight) and the frame the drawing shows.
//
// Phases 0 and 1 are Zet's: Ibb waits far off the arena's right edge while
// Zet and the aide fight, refills the shared life once Zet is up again and
// sends Zet back in. For phase 2 Ibb returns and throws sprays and rising
// shots beside Zet; once Zet has lain long enough Ibb moves to the centre
// for the last phase, bursts of rings and volleys to the end.
#include <algorithm>
#include <cmath>

#include "boss/ibb.h"
#include "boss/rv3.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

constexpr int REFILL_BASE_HP = 4500, SECOND_STAGE_HP = 400;
constexpr float WAIT_X = 1600.0f;
enum { ZET_LIE_FRAMES = 556, ZET_ACTION_OPENING = 0, ZET_ACTION_STAND_BACK = 6 };
enum { BG_IBB_FLASH = 5, BG_IBB_FLASH_LONG = 6 };
constexpr uint8_t IMAGE_RISE = 7, IMAGE_ENTRANCE = 11;
enum { FRAME_FIRE = 5, FRAME_SETTLE = 9, FRAME_LAST_OPENING = 12 };
enum : uint16_t { WORK0_SETTLED = 255 };

EnemySlot& Zet() {
    return g_enemySlots[1];
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

// The slow sway: 96 frames of t a period, at most 0.2 px a frame.
// Quirk: the stored float of a full swing is a hair above the double 0.2,
// so a sway that reaches it keeps that speed until something else changes vy.
void Bob(EnemySlot* e, int t) {
    if (std::fabs(e->vy) <= 0.2) {
        const int k = (int)(t * 2.6666666);
        e->vy = (float)(g_negSinTable[((k % 256) + 256) % 256] * 0.00078125);
    }
}

// vx × 0.9, and 0 once it is slower than 0.2.
void SlowDownAcross(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.9);
    if (std::fabs(e->vx) < 0.2) e->vx = 0.0f;
}

// Particles thrown out of Ibb: each draws its direction, then its speed.
void Particle(const EnemySlot* e, int direction, double speed) {
    SpawnMovingEffect(e->x, e->y - 16, (float)speed, direction, EFFECT_SPIN_SPARK, 24, true, 0);
}

void FastParticles(const EnemySlot* e, int count) {
    for (int i = 0; i < count; i++) {
        const int direction = GetRandomUpTo(63) + 64 * (i % 4);
        Particle(e, direction, GetRandomUpTo(24) * 0.3 + 6);
    }
}

void SlowParticles(const EnemySlot* e, int count) {
    for (int i = 0; i < count; i++) {
        const int direction = GetRandomUpTo(63) + 64 * (i % 4);
        Particle(e, direction, GetRandomUpTo(24) * 0.2 + 0.5);
    }
}

// ---------------------------------------------------------------- the phase engine

// Zet's life is the shared one: both are full again, and Zet stands.
void RefillWithZet(EnemySlot* e) {
    RefillBossHp(e, REFILL_BASE_HP);
    EnemySlot& zet = Zet();
    zet.hp = e->hp;
    zet.age = 1;
    zet.state = ENEMY_STATE_IDLE;
}

int LastRefill() {
    switch (g_difficulty) {
    case DIFFICULTY_HARD: return 1275;
    case DIFFICULTY_VERY_HARD: return 974;
    default: return 1500;
    }
}

// The last phase is lost while no defeat has started: that happens when the
// ending hit found Ibb out of its armour (its window ran down to 0 while it
// stood in hit-stop, hurt or down).
bool LastPhaseLostWithoutDefeat(const EnemySlot* e) {
    return e->phasesLeft == 1 && !BossPhaseRunning() && g_enemySlots[0].hp < 1;
}

void RunPhaseEngine(EnemySlot* e, int index) {
    const EnemySlot& zet = Zet();
    switch (e->phasesLeft) {
    case 4:
    case 3:
        // Ibb waits outside the arena, out of the tile map's reach.
        if (BossPhaseRunning()) {
            e->noMapCollision = 2;
        } else if (e->hp <= 0) {
            if (zet.state < ENEMY_STATE_HURT && zet.age >= 1) RefillWithZet(e);
        } else if (e->phasesLeft == 4) {
            if (zet.state == ENEMY_STATE_IDLE && zet.age >= 8) {
                e->phasesLeft = 3;
                StartEnemyAction(&Zet(), ZET_ACTION_OPENING);
                Zet().work0 = 0;
                SpawnBackgroundEffect(BG_IBB_FLASH, 0, 0);
            }
        } else if (zet.state != ENEMY_STATE_ACTION && e->state == ENEMY_STATE_IDLE && e->age >= 1) {
            e->phasesLeft = 2;
            StartEnemyAction(e, IBB_ACTION_RETURN);
            e->facing = e->x >= 400 ? 1 : 0;
            e->vx = (float)(((e->facing ? 680 : 120) - e->x) * 0.025);
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            IbbPhaseScript3(e, index);
        } else if (e->hp <= 0) {
            if (zet.state == ENEMY_STATE_DOWN && zet.age >= ZET_LIE_FRAMES) {
                AttractAllItems();
                e->hp = e->maxHp = (int16_t)LastRefill();
                e->age = 1;
                e->state = ENEMY_STATE_IDLE;
            }
        } else if (e->state == ENEMY_STATE_IDLE && e->age >= 96) {
            e->phasesLeft = 1;
            StartEnemyAction(e, IBB_ACTION_LAST_OPENING);
            e->vx = (400 - e->x) / 24;
            e->vy = (230 - e->y) / 24;
            SpawnBackgroundEffect(BG_IBB_FLASH_LONG, 0, 0);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            Rv3PhaseScript3(e, index);
        } else if (LastPhaseLostWithoutDefeat(e) && e->age >= 1) {
            // Mended: a last phase lost without the defeat left Ibb idling
            // for good, with nothing to free the slots or end the area. The
            // defeat starts once Ibb is up again.
            AttractAllItems();
            StartEnemyAction(e, IBB_ACTION_DEFEAT);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- the actions

// Action 0: back into the arena, to 220 or 580; Zet stands back. On
// arrival the image plays from its start and its last frame opens phase 2.
void Return(EnemySlot* e) {
    e->hitWindow = 2;
    if (e->vx != 0.0f) {
        e->work0 = 0;
        e->vx = (float)(((e->facing ? 580 : 220) - e->x) * 0.05);
        if (std::fabs(e->vx) < 0.5) {
            e->vx = 0.0f;
            e->frame = 0;
            e->age = 0;
            StartEnemyAction(&Zet(), ZET_ACTION_STAND_BACK);
        }
    }
    e->vy = (float)((200 - e->y) * 0.05);
    if (std::fabs(e->vy) < 0.5) e->vy = 0.0f;
    if (e->vx != 0.0f) return;
    e->work0 = 1;
    if (e->frame == FRAME_FIRE && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, IBB_PHASE_COUNT));
    if (e->frame == FRAME_FIRE && e->age >= 64) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// One shot every `every` frames of the long last frame.
void FireEvery(EnemySlot* e, int every) {
    if (e->frame >= FRAME_FIRE && e->age % every == 0) SpawnEnemyShot(e, e->age / 12);
}

// Action 1: the spray.
void Spray(EnemySlot* e) {
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.2);
    static const int kEvery[5] = {16, 12, 10, 6, 4};
    FireEvery(e, g_difficulty <= 4 ? kEvery[g_difficulty] : 12);
}

// Action 2: shots rise from the floor where the active character stood.
void Rising(EnemySlot* e) {
    e->hitWindow = -2;
    e->vx = (float)(e->vx * 0.9);
    e->vy = (float)((200 - e->y) * 0.05);
    if (std::fabs(e->vx) < 0.2) e->vx = 0.0f;
    if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
    if (e->frame == 0 && e->age == 1) {
        e->work1 = (uint16_t)(int)g_players[g_activePlayer].x;
        SpawnEffect(e->work1, 0, EFFECT_IBB_GLOW, 246, 0, 0);
    }
    static const int kEvery[5] = {6, 4, 3, 2, 2};
    FireEvery(e, g_difficulty <= 4 ? kEvery[g_difficulty] : 4);
}

// v, but at least 0.2 in size the way it points (0 stays 0).
float AtLeastFifth(float v) {
    if (v > 0.0f && v < 0.2) return 0.2f;
    if (v < 0.0f && v > -0.2) return -0.2f;
    return v;
}

// Action 3: to the centre, a charge, and the last phase.
void LastOpening(EnemySlot* e) {
    e->hitWindow = 2;
    if (e->work0 == 0) {
        e->vx = AtLeastFifth((400 - e->x) / 24);
        e->vy = AtLeastFifth((230 - e->y) / 24);
        if (std::fabs(e->x - 400) < 2 && std::fabs(e->y - 230) < 2) {
            e->x = 400.0f;
            e->y = 230.0f;
            e->vx = e->vy = 0.0f;
            e->frame = 1; // the long first frame is cut short
            e->age = 0;
            e->work0 = 1;
        }
    }
    if (e->work0 != 0) Bob(e, e->age);
    const int age = e->age;
    if (e->frame == 3) {
        if (age == 1) PlaySoundEffect(SE_ACT10, SOUND_PLAY_BACKGROUND);
        if (age % 2 == 0) {
            SpawnConvergingSparks(e, EFFECT_SPARK_A, 24);
            g_shakeTimer = age / 24 + 4;
        }
    }
    if (e->frame == FRAME_SETTLE && age == 1) {
        e->work0 = WORK0_SETTLED; // the stage-3 core turns it into 1
        Flash(12, 12);
        g_slowMotionFrames = 16;
        g_shakeTimer = 20;
        PlaySoundEffect(SE_ACT11, SOUND_PLAY_BACKGROUND);
    }
    if (e->frame == FRAME_LAST_OPENING) {
        if (age == 48) StartBossPhase(e, BossPhaseIndex(e, IBB_PHASE_COUNT));
        if (age >= 167) StartEnemyAction(e, IBB_ACTION_BURSTS);
    }
}

void RingBurst(EnemySlot* e) {
    e->work1 = (uint16_t)GetRandomUpTo(16); // the second ring's turn
    int n = 16;
    switch (g_difficulty) {
    case 0: n = 8; break;
    case 3:
    case 4: n = 32; break;
    default: break;
    }
    for (int p = 0; p < n; p++)
        SpawnEnemyShot(e, p);
}

// A volley shows image 11 to each of its shots, which read n in work1.
void Volley(EnemySlot* e, int n, int count) {
    for (int i = 0; i < count; i++) {
        e->work1 = (uint16_t)n;
        e->image = IBB_SHOT_VOLLEY;
        SpawnEnemyShot(e, i);
        e->image = IBB_SHOT_RING;
    }
}

// The volley of step n of a window (at window start + n × step), or -1.
int VolleyStep(int age, int firstWindow, int step, int limit) {
    for (int n = 0; 280 + n * step < limit; n++) {
        const int o = n * step;
        if (age == firstWindow + o || age == 280 + o || age == 480 + o || age == 680 + o) return n;
    }
    return -1;
}

bool InWindows(int age, int length) {
    for (int start = 80; start <= 680; start += 200)
        if (age >= start && age <= start + length) return true;
    return false;
}

// Action 4: the last phase, looping on its own 800-frame clock. Two ring
// bursts and four windows of volleys; below 400 HP four bursts and tighter
// windows whose volleys turn by turns.
void Bursts(EnemySlot* e) {
    if (LastPhaseLostWithoutDefeat(e)) {
        // Mended: see the phase engine; here Ibb never left the action.
        StartEnemyAction(e, IBB_ACTION_DEFEAT);
        return;
    }
    e->hitWindow = -2;
    SlowDownAcross(e);
    Bob(e, g_bossPhase.tick);
    const int age = e->age;
    if (e->work0 == 0) {
        if (age == 32 || age == 432) RingBurst(e);
        if (InWindows(age, 60)) {
            e->frame = age >= 280 && age <= 540 ? 1 : 0;
            int step = 20, count = 16;
            switch (g_difficulty) {
            case 0: step = 30, count = 12; break;
            case 2:
            case 3: step = 15, count = 20; break;
            case 4: step = 12, count = 28; break;
            default: break;
            }
            const int n = VolleyStep(age, 80, step, 340);
            if (n >= 0) Volley(e, n, count);
            e->frame = 0;
        }
        if (e->age >= 800) e->age = 0;
        if (e->hp < SECOND_STAGE_HP) {
            e->work0 = 1;
            e->age = 0;
            ConvertEnemyShotsToItems();
            Flash(8, 10);
        }
        return;
    }
    if (age == 32 || age == 232 || age == 432 || age == 632) RingBurst(e);
    if (InWindows(age, 30)) {
        int step = 10, limit = 310, count = 16;
        switch (g_difficulty) {
        case 0: step = 15, count = 12; break;
        case 2:
        case 3: step = 8, limit = 312, count = 20; break;
        case 4: step = 6, count = 28; break;
        default: break;
        }
        const int n = VolleyStep(age, 80, step, limit);
        if (n >= 0) {
            e->frame = (uint8_t)(n % 2);
            Volley(e, n, count);
        }
        e->frame = 0;
    }
    if (e->age >= 800) e->age = 0;
}

// The end of the fight: both bosses leave, the score is paid and the area
// ends with the clear music.
void EndFight(EnemySlot* e) {
    g_shakeTimer = 40;
    SpawnDefeatBurst(e);
    SpawnEffect(400, 210, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
    PlaySoundEffect(SE_EDEAD, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    e->state = ENEMY_STATE_FREE;
    e->age = 0;
    e->phasesLeft = 0;
    Flash(32, 28);
    EnemySlot& zet = Zet();
    zet.state = ENEMY_STATE_FREE;
    SpawnDefeatBurst(&zet);
    g_score += e->scoreValue;
    if (g_areaEndCounter == 0) {
        // The clear time saturates at 65535 frames instead of wrapping.
        ClearArea();
        g_slowMotionFrames = 28;
    }
    FastParticles(e, 32);
}

// Action 6: the defeat, in slow motion throughout.
void Defeat(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    g_slowMotionFrames = 2;
    const int age = e->age;
    if (age % 2 == 0 && std::abs(g_shakeTimer) < age / 24 + 4) g_shakeTimer = age / 24 + 4;
    if (age == 64 || age == 96) {
        g_flashTimer = 9;
        PlaySoundEffect(SE_SPEL01, SOUND_PLAY_BACKGROUND);
    }
    if (age < 16) {
        if (age % 8 == 0) {
            const int d0 = GetRandomUpTo(63);
            Particle(e, d0, GetRandomUpTo(24) * 0.3 + 6);
            const int d1 = 128 + GetRandomUpTo(63);
            Particle(e, d1, GetRandomUpTo(24) * 0.3 + 6);
        }
    } else if (age < 48) {
        if (age % 6 == 0) FastParticles(e, 4);
    } else if (age < 80) {
        if (age % 4 == 0) FastParticles(e, 4);
        if (age % 8 == 0) SlowParticles(e, 4);
    } else {
        if (age % 3 == 0) FastParticles(e, 8);
        if (age % 5 == 0) SlowParticles(e, 4);
    }
    if (age == 110) SpawnEffect(400, 210, EFFECT_SHOT_FLARE, 12, 0, 0);
    if (age >= 120) EndFight(e);
}

// (age div 3) mod 4, the second row of the image while moving backward.
int GlideFrame(const EnemySlot* e) {
    const bool backward = (e->facing == 1 && e->vx > 0.0f) || (e->facing == 0 && e->vx < 0.0f);
    return (e->age / 3) % 4 + (backward ? 4 : 0);
}

} // namespace

// Phase 2: a spray, a glide across the arena and back, the rising shots;
// 800 ticks of the second clock a round.
void IbbPhaseScript3(EnemySlot* e, int) {
    if (HoldBossForPhaseStart(e)) return;
    if (e->state < ENEMY_STATE_HURT) e->hitWindow = -2;
    uint16_t& tick = g_bossPhase.tick2;
    const int t = tick;
    if (t <= 1) {
        e->facing = e->x >= 400 ? 1 : 0;
        DampBossVelocity(e, 0.7, 0.5);
    } else if (t == 48) {
        StartEnemyAction(e, IBB_ACTION_SPRAY);
    } else if (t >= 288 && t <= 447) {
        e->noMapCollision = 2;
        if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
        const double vx = e->facing ? e->vx - 0.2 : e->vx + 0.2;
        e->vx = (float)std::clamp(vx, -2.0, 2.0);
    } else if (t == 448) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
        e->facing = e->facing ? 0 : 1;
    } else if (t >= 449 && t <= 599) {
        DampBossVelocity(e, 0.8, 0.5);
    } else if (t == 600) {
        StartEnemyAction(e, IBB_ACTION_RISING);
    }
    if (tick >= 800) tick = 0;
}

void IbbBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    if (!BossPhaseRunning()) e->hitWindow = 2;
    const int age = e->age;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (age == 1)
            for (int i = 0; i < 12; i++) {
                const int direction = GetRandomUpTo(63) + 64 * (i % 4);
                Particle(e, direction, GetRandomUpTo(24) * 0.1 + 2 * (i / 4 + 1));
            }
        if (age < 150) {
            // The slow descent to y 200.
            e->image = IMAGE_ENTRANCE;
            e->vy = (float)std::max((200 - e->y) * 0.05, 0.2);
            if (e->y > 200) e->y = 200.0f;
        } else if (age == 150 || age == 450) {
            e->x = 700.0f;
            e->y = 200.0f;
            e->vx = e->vy = 0.0f;
            e->image = age == 150 ? IMAGE_RISE : (uint8_t)ENEMY_IMAGE_STAND;
        } else if (age >= 152 && BossMayLeaveEntrance()) {
            // Off to the upper right, where it waits out Zet's phases.
            if (e->x < WAIT_X) {
                e->image = ENEMY_IMAGE_MOVE;
                e->vx = (float)std::min(e->vx + 0.2, 9.0);
                e->vy = (float)(e->vy - 0.15);
            } else {
                e->state = ENEMY_STATE_IDLE;
                e->image = ENEMY_IMAGE_STAND;
                e->age = 0;
                e->vx = e->vy = 0.0f;
            }
        } else {
            Bob(e, age);
        }
        Move(e);
        break;
    case ENEMY_STATE_IDLE:
        SlowDownAcross(e);
        Bob(e, age);
        e->image = ENEMY_IMAGE_STAND;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        Bob(e, age);
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        if (e->hp <= 0) e->state = ENEMY_STATE_IDLE;
        break;
    case ENEMY_STATE_AIR:
        SlowDownAcross(e);
        Bob(e, age);
        e->image = ENEMY_IMAGE_AIR;
        Move(e);
        CollideEnemyWithMap(e);
        // Stopped by the arena's edge while flying: it turns round.
        if (std::fabs(e->vx) >= 1.0f && (int)e->x == e->xHistory[0] && e->age > 0)
            e->facing = e->facing ? 0 : 1;
        break;
    default: break;
    }
}

void IbbActionHandler(EnemySlot* e) {
    switch (e->action) {
    case IBB_ACTION_RETURN: Return(e); break;
    case IBB_ACTION_SPRAY: Spray(e); break;
    case IBB_ACTION_RISING: Rising(e); break;
    case IBB_ACTION_LAST_OPENING: LastOpening(e); break;
    case IBB_ACTION_BURSTS: Bursts(e); break;
    case IBB_ACTION_DEFEAT: Defeat(e); break;
    default: break;
    }
}

int IbbAnimFrame(EnemySlot* e) {
    const int age = e->age;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        switch (e->image) {
        case ENEMY_IMAGE_MOVE: return GlideFrame(e);
        case IMAGE_ENTRANCE:
            if (age < 64) return (age / 4) % 8;
            if (age < 112) return ((age - 64) / 6) % 8;
            return 0;
        case IMAGE_RISE: return std::clamp((age - 150) / 5 - 8, 0, 5);
        default: return (age / 7) % 6;
        }
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR:
    case 5: return (age / 7) % 6; // the state between move and air
    case ENEMY_STATE_MOVE: return GlideFrame(e);
    case ENEMY_STATE_ACTION:
        if (e->action == IBB_ACTION_RETURN && e->vx != 0.0f) {
            e->image = ENEMY_IMAGE_MOVE;
            return GlideFrame(e);
        }
        if (e->action == IBB_ACTION_LAST_OPENING) {
            if (e->frame == 0 || e->vx != 0.0f) {
                e->image = IMAGE_ENTRANCE;
                return (age / 3) % 8;
            }
            if (e->frame == FRAME_LAST_OPENING) return 9 + (age / 4) % 4;
        }
        if (e->action == IBB_ACTION_BURSTS) return (age / 4) % 4;
        return e->frame;
    default: return 0;
    }
}
