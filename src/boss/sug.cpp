// Sug, Vau's partner in the stage-4 fight (type 28), and the aides it calls
// (type 19, which run Sug's actions under a behaviour of their own). Sug has
// no life or phases of its own: it takes slot 0's phase and times its
// scripts on the second clock of the running phase.
//
// Phase 0 it backs away from the player and detonates the sparks of Vau's
// blasts; phase 1 it fires one beam a cycle; phase 2 it calls three aides
// and bounces with them, every third bounce ending in a volley; in the last
// phase it passes across the screen with Vau and dives from the top left.
#include <algorithm>
#include <cmath>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum { POPUP_OPEN_WINDOW = 12 };
enum { CHARGE_SPARK_LIFE = 24 };
enum { FIRST_AIDE_SLOT = 2, LAST_AIDE_SLOT = 4 };

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

EnemySlot& Vau() {
    return g_enemySlots[VAU_SLOT];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

int Difficulty() {
    return std::clamp((int)g_difficulty, 0, 4);
}

void ChargeSparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, EFFECT_SPARK_E, CHARGE_SPARK_LIFE);
}

bool MovingAgainstFacing(const EnemySlot* e) {
    return (e->facing == 1 && e->vx > 0.0f) || (e->facing == 0 && e->vx < 0.0f);
}

// Facing 1 when the player is left of the slot (or level with it, when
// `level` says so).
void TurnTowardPlayer(EnemySlot* e, bool level) {
    const float px = ActivePlayer().x;
    e->facing = (px < e->x || (level && px == e->x)) ? 1 : 0;
}

void HoverBob(EnemySlot* e) {
    if (std::fabs(e->vy) <= 0.2) {
        const int k = (int)(e->age * 2.6666666) % 256;
        e->vy = (float)(0.00078125 * g_negSinTable[k]);
    }
}

void StartFlying(EnemySlot* e) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
}

bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

// ---------------------------------------------------------------- the bounce

// From rest: once the (freshly drawn) wait is over, a slow start the way the
// slot's count and number choose, turned away from the arena's edges.
void StartBounce(EnemySlot* e, int n) {
    if (e->age <= 32 + GetRandomUpTo(48)) return;
    TurnTowardPlayer(e, false);
    e->state = ENEMY_STATE_MOVE;
    e->age = 0;
    const int g = 1 - 2 * ((e->work0 + n) % 2);
    double vx;
    if (e->x < 150)
        vx = 2.5 + 0.1 * GetRandomUpTo(12);
    else if (e->x > 650)
        vx = -2.5 + 0.1 * GetRandomUpTo(12);
    else
        vx = g * (2.5 + 0.1 * GetRandomUpTo(12));
    double vy;
    if (e->y < 100)
        vy = 0.25 + 0.05 * GetRandomUpTo(8);
    else if (e->y > 400)
        vy = -0.25 - 0.05 * GetRandomUpTo(8);
    else
        vy = g * 0.05 * GetRandomUpTo(16);
    e->vx = (float)(vx * 0.0625);
    e->vy = (float)(vy * 0.0625);
}

void SpeedUpBounce(EnemySlot* e) {
    if (e->age < 16) {
        e->vx = (float)(e->vx * 1.15);
        e->vy = (float)(e->vy * 1.15);
    }
}

// Once the (freshly drawn) flight time is over: every third bounce ends in
// the volley.
void EndBounce(EnemySlot* e) {
    if (e->age <= 80 + GetRandomUpTo(64)) return;
    TurnTowardPlayer(e, false);
    const int w = e->work0;
    if (w % 3 == 2) {
        const uint16_t mode = e->work1;
        StartEnemyAction(e, SUG_ACTION_VOLLEY);
        e->work0 = (uint16_t)(w + 1);
        e->work1 = mode;
    } else {
        e->work0 = (uint16_t)(w + 1);
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// ---------------------------------------------------------------- the entrance

// Out of the floor with a blow that throws both characters up; then it
// leaves the screen and comes down from the top.
void Entrance(EnemySlot* e) {
    const int a = e->age;
    if (a == 0) {
        e->facing = 1;
        g_shakeTimer = 30;
        g_slowMotionFrames = 24;
        Flash(16, 16);
        PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, 64);
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            p.y -= 1;
            p.vx = -0.2f;
            p.vy = -3.0f;
            p.state = PLAYER_STATE_AIR;
            p.action = 2;
            p.airborne = 1;
            p.stateTick = 0;
        }
    }
    if (a < 80) {
        e->vy = (float)(e->vy * 0.92);
        if (e->vy > -0.2) e->vy = 0.0f;
        e->image = 16;
    } else if (a == 80) {
        e->vx = 0.0f;
        e->image = ENEMY_IMAGE_STAND;
    } else if (a == 210) {
        e->x = 440.0f;
        e->y = -80.0f;
        e->vx = e->vy = 0.0f;
        e->image = ENEMY_IMAGE_MOVE;
    } else if (a == 330) {
        e->vx = 4.0f;
        e->vy = 12.0f;
        e->facing = 1;
    } else if (a >= 331 && a <= 361) {
        e->vy = (float)(e->vy * 0.97);
    } else if (a >= 362 && a <= 439) {
        e->vx = (float)(e->vx * 0.93);
        e->vy = (float)(e->vy * 0.93);
        if (e->vx < 0.2) {
            e->vx = 0.0f;
            e->image = ENEMY_IMAGE_STAND;
        }
    } else if (a >= 440 && BossMayLeaveEntrance()) {
        StartEnemyAction(e, SUG_ACTION_OPENING);
    }
    HoverBob(e);
    Move(e);
}

