// Wix, the stage-1 boss: its entrance, its phase engine, its three phase
// scripts, the actions they start and the frame the drawing shows.
//
// Phase 0 it hovers on the side away from the player, drops pillars on the
// player and swoops back under a pattern of pillars; phase 1 it sprays beams
// from the top corner and swoops across the arena; phase 2 it brings in Hul
// and fires from the centre without pause until Hul has been kept down long
// enough to throw it off balance. Each action ends in a short open window.
#include <algorithm>
#include <cmath>

#include "boss/wix.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum : uint8_t {
    WIX_IMAGE_OPENING = 6,
    WIX_IMAGE_PILLARS = 7,
    WIX_IMAGE_SPRAY = 10,
    WIX_IMAGE_FAN = 11,
    WIX_IMAGE_RING = 12,
    WIX_IMAGE_BARRAGE = 14,
    WIX_IMAGE_TWIN_BEAM = 15,
};
enum { LAST_FRAME = 8 };         // the long last frame of every action
enum { POPUP_OPEN_WINDOW = 12 }; // the open-window sign
enum { GATHER_SPARK_KIND = EFFECT_SPARK_C, GATHER_SPARK_LIFE = 24 };
enum { HUL_SLOT = 1 };
enum { HUL_FIRE_STOP_AGE = 532, HUL_STAGGER_AGE = 548 }; // Hul's down age

constexpr double kBobRate = 2.6666666; // bob steps per frame of age

uint16_t& Tick() {
    return g_bossPhase.tick;
}

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// A point written "a or b": a when Wix faces left, b when it faces right.
float Side(const EnemySlot* e, float left, float right) {
    return e->facing == 1 ? left : right;
}

void ZeroSmallVelocity(EnemySlot* e, float floor) {
    if (std::fabs(e->vx) < floor) e->vx = 0.0f;
    if (std::fabs(e->vy) < floor) e->vy = 0.0f;
}

// A volley places shots by moving x for a moment; x comes back as a whole
// number, and the image the shots took their kind from is set as given.
struct Volley {
    EnemySlot* e;
    float x;
    explicit Volley(EnemySlot* slot) : e(slot), x(slot->x) {}
    void FireAt(float at, int param = 0) {
        e->x = at;
        SpawnEnemyShot(e, param);
    }
    void End() { e->x = (float)(int)x; }
};

void FireParams(EnemySlot* e, int image, int count) {
    e->image = (uint8_t)image;
    for (int p = 0; p < count; p++)
        SpawnEnemyShot(e, p);
}

EnemySlot& Hul() {
    return g_enemySlots[HUL_SLOT];
}

bool HulLyingDown() {
    const EnemySlot& h = Hul();
    return h.state == ENEMY_STATE_DOWN && h.airborne == 0;
}

// ---------------------------------------------------------------- the behaviour

// Invisible until its appear age passes 250, Wix rains light pillars on the
// arena, then flashes into view; it opens the fight once the play frame
// reaches 260.
void Entrance(EnemySlot* e) {
    BobBoss(e, (int)(e->age * kBobRate));
    if (e->age >= 10 && e->age <= 170 && (e->age - 10) % 20 == 0) {
        const int i = (e->age - 10) / 20;
        Volley v(e);
        e->image = WIX_IMAGE_PILLARS;
        const int scatter = GetRandomUpTo(999) % 300;
        v.FireAt((float)(200 * (i % 2 + 1) + scatter));
        e->image = ENEMY_IMAGE_STAND;
        v.End();
    }
    if (e->age == 216) {
        Volley v(e);
        e->image = WIX_IMAGE_PILLARS;
        v.FireAt(v.x);
        v.FireAt(v.x - 36);
        v.FireAt(v.x + 36);
        e->image = WIX_IMAGE_OPENING;
        v.End();
    }
    if (e->age == 248) {
        SpawnEnemyAppearSparks(e);
        Flash(16, 16);
        g_slowMotionFrames = 24;
        g_shakeTimer = 24;
    }
    if (e->age == 322) e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 300 && BossMayLeaveEntrance()) StartEnemyAction(e, WIX_ACTION_OPENING);
    Move(e);
}

void RunScript(void (*script)(EnemySlot*, int), EnemySlot* e, int index) {
    if (e->state >= ENEMY_STATE_IDLE && e->state <= ENEMY_STATE_AIR) script(e, index);
}

// Between phases: refill once idle (at idle age 1), then open the next
// phase (from idle age 8 into the second, from 1 into the last). A phase
// whose opening was refused is skipped the same way.
void RunPhaseEngine(EnemySlot* e, int index) {
    const bool idle = e->state == ENEMY_STATE_IDLE;
    switch (e->phasesLeft) {
    case 3:
        if (BossPhaseRunning()) {
            RunScript(WixPhaseScript1, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHp(e, WIX_BASE_HP);
        } else if (idle && e->age >= 8) {
            e->phasesLeft = 2;
            StartEnemyAction(e, WIX_ACTION_OPENING);
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(WixPhaseScript2, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHp(e, WIX_BASE_HP);
        } else if (idle && e->age >= 1) {
            e->phasesLeft = 1;
            StartEnemyAction(e, WIX_ACTION_LAST_OPENING);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(WixPhaseScript3, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) AttractAllItems();
        } else if (idle) {
            // Quirk: a last phase that never started leaves Wix idling with
            // nothing left to fight.
            e->phasesLeft = 0;
        }
        break;
    default: break;
    }
}

// The phase scripts start alike: out of reach while the phase's hold runs,
// armoured and hovering after it.
bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

// ---------------------------------------------------------------- the actions

// Action 0: still, out of reach, until the phase starts at its frame 3.
void Opening(EnemySlot* e) {
    DampBossVelocity(e, 0.9, 0.5);
    e->hitWindow = 2;
    if (e->frame == 3 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, WIX_PHASE_COUNT));
}

// Action 1: pillars dropped on the player during the long last frame, then
// a short open window.
void PillarDrops(EnemySlot* e) {
    e->airborne = 1;
    if (e->frame < LAST_FRAME)
        DampBossVelocity(e, 0.9, 0.5);
    else
        BobBoss(e, 2 * e->age);
    const bool easy = g_difficulty == 0;
    const int openFrom = easy ? 182 : 204, openTo = easy ? 195 : 211;
    if (e->frame == LAST_FRAME && e->age >= openFrom && e->age <= openTo) {
        e->hitWindow = 0;
        e->noMapCollision = 0;
    } else {
        e->hitWindow = -2;
    }
    if (e->frame != LAST_FRAME) return;
    const int a = e->age;
    const bool drop = easy ? (a == 4 || a == 78 || a == 152) : (a == 4 || a == 60 || a == 116 || a == 172);
    if (!drop) return;
    Volley v(e);
    const float px = ActivePlayer().x;
    v.FireAt(px);
    if (g_difficulty >= 3) {
        const int r = GetRandomUpTo(72);
        v.FireAt(px - 36 + r);
    }
    v.End();
}

// One step of action 2's pillar pattern (step i of 0-9).
void DropPatternPillars(EnemySlot* e, int i) {
    const bool doubled = g_difficulty >= 3;
    Volley v(e);
    switch (e->work0) {
    case 0: {
        const float px = ActivePlayer().x;
        v.FireAt(px);
        if (doubled) {
            const int r = GetRandomUpTo(64);
            v.FireAt(px - 32 + r);
        }
        break;
    }
    case 1:
        v.FireAt((float)(80 * i + 40));
        if (doubled) v.FireAt((float)(80 * i + 68));
        break;
    case 2:
        v.FireAt((float)(760 - 80 * i));
        if (doubled) v.FireAt((float)(732 - 80 * i));
        break;
    case 3: {
        // Even steps fall on the mirrored side, so the two halves close in.
        const bool mirrored = i % 2 == 0;
        const int a = 40 * i + 40, b = 40 * i + 68;
        v.FireAt((float)(mirrored ? 800 - a : a));
        if (doubled) v.FireAt((float)(mirrored ? 800 - b : b));
        break;
    }
    default: return; // no pattern: nothing falls
    }
    v.End();
}

// Action 2: a swoop backward while the pattern drawn into work0 falls, a row
// in the middle, then Wix lands in the middle, wide open.
void Swoop(EnemySlot* e) {
    e->airborne = 1;
    e->noMapCollision = 2;
    const bool last = e->frame == LAST_FRAME;
    if (!(last && e->age >= 64)) {
        e->vx += e->facing == 1 ? 0.2 : -0.2;
        e->vy -= 0.05;
    }
    if (last) {
        for (int i = 0; i <= 9; i++) {
            if (g_difficulty == 0 && i % 2 != 0) continue;
            if (e->age == 20 * i + 4) DropPatternPillars(e, i);
        }
        if (e->age == 216) {
            Volley v(e);
            for (int x : {400, 420, 450, 380, 350})
                v.FireAt((float)x);
            if (g_difficulty >= 3) {
                v.FireAt(305.0f);
                v.FireAt(495.0f);
            }
            v.End();
        }
        if (e->age == 249) {
            e->vx = e->vy = 0.0f;
            e->x = 400.0f;
            e->y = 320.0f;
            Flash(16, 16);
            g_shakeTimer = 28;
            e->noMapCollision = 0;
            e->airborne = 1;
            SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        }
    }
    if (last && e->age >= 249) {
        e->hitWindow = 0;
        e->noMapCollision = 0;
    } else {
        e->hitWindow = -2;
    }
}

// Action 4: from the top corner, a charge, then beams with a closing fan on
// every even tick, and at the higher difficulties rings of homing shots.
void Spray(EnemySlot* e) {
    const int tick = Tick();
    e->airborne = 1;
    if (e->frame == 2 && e->age >= 148) {
        e->hitWindow = 0;
        e->noMapCollision = 0;
    } else {
        e->hitWindow = -2;
    }
    if (tick < 96) {
        e->noMapCollision = 2;
        EaseBossToward(e, Side(e, 720, 80), 120, 0.025);
    } else if (tick < 128) {
        DampBossVelocity(e, 0.9, 0.2);
    }
    if (e->frame <= 2) {
        if (g_modeFrame % 4 == 0 && g_shakeTimer < (int)(tick * 0.04)) g_shakeTimer = (int)(tick * 0.05);
        if (e->vx == 0.0f && e->age % 2 == 0 && e->age < 144)
            SpawnConvergingSparks(e, GATHER_SPARK_KIND, GATHER_SPARK_LIFE);
    } else {
        if (e->age < 390) {
            e->noMapCollision = 0;
            if (g_modeFrame % 4 == 0 && g_shakeTimer < 6) g_shakeTimer = 6;
        }
        if (e->age < 320) {
            if (e->age == 1) Flash(12, 16);
            if (e->age >= 176 && e->age <= 207) {
                e->hitWindow = 0;
                e->noMapCollision = 0;
            }
            if (tick % 2 == 0) {
                FireParams(e, WIX_IMAGE_SPRAY, 1);
                FireParams(e, WIX_IMAGE_FAN, 6);
                e->image = WIX_IMAGE_SPRAY;
            }
        }
    }
    if (e->frame == 2) {
        const int a = e->age;
        bool ring = false;
        switch (g_difficulty) {
        case 2: ring = a == 32; break;
        case 3: ring = a == 32 || a == 56; break;
        case 4: ring = a == 32 || a == 56 || a == 80; break;
        default: break;
        }
        if (ring) {
            FireParams(e, WIX_IMAGE_RING, 8);
            e->image = WIX_IMAGE_SPRAY;
        }
    }
}

// Action 7: Wix rises to its corner, Hul drops in, and the last phase starts.
void LastOpening(EnemySlot* e) {
    EaseBossToward(e, Side(e, 720, 80), 200, 0.025);
    ZeroSmallVelocity(e, 0.5f);
    e->hitWindow = -2;
    if (e->frame == LAST_FRAME && e->age == 1) SpawnBossAreaEnemy(HUL_SLOT);
    if (e->frame == LAST_FRAME && e->age == 80) StartBossPhase(e, BossPhaseIndex(e, WIX_PHASE_COUNT));
}

// Action 8: armoured in the centre, bombs and twin beams without pause,
// until Hul has lain on the ground long enough.
void Barrage(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = -2;
    if (tick < 128) {
        e->noMapCollision = 2;
        EaseBossToward(e, 400, 325, 0.05);
        ZeroSmallVelocity(e, 0.2f);
    }
    const bool hulLying = HulLyingDown();
    if (e->frame <= 2) {
        if (g_modeFrame % 4 == 0 && g_shakeTimer < (int)(tick * 0.04)) g_shakeTimer = (int)(tick * 0.04);
        if (e->vx == 0.0f && e->age % 2 == 0 && e->age < 74)
            SpawnConvergingSparks(e, GATHER_SPARK_KIND, GATHER_SPARK_LIFE);
    } else {
        e->noMapCollision = 0;
        if (g_modeFrame % 4 == 0 && g_shakeTimer < 6) g_shakeTimer = 4;
        if (e->age == 1) Flash(12, 16);
        if (!(hulLying && Hul().age >= HUL_FIRE_STOP_AGE)) {
            if (e->age % 4 == 0) FireParams(e, WIX_IMAGE_BARRAGE, 4);
            if (tick % 2 == 0) {
                FireParams(e, WIX_IMAGE_TWIN_BEAM, 6);
                e->image = WIX_IMAGE_BARRAGE;
            }
        }
    }
    if (hulLying && Hul().age == HUL_STAGGER_AGE) StartEnemyAction(e, WIX_ACTION_STAGGER);
}

// Action 10: turned toward Hul, open for its first two frames.
void Stagger(EnemySlot* e) {
    e->facing = Hul().x > e->x ? 0 : 1;
    e->hitWindow = e->frame <= 1 ? 0 : -2;
    if (e->frame == LAST_FRAME && e->age == 5) StartEnemyAction(e, WIX_ACTION_COUNTER);
}

// Action 11: a pillar at Hul that throws it back into play, then a long open
// window in which the phase clock stands at 0.
void CounterBlast(EnemySlot* e) {
    e->hitWindow = -2;
    if (e->frame != LAST_FRAME) return;
    if (e->age == 4) {
        Volley v(e);
        v.FireAt(Hul().x + 32 - 64 * Hul().facing);
        v.End();
    }
    if (e->age >= 5) {
        e->hitWindow = 0;
        Tick() = 0;
        if (e->age == 5) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

} // namespace

// ---------------------------------------------------------------- the phase scripts

// Phase 0: to the side away from the player, pillars at tick 42, the swoop
// at tick 380; the cycle restarts at tick 850.
void WixPhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    if (tick <= 1) FaceAwayFromPlayerSide(e);
    if (tick >= 2 && tick < 64) ApproachBossPoint(e, Side(e, 700, 100), 200, 0.05);
    if (tick >= 64 && tick < 72) DampBossVelocity(e, 0.8, 0.5);
    if (tick == 42) StartEnemyAction(e, WIX_ACTION_PILLARS);
    if (tick == 380) {
        StartEnemyAction(e, WIX_ACTION_SWOOP);
        e->work0 = (uint16_t)GetRandomUpTo(3);
    }
    if (tick >= 850) tick = 0;
}

// Phase 1: to the top corner, the spray at tick 36, then a half-turn swoop
// across the arena with its open window; the next cycle starts straight
// with the spray.
void WixPhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    if (tick <= 1) FaceAwayFromPlayerSide(e);
    if (tick >= 2 && tick < 36) {
        e->noMapCollision = 2;
        ApproachBossPoint(e, Side(e, 720, 80), 120, 0.025);
    }
    if (tick == 36) {
        e->noMapCollision = 0;
        StartEnemyAction(e, WIX_ACTION_SPRAY);
    }
    if (tick >= 581) {
        if (tick == 581) e->facing = e->facing ? 0 : 1;
        if (tick >= 600 && tick < 650) {
            e->hitWindow = 0;
            e->noMapCollision = 2;
            if (tick == 600) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        } else {
            e->noMapCollision = 0;
        }
        if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
        const int a = (tick - 580) * 128 / 90;
        const int s = e->facing == 0 ? 1 : -1;
        e->vx = (float)(s * 9.1 * g_cosTable[(a + 64) % 256] / 256);
        e->vy = (float)(6.2 * g_negSinTable[(a + 192) % 256] / 256);
    }
    if (tick >= 660) tick = 35;
}