// Idle, move and air: the motion of the states, as Sug and the aides share it.
void Rest(EnemySlot* e, int image) {
    e->vx = (float)(e->vx * 0.9);
    e->vy = (float)(e->vy * 0.9);
    if (image == ENEMY_IMAGE_STAND && std::fabs(e->vx) < 0.2) e->vx = 0.0f;
    HoverBob(e);
    e->image = (uint8_t)image;
    Move(e);
    CollideEnemyWithMap(e);
}

// ---------------------------------------------------------------- the actions

void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
}

// Action 1: markers on the player and on Vau's sparks near it, in rings
// swept outward; they go off once Sug reaches frame 2.
void Detonation(EnemySlot* e) {
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 0) {
        static constexpr int kRings[5] = {1, 1, 2, 3, 4};
        if (e->age == 8 && g_difficulty != 0) SpawnEnemyShot(e, SUG_MARKER_ON_PLAYER + g_activePlayer);
        const PlayerState& p = ActivePlayer();
        for (int k = 0; k < kRings[Difficulty()]; k++) {
            if (e->age != 16 + 8 * k) continue;
            const int r = 96 + 64 * k;
            for (int i = 0; i < EFFECT_POOL_SIZE; i++) {
                Effect& spark = g_effects[i];
                if (spark.active != 1 || spark.kind != EFFECT_VAU_ORB || spark.variant2 != 0) continue;
                if (GetDistanceSquared((int)spark.x, (int)spark.y, (int)p.x, (int)p.y) > r * r) continue;
                SpawnEnemyShot(e, i);
                spark.variant2 = 1;
                spark.life = 128;
            }
        }
    }
    if (e->frame == 2 && e->age > 16) {
        e->hitWindow = 0;
        if (e->age == 17) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Actions 2-4: to the firing point of the beam code, a charge, the beam,
// and an open window at the end.
void Beam(EnemySlot* e) {
    e->hitWindow = -2;
    e->passPlatforms = 1;
    const int c = e->work0 % 10;
    static constexpr float kPointX[4] = {400, 400, 60, 740};
    static constexpr float kPointY[4] = {150, 420, 120, 120};
    const int k = std::clamp(c, 0, 3);
    const bool positioning = e->vx != 0.0f || e->vy != 0.0f || (e->frame == 0 && e->age <= 1);
    if (e->work1 == 0 && positioning) {
        e->vx = (float)((kPointX[k] - e->x) * 0.0625);
        e->vy = (float)((kPointY[k] - e->y) * 0.0625);
        if (k <= 1)
            TurnTowardPlayer(e, false);
        else
            e->facing = k == 2 ? 0 : 1;
        if (std::fabs(e->vx) < 0.5 && std::fabs(e->vy) < 0.5) {
            e->vx = e->vy = 0.0f;
            e->frame = 0;
            e->age = 2;
        }
        return;
    }
    if (Vau().hp <= 0) {
        e->state = ENEMY_STATE_IDLE;
        return;
    }
    e->work1 = 1;
    if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
    const bool dash = e->action == SUG_ACTION_BEAM_DASH;
    if ((!dash && e->frame <= 2) || (dash && e->frame == 0)) {
        if (e->age < 118 && g_modeFrame % 3 == 0) ChargeSparks(e);
        if (e->age == 70 || e->age == 104 || e->age == 116) {
            const int variant = GetRandomUpTo(255);
            SpawnEffect(e->x, e->y - 16, EFFECT_SUG_AIM, 16, variant, 0);
        }
        if (e->age % 4 == 1) g_shakeTimer = std::max(g_shakeTimer, e->age / 12);
    }
    if ((!dash && e->frame == 2 && e->age == 138) || (dash && e->frame == 1 && e->age == 1)) {
        SpawnEnemyShot(e, SUG_BEAM_EMITTER);
        Flash(4, 5);
        g_shakeTimer = std::max(g_shakeTimer, 24);
        PlaySoundEffect(SE_SHOT16, SOUND_PLAY_BACKGROUND);
    }
    if (dash && e->frame == 1) {
        if (e->age == 96) e->vx = c == 2 ? 12.0f : -12.0f;
        if (e->age > 128) DampBossVelocity(e, 0.93, 0.5);
        if (e->age > 210) {
            e->hitWindow = 0;
            if (e->age == 211) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        }
    }
    if (!dash && e->frame == 7 && e->age > 50) {
        e->hitWindow = 0;
        if (e->age == 51) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Action 5: to (400, 180), a charge, and the aides come out of Sug.
void Call(EnemySlot* e) {
    e->hitWindow = -2;
    e->passPlatforms = 1;
    const bool starting = e->frame == 0 && e->age <= 1;
    if (e->work1 == 0 && (e->vx != 0.0f || e->vy != 0.0f || starting)) {
        e->vx = (400 - e->x) / 24;
        e->vy = (180 - e->y) / 24;
        if (starting) TurnTowardPlayer(e, false);
        if (std::fabs(e->vx) < 0.2 && std::fabs(e->vy) < 0.2) {
            e->vx = e->vy = 0.0f;
            e->frame = 0;
            e->age = 2;
        }
        return;
    }
    if (e->frame <= 3 && e->age < 80 && g_bossPhase.tick % 2 == 0) ChargeSparks(e);
    if (e->frame == 5 && e->age == 16 && e->slotIndex == SUG_SLOT) {
        for (int s = FIRST_AIDE_SLOT; s <= LAST_AIDE_SLOT; s++)
            SpawnBossAreaEnemy(s);
        e->work1 = 1;
        e->vx = (float)(8 * (1 - 2 * e->facing));
        PlaySoundEffect(SE_ACT09, SOUND_PLAY_BACKGROUND);
    }
    DampBossVelocity(e, 0.93, 0.5);
}

// Action 6: a charge, the volley (fired as Sug's own shots whoever fires
// it), a recoil; an aide then stands open.
void Volley(EnemySlot* e) {
    if (e->hp > 10) e->hitWindow = -2;
    e->passPlatforms = 1;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame <= 1 && e->age < 32 && g_bossPhase.tick % 2 == 0) ChargeSparks(e);
    if (e->frame == 3 && e->age == 1) {
        static constexpr int kShots[5] = {8, 16, 24, 32, 32};
        const bool fires = e->slotIndex >= SUG_SLOT && e->slotIndex <= LAST_AIDE_SLOT;
        const int n = fires ? kShots[Difficulty()] : 0;
        const uint8_t type = e->type;
        e->type = ENEMY_TYPE_SUG;
        for (int i = 0; i < n; i++)
            SpawnEnemyShot(e, i);
        e->type = type;
        e->vx = e->facing == 1 ? 3.0f : -3.0f;
    }
    if (e->slotIndex > SUG_SLOT && e->frame == 5 && e->age > 4) {
        e->hitWindow = 0;
        if (e->age == 5) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Action 7: to the bottom right and a long charge; Vau starts the passes.
void Regroup(EnemySlot* e) {
    e->passPlatforms = 1;
    e->airborne = 1;
    e->hitWindow = 2;
    e->facing = 1;
    if (e->work0 == 0) {
        e->frame = 0;
        e->vx = (650 - e->x) / 24;
        e->vy = (430 - e->y) / 24;
        if (std::fabs(e->vx) < 0.2) e->vx = e->x < 650 ? 0.2f : -0.2f;
        if (std::fabs(e->vy) < 0.2) e->vy = e->y < 430 ? 0.2f : -0.2f;
        if (std::fabs(e->x - 650) < 2 && std::fabs(e->y - 430) < 2) {
            e->x = 650.0f;
            e->y = 430.0f;
            e->vx = e->vy = 0.0f;
            e->frame = 1;
            e->age = 0;
            e->work0 = 1;
        }
    }
    if (e->work0 == 0) return;
    if (e->frame == 2 && e->age == 1) PlaySoundEffect(SE_ACT10, SOUND_PLAY_BACKGROUND);
    if (e->frame >= 2 && e->age % 2 == 0) ChargeSparks(e);
}

void ChangeSides(EnemySlot* e) {
    if (e->facing == 1) {
        e->facing = 0;
        e->x = -200.0f;
        e->y = (float)(100 + GetRandomUpTo(160));
        if (e->y < 150)
            e->angle = (uint8_t)((GetRandomUpTo(10) - 10) & 255);
        else if (e->y <= 300)
            e->angle = (uint8_t)((GetRandomUpTo(20) - 10) & 255);
        else
            e->angle = (uint8_t)GetRandomUpTo(10);
    } else {
        e->facing = 1;
        e->x = 1000.0f;
        e->y = (float)(100 + GetRandomUpTo(160));
        if (e->y < 150)
            e->angle = (uint8_t)((128 + GetRandomUpTo(10)) & 255);
        else if (e->y <= 300)
            e->angle = (uint8_t)((118 + GetRandomUpTo(20)) & 255);
        else
            e->angle = (uint8_t)((118 + GetRandomUpTo(10)) & 255);
    }
    e->vx = e->vy = 0.0f;
}

void LaunchPass(EnemySlot* e) {
    e->dashSpeed = 48.0f;
    e->vx = (float)(48.0 * g_cosTable[e->angle] / 256);
    e->vy = (float)(48.0 * g_negSinTable[e->angle] / 256);
    SpawnEnemyShot(e, 0);
    g_shakeTimer = 28;
}

// Action 8: passes until Vau writes the finale into work0, then the dive.
void Passes(EnemySlot* e) {
    e->passPlatforms = 1;
    e->airborne = 1;
    e->hitWindow = -2;
    e->noMapCollision = 2;
    const int stage = e->work0;
    if (stage == 0) {
        // Quirk: "age ≤ 1" is met twice when Vau starts the action before
        // Sug's own update of the frame, so two pass shots go out.
        if (e->age <= 1) {
            e->angle = 102;
            LaunchPass(e);
        }
        if (e->age == 200) {
            e->work0 = 1;
            e->age = 0;
        }
        return;
    }
    if (stage < 99) {
        if (stage != 1 && stage != 3) {
            if (e->age <= 1) ChangeSides(e);
            if (e->age == 1) SpawnEffect(e->x, e->y, EFFECT_BOSS_BEAM, 56, e->angle, 0);
            if (e->age == 48) LaunchPass(e);
            static constexpr int kEvery[5] = {8, 4, 3, 2, 1};
            if (e->age > 48 && e->x > 50 && e->x < 750 && g_modeFrame % kEvery[Difficulty()] == 0) {
                e->image = SUG_SHOT_PELLET;
                SpawnEnemyShot(e, 0);
                e->image = SUG_SHOT_PASS;
            }
        }
        const int length = stage <= 3 ? 192 : stage <= 6 ? 140 : stage <= 9 ? 110 : 80;
        if (e->age >= length) {
            e->work0++;
            e->age = 0;
        }
        return;
    }
    if (e->age <= 1) {
        e->facing = 0;
        e->angle = 212;
        e->dashSpeed = 48.0f;
        e->x = 20.0f;
        e->y = -200.0f;
        e->vx = e->vy = 0.0f;
    }
    if (e->age == 1) SpawnEffect(20, -200, EFFECT_BOSS_BEAM, 56, 212, 0);
    if (e->age == 48) LaunchPass(e);
    if (e->y + e->vy >= 528) {
        e->vx = e->vy = 0.0f;
        e->y = 528.0f;
        StartEnemyAction(e, SUG_ACTION_DIVE_LANDING);
        static constexpr int kBurst[5] = {8, 16, 32, 64, 64};
        e->image = SUG_SHOT_PELLET;
        for (int i = 1; i <= kBurst[Difficulty()]; i++)
            SpawnEnemyShot(e, i);
        e->image = 15;
    }
}

void DiveLanding(EnemySlot* e) {
    e->hitWindow = -2;
    if (e->age > 36) {
        e->hitWindow = 0;
        if (e->age == 37) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

} // namespace

// ---------------------------------------------------------------- the phase scripts

// Phase 0: backs away from the player twice a cycle; the detonation at
// tick 466, when Vau is hurt or down, and when Vau taunts a frozen player.
void SugPhaseScript1(EnemySlot* e) {
    if (!OpenScript(e)) return;
    uint16_t& t = g_bossPhase.tick2;
    if (t <= 1) {
        TurnTowardPlayer(e, true);
        DampBossVelocity(e, 0.7, 0.5);
    }
    if (t == 2 || t == 280) {
        StartFlying(e);
        TurnTowardPlayer(e, true);
        e->vx = e->facing == 1 ? 0.2f : -0.2f;
        if (e->x > 600) e->vx = -0.2f;
        if (e->x < 200) e->vx = 0.2f;
    }
    const bool first = t > 2 && t < 188;
    if (first || (t > 280 && t < 466)) {
        if (e->vx != 0.0f) {
            const double size = std::min(std::fabs(e->vx) + 0.2, 1.5);
            e->vx = (float)(e->vx > 0 ? size : -size);
        }
        if (first) {
            if (e->y > 200)
                e->vy = (float)((180 - e->y) * 0.03125);
            else if (std::fabs(e->vy) > 0.2)
                e->vy = (float)(e->vy * 0.8);
        }
    }
    if (t >= 188 && t < 280) {
        e->vx = (float)(e->vx * 0.95);
        e->state = ENEMY_STATE_IDLE;
    }
    if (t == 466) StartEnemyAction(e, SUG_ACTION_DETONATION);
    const EnemySlot& vau = Vau();
    if (ActivePlayer().hitStop > 32 && vau.state == ENEMY_STATE_ACTION) {
        if (vau.action == VAU_ACTION_TAUNT) StartEnemyAction(e, SUG_ACTION_DETONATION);
    } else if (vau.state >= ENEMY_STATE_HURT && vau.hp > 0) {
        StartEnemyAction(e, SUG_ACTION_DETONATION);
    }
    if (t >= 500) t = 0;
}

// Phase 1: one beam a cycle at tick 96: top or bottom at random, the other
// one, then the dash along the top from the player's far side.
void SugPhaseScript2(EnemySlot* e) {
    if (!OpenScript(e)) return;
    uint16_t& t = g_bossPhase.tick2;
    if (t < 96) {
        if (t <= 1) TurnTowardPlayer(e, true);
        DampBossVelocity(e, 0.7, 0.5);
    }
    if (t == 96) {
        const int w = e->work0 + 10;
        int code;
        if (w < 20)
            code = 10 + GetRandomUpTo(1);
        else if (w == 20)
            code = 21;
        else if (w < 30)
            code = 20;
        else if (w < 40)
            code = ActivePlayer().x > e->x ? 32 : 33;
        else
            code = 10 + GetRandomUpTo(1);
        const int c = code % 10;
        StartEnemyAction(e, c == 0   ? SUG_ACTION_BEAM_TOP
                            : c == 1 ? SUG_ACTION_BEAM_BOTTOM
                                     : SUG_ACTION_BEAM_DASH);
        e->work0 = (uint16_t)code;
    }
    if (t >= 500) t = 0;
}

// Phase 2: the call, the bounces beside the aides, and once they are all
// gone an unguarded return to (400, 180) before the next call.
void SugPhaseScript3(EnemySlot* e, int slotIndex) {
    if (!OpenScript(e)) return;
    uint16_t& t = g_bossPhase.tick2;
    if (e->work1 == 0) {
        if (t <= 1) {
            e->facing = e->x < 400 ? 0 : 1;
            DampBossVelocity(e, 0.7, 0.5);
        }
        if (t == 64) {
            StartEnemyAction(e, SUG_ACTION_CALL);
            t = 0;
        }
        return;
    }
    if (e->work1 == 1) {
        if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) {
            StartBounce(e, slotIndex);
        } else if (e->state == ENEMY_STATE_MOVE) {
            SpeedUpBounce(e);
            EndBounce(e);
        }
        bool aidesGone = true;
        for (int s = FIRST_AIDE_SLOT; s <= LAST_AIDE_SLOT; s++)
            if (g_enemySlots[s].state != ENEMY_STATE_FREE) aidesGone = false;
        if (aidesGone && t > 64) {
            e->work1 = 2;
            t = 10;
        }
        return;
    }
    if (t < 10) {
        e->work1 = 0;
    } else if (t > 138) {
        StartEnemyAction(e, SUG_ACTION_CALL);
        t = 0;
    } else {
        e->hitWindow = 0;
        StartFlying(e);
        e->vx = (float)((400 - e->x) * 0.03125);
        e->vy = (float)((180 - e->y) * 0.03125);
        if (std::fabs(e->vx) < 0.1 && std::fabs(e->vy) < 0.1) t = 138;
    }
}

// The last phase is played by the actions Vau starts.
void SugPhaseScript4(EnemySlot* e) {
    HoldBossForPhaseStart(e);
}

// ---------------------------------------------------------------- roles

void SugBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR && BossPhaseRunning()) {
        switch (Vau().phasesLeft) {
        case 4: SugPhaseScript1(e); break;
        case 3: SugPhaseScript2(e); break;
        case 2: SugPhaseScript3(e, index); break;
        case 1: SugPhaseScript4(e); break;
        default: break;
        }
    }
    if (!BossPhaseRunning()) e->hitWindow = 2;
    e->passPlatforms = 1;
    e->airborne = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
    case ENEMY_STATE_IDLE: Rest(e, ENEMY_IMAGE_STAND); break;
    case ENEMY_STATE_MOVE:
        HoverBob(e);
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        if (e->hp <= 0) e->state = ENEMY_STATE_IDLE;
        break;
    case ENEMY_STATE_AIR: Rest(e, ENEMY_IMAGE_AIR); break;
    default: break;
    }
}

// The aides: bounce about and volley every third bounce; they vanish when
// the phase ends.
void Aide19Behaviour(EnemySlot* e, int index) {
    if (e->hp > 10) e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    if (!BossPhaseRunning()) {
        e->state = ENEMY_STATE_FREE;
        return;
    }
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->age >= 1) {
            e->image = ENEMY_IMAGE_STAND;
            e->state = ENEMY_STATE_IDLE;
            e->age = 0;
        }
        break;
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR:
        Rest(e, ENEMY_IMAGE_STAND);
        StartBounce(e, index);
        break;
    case ENEMY_STATE_MOVE:
        SpeedUpBounce(e);
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        EndBounce(e);
        break;
    default: break;
    }
}