// Phase 2: a downed Hul is stood up whenever the clock restarts; Wix takes
// the centre and starts its barrage at tick 24.
void WixPhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    if (tick <= 1) {
        FaceAwayFromPlayerSide(e);
        if (Hul().state == ENEMY_STATE_DOWN) {
            Hul().state = ENEMY_STATE_IDLE;
            Hul().age = 0;
        }
    }
    if (tick >= 2 && tick < 24) {
        e->noMapCollision = 2;
        ApproachBossPoint(e, 400, 325, 0.05);
    }
    if (tick == 24) StartEnemyAction(e, WIX_ACTION_BARRAGE);
    if (tick >= 12000) tick = 0;
}

// ---------------------------------------------------------------- roles

void WixBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
    case ENEMY_STATE_IDLE:
        e->image = ENEMY_IMAGE_STAND;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR:
        BobBoss(e, (int)(e->age * kBobRate));
        e->image = ENEMY_IMAGE_AIR;
        Move(e);
        CollideEnemyWithMap(e);
        // Stopped by the arena's edge while flying: it turns round.
        if (std::fabs(e->vx) >= 1.0f && e->age > 0 && (int)e->x == e->xHistory[0])
            e->facing = e->facing ? 0 : 1;
        break;
    default: break;
    }
}