void SugActionHandler(EnemySlot* e) {
    if (e->slotIndex > SUG_SLOT && !BossPhaseRunning()) {
        e->state = ENEMY_STATE_FREE;
        return;
    }
    switch (e->action) {
    case SUG_ACTION_OPENING: Opening(e); break;
    case SUG_ACTION_DETONATION: Detonation(e); break;
    case SUG_ACTION_BEAM_TOP:
    case SUG_ACTION_BEAM_BOTTOM:
    case SUG_ACTION_BEAM_DASH: Beam(e); break;
    case SUG_ACTION_CALL: Call(e); break;
    case SUG_ACTION_VOLLEY: Volley(e); break;
    case SUG_ACTION_REGROUP: Regroup(e); break;
    case SUG_ACTION_PASSES: Passes(e); break;
    case SUG_ACTION_DIVE_LANDING: DiveLanding(e); break;
    default: break;
    }
}

int SugAnimFrame(EnemySlot* e) {
    const int against = MovingAgainstFacing(e) ? 4 : 0;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->image == ENEMY_IMAGE_MOVE) return (e->age / 6) % 4 + against;
        if (e->image == 16) return e->age < 64 ? 0 : std::min((e->age - 64) / 4 + 1, 4);
        return (e->age / 7) % 8;
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 7) % 8;
    case ENEMY_STATE_MOVE: return (e->age / 6) % 4 + against;
    case ENEMY_STATE_ACTION: {
        const bool moving = e->vx != 0.0f;
        const int a = e->action;
        if (((a == SUG_ACTION_BEAM_TOP || a == SUG_ACTION_BEAM_BOTTOM) && moving) ||
            (a == SUG_ACTION_CALL && moving && e->work1 == 0) ||
            (a == SUG_ACTION_REGROUP && (moving || e->vy != 0.0f))) {
            e->image = ENEMY_IMAGE_MOVE;
            return (e->age / 6) % 4 + against;
        }
        if (a == SUG_ACTION_BEAM_DASH) return e->facing == 1 ? 1 : 0;
        if (a == SUG_ACTION_CALL && e->frame <= 3) return (g_bossPhase.tick / 5) % 4;
        return e->frame;
    }
    case ENEMY_STATE_DOWN:
        if (e->airborne) return e->vy < -1 ? 0 : std::min(1 - (int)std::trunc(e->vy * -0.33333334), 2);
        return std::clamp((e->age - 500) / 3 + 2, 2, 4);
    default: return 0; // hurt and state 5
    }
}