void WixActionHandler(EnemySlot* e) {
    switch (e->action) {
    case WIX_ACTION_OPENING: Opening(e); break;
    case WIX_ACTION_PILLARS: PillarDrops(e); break;
    case WIX_ACTION_SWOOP: Swoop(e); break;
    case WIX_ACTION_SPRAY: Spray(e); break;
    case WIX_ACTION_LAST_OPENING: LastOpening(e); break;
    case WIX_ACTION_BARRAGE: Barrage(e); break;
    case WIX_ACTION_STAGGER: Stagger(e); break;
    case WIX_ACTION_COUNTER: CounterBlast(e); break;
    default: break; // actions 3, 5, 6 and 9 have rows but are never started
    }
}

int WixAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: return e->image == WIX_IMAGE_OPENING ? 8 : (e->age / 8) % 6;
    case ENEMY_STATE_IDLE: return (e->age / 8) % 6;
    case ENEMY_STATE_MOVE: return (e->age / 6) % 6;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return std::min(e->age / 6, 2);
    case ENEMY_STATE_DOWN:
        if (e->airborne) {
            if (e->vy < 0.0f) return std::clamp(e->age / 4 - 2, 0, 2);
            return std::min(3 - (int)(-0.5 * e->vy), 5);
        }
        return std::clamp((e->age - 500) / 4 + 6, 6, 8);
    default: return 0; // air and anything else
    }
}
