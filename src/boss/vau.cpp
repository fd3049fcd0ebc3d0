// Vau, the stage-4 boss: its entrance, the phase engine that runs the fight
// for it and for Sug, its four phase scripts, its actions and the frame the
// drawing shows.
//
// Phase 0 it dashes about and blasts from the edge of the arena; phase 1 it
// leaps from the centre into chains of dashes; phase 2 it circles the arena
// in a swarm of its own shots while Sug fights beside it; in the last phase
// both bosses cross the screen in passes and end in a dive from the top.
#include <algorithm>
#include <cmath>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// The popup id shown as a hit window opens, and the life of the converging charge sparks.
enum { POPUP_OPEN_WINDOW = 12 };
enum { CHARGE_SPARK_LIFE = 24 };

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

EnemySlot& Sug() {
    return g_enemySlots[SUG_SLOT];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// Sets velocity as speed along a 0..255 angle. The table entries are divided by 256, and the angle
// is masked, so negative values wrap.
void SetVelocity(EnemySlot* e, double speed, int angle) {
    e->vx = (float)(speed * g_cosTable[angle & 255] / 256);
    e->vy = (float)(speed * g_negSinTable[angle & 255] / 256);
}

void ChargeSparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, EFFECT_SPARK_E, CHARGE_SPARK_LIFE);
}

// When this holds, VauAnimFrame adds 4 to the frame, choosing the second row of the move cycle.
bool MovingAgainstFacing(const EnemySlot* e) {
    return (e->facing == 1 && e->vx > 0.0f) || (e->facing == 0 && e->vx < 0.0f);
}

// Quirk: the hover indexes the cosine table modulo 128, so the bob's speed
// runs from −0.2 to +0.2 over 48 frames and then jumps back.
void HoverBob(EnemySlot* e) {
    // Only a near-still vy is replaced, so a push from elsewhere runs out before the bob takes
    // over again.
    if (std::fabs(e->vy) <= 0.2) {
        const int k = (int)((e->age + 12) * 2.6666666) % 128;
        e->vy = (float)(-0.00078125 * g_cosTable[k]);
    }
}

// The partner character faces right: the boss takes facing 1.
void FacePartnerSide(EnemySlot* e) {
    e->facing = g_players[g_partnerPlayer].facing == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- the phase engine

void Refill(EnemySlot* e) {
    // Acts only from age 1. It refills to VAU_BASE_HP, idles Vau at age 1 and copies the new hp to
    // Sug, which leaves everything Advance checks satisfied on the next call.
    if (e->age < 1) return;
    RefillBossHp(e, VAU_BASE_HP);
    e->age = 1;
    e->state = ENEMY_STATE_IDLE;
    Sug().hp = e->hp;
}

// Runs only when Sug is out of its action, Vau is idle and its age is at least 1. One phase is
// then used up, and both bosses start the same action number.
void Advance(EnemySlot* e, int opening) {
    if (Sug().state == ENEMY_STATE_ACTION || e->state != ENEMY_STATE_IDLE || e->age < 1) return;
    e->phasesLeft--;
    StartEnemyAction(e, opening);
    StartEnemyAction(&Sug(), opening);
}

// phasesLeft counts down: 4 and 3 run the first two scripts, 2 the third, and 1 the last. With no
// phase running, HP left means Advance and no HP means Refill. For example, phase 4 ends at 0 HP;
// Refill sets hp and idles Vau at age 1; on the next call hp is above 0, so Advance moves to 3.
// The refill at 2 also waits until Sug is below its action state, and the last phase ending at 0
// HP only draws the items in.
void RunPhaseEngine(EnemySlot* e, int index) {
    const bool running = BossPhaseRunning();
    switch (e->phasesLeft) {
    case 4:
    case 3:
        if (running)
            (e->phasesLeft == 4 ? VauPhaseScript1 : VauPhaseScript2)(e, index);
        else if (e->hp > 0)
            Advance(e, VAU_ACTION_OPENING);
        else if (Sug().state < ENEMY_STATE_HURT)
            Refill(e);
        break;
    case 2:
        if (running)
            VauPhaseScript3(e, index);
        else if (e->hp > 0)
            Advance(e, VAU_ACTION_REGROUP);
        else if (Sug().state < ENEMY_STATE_ACTION)
            Refill(e);
        break;
    case 1:
        if (running)
            VauPhaseScript4(e, index);
        else if (e->hp <= 0)
            AttractAllItems();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- the entrance and the states

// From the left across the arena, round from the right, a pose, then down
// from the top; the fight opens once the play frame reaches 260.
void Entrance(EnemySlot* e) {
    // The timeline by age: rise until 32 and brake to 127; reappear at (900, 150) at 128 and slide
    // left, stopping once vx is above -0.2 (from -8 at 0.9 a frame, that is age 195); pose at 301;
    // reappear at (360, -80) at 540 and drop at 600; stop again; and from 710 open once
    // BossMayLeaveEntrance allows. Ages between these cases change nothing but the bob.
    const int a = e->age;
    if (a == 1) PlaySoundEffect(SE_ACT15B, SOUND_PLAY_BACKGROUND);
    if (a < 32) {
        e->vy = (float)(e->vy - 1.15);
        e->image = ENEMY_IMAGE_MOVE;
    } else if (a <= 127) {
        e->vx = (float)(e->vx * 0.5);
        e->vy = (float)(e->vy * 0.5);
    } else if (a == 128) {
        e->image = ENEMY_IMAGE_MOVE;
        e->x = 900.0f;
        e->y = 150.0f;
        e->vx = -8.0f;
        e->vy = 4.0f;
        e->facing = 1;
    } else if (a <= 159) {
        e->vy = (float)(e->vy * 0.95);
    } else if (a <= 223) {
        e->vx = (float)(e->vx * 0.9);
        e->vy = (float)(e->vy * 0.9);
        if (e->vx > -0.2) {
            e->vx = 0.0f;
            e->image = ENEMY_IMAGE_STAND;
        }
    } else if (a == 301) {
        e->image = 16;
    } else if (a == 540) {
        e->x = 360.0f;
        e->y = -80.0f;
        e->vx = e->vy = 0.0f;
        e->image = ENEMY_IMAGE_MOVE;
    } else if (a == 600) {
        e->vx = -4.0f;
        e->vy = 12.0f;
        e->facing = 0;
    } else if (a >= 601 && a <= 631) {
        e->vy = (float)(e->vy * 0.97);
    } else if (a >= 632 && a <= 709) {
        e->vx = (float)(e->vx * 0.93);
        e->vy = (float)(e->vy * 0.93);
        if (e->vx > -0.2) {
            e->vx = 0.0f;
            e->image = ENEMY_IMAGE_STAND;
        }
    } else if (a >= 710 && BossMayLeaveEntrance()) {
        StartEnemyAction(e, VAU_ACTION_OPENING);
    }
    HoverBob(e);
    Move(e);
}

// Damps both axes by 0.9 and snaps vx to 0 once it is under 0.2, so the bob alone moves a resting
// boss.
void Hover(EnemySlot* e, int image) {
    e->vx = (float)(e->vx * 0.9);
    e->vy = (float)(e->vy * 0.9);
    if (std::fabs(e->vx) < 0.2) e->vx = 0.0f;
    HoverBob(e);
    e->image = (uint8_t)image;
    Move(e);
    CollideEnemyWithMap(e);
}

// This bob indexes g_negSinTable modulo 256 and again replaces only a small vy. A Vau with no HP
// left drops to idle.
void Fly(EnemySlot* e) {
    if (std::fabs(e->vy) <= 0.2) {
        const int k = (int)(e->age * 2.6666666) % 256;
        e->vy = (float)(0.00078125 * g_negSinTable[k]);
    }
    Move(e);
    e->image = ENEMY_IMAGE_MOVE;
    CollideEnemyWithMap(e);
    if (e->hp <= 0) e->state = ENEMY_STATE_IDLE;
}

// The scripts start alike: out of reach while the phase's hold runs.
bool OpenScript(EnemySlot* e) {
    // A frame held by HoldBossForPhaseStart runs nothing else of the script.
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

// Only idle or air turn into MOVE; an action or hurt state is left as it is, though the script
// still writes its velocity.
void StartFlying(EnemySlot* e) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
}

// ---------------------------------------------------------------- the actions

// Action 0: still and out of reach; the phase starts at frame 2.
void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    // The phase starts on the first frame of frame 2, with the index that BossPhaseIndex gives.
    if (e->frame == 2 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, VAU_PHASE_COUNT));
}

// Action 1: back to the far edge, a charge, the blast, and a recovery that
// is open on every u-th use of the phase.
void RetreatAndBlast(EnemySlot* e) {
    // While vx is not 0, Vau eases to x 700 when the player is to its left, and to x 100
    // otherwise, covering 1/12 of the gap each frame. From 400 toward 100, vx starts at -25; it
    // stops once the gap is under 6, restarting the animation. A Vau that starts with vx 0 blasts
    // where it stands, taking facing 1 when past x 400.
    e->hitWindow = -2;
    const PlayerState& p = ActivePlayer();
    if (e->vx != 0.0f) {
        e->vy = (float)(e->vy * 0.95);
        const float tx = p.x < e->x ? 700.0f : 100.0f;
        e->vx = (float)((tx - e->x) * 0.083333336);
        e->facing = e->vx > 0.0f ? 1 : 0;
        if (std::fabs(e->vx) < 0.5) {
            e->vx = 0.0f;
            e->frame = 0;
            e->age = 0;
        }
    }
    if (e->vx == 0.0f) {
        e->facing = e->x > 400.0f ? 1 : 0;
        e->vy = (float)(e->vy * 0.9);
        if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
        // The bloom comes at frame 2 and the shot, with work0 as its parameter, at frame 6.
        if (e->frame == 2 && e->age == 1) {
            SpawnEffect(e->x, e->y - 24, EFFECT_VAU_BLOOM, 77, 0, 0);
            PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
        }
        if (e->frame == 6 && e->age == 1) SpawnEnemyShot(e, e->work0);
    }
    // work1 counts blasts, since VauPhaseScript1 adds one before each. The recovery opens when
    // work1 is a multiple of u: every blast on difficulty 0, every second one on 1 and 2, and
    // every third from 3.
    const int u = g_difficulty == 0 ? 1 : g_difficulty <= 2 ? 2 : 3;
    // Quirk: a caught player leaves work1 at 999, which every third use
    // counts as open.
    if (e->frame == 7 && e->age >= 9 && e->work1 % u == 0) {
        e->hitWindow = 0;
        if (e->age == 9) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
    // A caught blast jumps frame 7 ahead to age 64.
    if (e->work1 == VAU_BLAST_CAUGHT && e->frame == 7 && e->age < 64) e->age = 64;
}

// Action 3: the leap ends at a wall or on landing, then the charge before
// the dash.
void Leap(EnemySlot* e) {
    // While vx is set, Vau falls under 0.2 a frame of gravity and stops when x is a whole number
    // or it is no longer airborne. After that it idles if Vau has no HP, and charges otherwise.
    e->hitWindow = -2;
    if (e->vx != 0.0f) {
        e->vy = (float)(e->vy + 0.2);
        e->passPlatforms = 1;
        if (e->x == std::trunc(e->x) || e->airborne == 0) {
            e->vx = e->vy = 0.0f;
            e->frame = 0;
            e->age = 0;
        }
    }
    if (e->vx != 0.0f) return;
    if (g_enemySlots[VAU_SLOT].hp <= 0) {
        e->state = ENEMY_STATE_IDLE;
        return;
    }
    e->vy = (float)(e->vy * 0.9);
    if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
    // The charge length depends on difficulty, and is a quarter of that once work1 shows a dash
    // already made in this chain: difficulty 2 gives 64, then 16. Only the first charge throws
    // sparks, every third frame, until 24 frames before the dash.
    static constexpr int kCharge[5] = {96, 72, 64, 56, 56};
    int u = kCharge[std::clamp((int)g_difficulty, 0, 4)];
    if (e->work1 > 0) u /= 4;
    if (e->work1 == 0 && g_modeFrame % 3 == 0 && (e->frame < 7 || e->age < u - 24)) ChargeSparks(e);
    if (e->frame == 7 && e->age == u) {
        // work0 and work1 are saved before StartEnemyAction and written back after it. The code's
        // last digit picks the angle, mirrored for facing 1 as 128 minus it: code 6 gives 16, or
        // 112 at facing 1. work1 counts the dashes made.
        const int v = e->work0, w = e->work1;
        StartEnemyAction(e, VAU_ACTION_DASH);
        const int b = ChooseVauDashCode(v, w);
        static constexpr int kAngle[10] = {240, 8, 0, 228, 48, 192, 16, 36, 40, 200};
        int angle = kAngle[b % 10];
        if (e->facing == 1) angle = (128 - angle) & 255;
        e->angle = (uint8_t)angle;
        e->dashSpeed = 28.0f;
        SetVelocity(e, 28, angle);
        e->work0 = (uint16_t)b;
        e->work1 = (uint16_t)(w + 1);
        e->airborne = 1;
        e->onGround = 0;
    }
}

// Action 4: the dash turns by its code each frame and stops at a wall, at
// the top or on landing with a burst; the chain then goes on or lands.
void Dash(EnemySlot* e) {
    // Each frame the code's last digit turns the dash, mirrored for facing 1; code 9 adds 3 a
    // frame. The dash stops at x 775 while moving right (except for codes ending in 0, 1 or 5), at
    // x 24 while moving left, when y is whole for codes ending in 4 or 8, or on landing.
    e->hitWindow = 2;
    if (e->dashSpeed > 0.0f) {
        e->passPlatforms = 1;
        const int k = e->work0 % 10;
        static constexpr int kTurn[10] = {0, -3, 0, 2, 0, 0, 0, -2, 0, 3};
        const int turn = e->facing == 1 ? -kTurn[k] : kTurn[k];
        e->angle = (uint8_t)((e->angle + turn) & 255);
        SetVelocity(e, e->dashSpeed, e->angle);
        const bool rightWall = k != 0 && k != 1 && k != 5 && e->x >= 775.0f && e->vx > 0.0f;
        const bool leftWall = e->x <= 24.0f && e->vx < 0.0f;
        const bool top = e->y == std::trunc(e->y) && (k == 4 || k == 8);
        if (rightWall || leftWall || top || e->airborne == 0) {
            e->vx = e->vy = 0.0f;
            e->dashSpeed = 0.0f;
            g_shakeTimer = 28;
            Flash(4, 8);
            // The stop throws a burst of shots whose count depends on difficulty: none at 0, 32 at
            // 3 and 4. The image is VAU_SHOT_WALL_BURST for each spawn and VAU_SHOT_DASH_BOX after
            // it.
            static constexpr int kBurst[5] = {0, 16, 24, 32, 32};
            for (int i = 0; i < kBurst[std::clamp((int)g_difficulty, 0, 4)]; i++) {
                e->image = VAU_SHOT_WALL_BURST;
                SpawnEnemyShot(e, i);
                e->image = VAU_SHOT_DASH_BOX;
            }
        }
        SpawnEffect(e->x, e->y, EFFECT_VAU_FLASH, 16, e->angle, 0);
        return;
    }
    // The chain goes on while the dash count is below VauDashesInChain of the last code, and both
    // work fields are kept. The next leap takes facing 1 past x 600, facing 0 below x 200, and
    // otherwise facing 0 when the player is to its right. Landing keeps only the code.
    const int v = e->work0, w = e->work1;
    if (w < VauDashesInChain(v)) {
        StartEnemyAction(e, VAU_ACTION_LEAP);
        e->work0 = (uint16_t)v;
        e->work1 = (uint16_t)w;
        if (e->x > 600.0f)
            e->facing = 1;
        else if (e->x < 200.0f)
            e->facing = 0;
        else
            e->facing = ActivePlayer().x > e->x ? 0 : 1;
    } else {
        StartEnemyAction(e, VAU_ACTION_LANDING);
        e->work0 = (uint16_t)v;
    }
}

// Action 5: open from age 12 of its long last frame.
void Landing(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    e->hitWindow = e->age < 12 ? -2 : 0;
    if (e->age == 12) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
}

// The radius is 2 plus 0.2 per step of GetRandomUpTo(24), centred 16 above Vau. The direction adds
// a random offset to the quarter set by g_modeFrame % 4, so four frames in a row reach all four
// quarters. outward is passed on to SpawnMovingEffect.
void Swirl(const EnemySlot* e, int kind, bool outward) {
    const int r24 = GetRandomUpTo(24);
    const double s = 2 + 0.2 * r24;
    const int a = (GetRandomUpTo(63) + 64 * (g_modeFrame % 4)) & 255;
    const int variant = GetRandomUpTo(16);
    const int life = 42 - GetRandomUpTo(16);
    const float x = (float)(e->x + s * g_cosTable[a] / 256);
    const float y = (float)(e->y - 16 + s * g_negSinTable[a] / 256);
    SpawnMovingEffect(x, y, (float)s, a, kind, life, outward, variant);
}

// Places a marker effect at the active player's position, lasting 220 frames.
void MarkPlayer() {
    const PlayerState& p = ActivePlayer();
    SpawnEffect(p.x, p.y, EFFECT_VAU_MARKER, 220, 0, 0);
}

// A point of the orbit's ellipse round (400, 250).
double OrbitX(int a) {
    // A table entry of 256 would give 370 across here and 220 up and down in OrbitY.
    return 400 + 1.4453125 * g_cosTable[a & 255];
}
double OrbitY(int a) {
    return 250 + 0.859375 * g_negSinTable[a & 255];
}

// Frame 11 of the orbit: the sub-phase in the units of work0, the cycle in
// its tens.
void Orbit(EnemySlot* e) {
    // Starting from work0 0, the codes run 0, 11, 22, 20, 31, 9: hold, orbit, rest, hold, orbit,
    // end. Sub-phase 0 moves to the next tens plus 1; sub-phase 1 moves to the next tens plus 2
    // while work0 is at most 30; sub-phase 2 returns to 0 within its own tens.
    e->hitWindow = 2;
    // When Sug is hurt, the orbit jumps to sub-phase 8: one more mark at age 48, then the end at
    // age 200, with the tick set to 1500, where VauPhaseScript3 wraps it to 0.
    if (Sug().state >= ENEMY_STATE_HURT && e->work0 % 10 < 8) {
        e->work0 = 8;
        e->age = 0;
    }
    // A stopped phase ends the orbit from any sub-phase except 9.
    if (e->work0 % 10 != 9 && !BossPhaseRunning()) e->work0 = 9;
    const int cycle = 10 * (e->work0 / 10);
    switch (e->work0 % 10) {
    case 0:
        if (e->age == 32 || e->age == 272) {
            MarkPlayer();
            e->work1 = INDEX_NONE;
        }
        e->vx = (float)(e->vx * 0.9);
        e->vy = (float)(e->vy * 0.9);
        if (e->age == 540) {
            e->age = 0;
            e->work0 = (uint16_t)(cycle + 11);
        }
        break;
    case 1:
        if (e->age == 32) {
            // The orbit starts at the ellipse point in Vau's quarter (left and high gives 96),
            // which is marked at age 32. From age 81 the angle advances by one on every odd age,
            // and velocity covers 1/48 of the gap to that moving point, ramped in over 32 frames:
            // at age 96 it is half of that.
            const bool left = e->x <= 400.0f, high = e->y <= 280.0f;
            const int a = left ? (high ? 96 : 160) : (high ? 32 : 224);
            SpawnEffect((float)OrbitX(a), (float)OrbitY(a), EFFECT_VAU_MARKER, 48, 0, 0);
            e->angle = (uint8_t)a;
        }
        if (e->age >= 81) {
            if (e->age % 2 == 1) e->angle++;
            double vx = (OrbitX(e->angle) - e->x) * 0.020833334;
            double vy = (OrbitY(e->angle) - e->y) * 0.020833334;
            if (e->age - 80 < 32) {
                vx = vx * ((e->age - 80) / 32.0);
                vy = vy * ((e->age - 80) / 32.0);
            }
            e->vx = (float)vx;
            e->vy = (float)vy;
        }
        if (e->age == 600) {
            if (e->work0 <= 30) {
                e->age = 0;
                e->work0 = (uint16_t)(cycle + 12);
            } else {
                e->work0 = 9;
            }
        }
        break;
    case 2:
        e->vx = (float)(e->vx * 0.9);
        e->vy = (float)(e->vy * 0.9);
        if (e->age == 96) {
            e->age = 0;
            e->work0 = (uint16_t)cycle;
        }
        break;
    case 8:
        if (e->age == 48) {
            MarkPlayer();
            e->work1 = INDEX_NONE;
        }
        e->vx = (float)(e->vx * 0.9);
        e->vy = (float)(e->vy * 0.9);
        if (e->age == 200) {
            e->work0 = 9;
            g_bossPhase.tick = 1500;
        }
        break;
    case 9:
        // Sub-phase 9 moves to frame 12 with age 0; since OrbitAction calls Orbit only on frame
        // 11, its last branch takes over.
        e->frame = 12;
        e->age = 0;
        break;
    default: break;
    }
}

// Action 6: a charge with swirls and volleys of shots that swarm round Vau,
// the orbit, then the swarm is drawn back in and Vau stands open.
void OrbitAction(EnemySlot* e) {
    // Frames up to 10 are the charge. Frame 0 throws sparks on even frames. Frame 10 swirls on
    // ages 33..127 and fires rounds of kShots on the ages in 65..96 that divide by kEvery. That
    // gives 32 shots once, at age 96, on difficulty 0; four rounds of 16, at 72, 80, 88 and 96, on
    // difficulty 2; and seven rounds of 15, from 65 to 95, on difficulty 4.
    e->passPlatforms = 1;
    e->airborne = 1;
    if (e->frame <= 10) {
        e->hitWindow = -2;
        DampBossVelocity(e, 0.9, 0.5);
        if (e->frame == 0 && g_modeFrame % 2 == 0) ChargeSparks(e);
        if (e->frame == 10) {
            if (e->age >= 33 && e->age <= 127) Swirl(e, EFFECT_VAU_SHADE, true);
            static constexpr int kShots[5] = {32, 24, 16, 15, 15};
            static constexpr int kEvery[5] = {32, 16, 8, 6, 5};
            const int d = std::clamp((int)g_difficulty, 0, 4);
            if (e->age >= 65 && e->age <= 96 && e->age % kEvery[d] == 0)
                for (int i = 0; i < kShots[d]; i++)
                    SpawnEnemyShot(e, i);
            if (e->age == 65) PlaySoundEffect(SE_ACT14, SOUND_PLAY_BACKGROUND);
        }
        // A phase that stops during the charge idles Vau.
        if (!BossPhaseRunning()) e->state = ENEMY_STATE_IDLE;
        return;
    }
    if (e->frame == 11) {
        Orbit(e);
        return;
    }
    // After the orbit, the swarm is drawn in with inward swirls for 72 frames, and from age 128
    // the window opens while the phase runs.
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->age == 1) PlaySoundEffect(SE_ACT14, SOUND_PLAY_BACKGROUND);
    if (e->age < 72) Swirl(e, EFFECT_VAU_SHADE_B, false);
    if (e->age >= 128 && BossPhaseRunning()) {
        e->hitWindow = 0;
        if (e->age == 128) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// A glide to (x, y), each velocity component at least 0.2 toward the point;
// true once there.
bool GlideTo(EnemySlot* e, float x, float y) {
    // Covers 1/24 of the gap each frame, and at least 0.2 on each axis, so a small gap still
    // closes. Within 2 on both axes it snaps to the point, stops and resets age. frame is held at
    // 0 on every call.
    e->frame = 0;
    e->vx = (x - e->x) / 24;
    e->vy = (y - e->y) / 24;
    if (std::fabs(e->vx) < 0.2) e->vx = e->x < x ? 0.2f : -0.2f;
    if (std::fabs(e->vy) < 0.2) e->vy = e->y < y ? 0.2f : -0.2f;
    if (std::fabs(e->x - x) < 2 && std::fabs(e->y - y) < 2) {
        e->x = x;
        e->y = y;
        e->vx = e->vy = 0.0f;
        e->age = 0;
        return true;
    }
    return false;
}

// Action 7: to the bottom left, a long charge, the last phase, the passes.
void Regroup(EnemySlot* e) {
    // work0 0 is the glide to (150, 430); from work0 1 the animation runs. From frame 3, every
    // even age throws sparks and a shake of age/6 + 4, which is 24 at age 120. The last phase
    // starts at age 122 of frame 3 unless one is already running, and at 254 both bosses start
    // their passes.
    e->passPlatforms = 1;
    e->airborne = 1;
    e->hitWindow = 2;
    e->facing = 0;
    if (e->work0 == 0 && GlideTo(e, 150, 430)) {
        e->frame = 0;
        e->work0 = 1;
    }
    if (e->work0 < 1) return;
    if (e->frame == 3 && e->age == 1) PlaySoundEffect(SE_ACT10, SOUND_PLAY_BACKGROUND);
    if (e->frame >= 3 && e->age % 2 == 0) {
        ChargeSparks(e);
        g_shakeTimer = e->age / 6 + 4;
    }
    if (e->frame == 3 && e->age == 122 && !BossPhaseRunning())
        StartBossPhase(e, BossPhaseIndex(e, VAU_PHASE_COUNT));
    if (e->frame == 3 && e->age == 254) {
        StartEnemyAction(e, VAU_ACTION_PASSES);
        StartEnemyAction(&Sug(), SUG_ACTION_PASSES);
    }
}

// A pass from the other side: off-screen at a random height, aimed across.
void ChangeSides(EnemySlot* e) {
    // Leaving the right side, Vau reappears at x -200 with facing 0; leaving the left, at 1000
    // with facing 1. Either way y is 100 plus GetRandomUpTo(160). When y is under 150 the
    // left-side angle is GetRandomUpTo(10) - 10, masked (-10 gives 246). The beam effect marks the
    // path before LaunchPass at age 48.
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
    SpawnEffect(e->x, e->y, EFFECT_BOSS_BEAM, 56, e->angle, 0);
}

void LaunchPass(EnemySlot* e) {
    e->dashSpeed = 48.0f;
    SetVelocity(e, 48, e->angle);
    SpawnEnemyShot(e, 0);
    g_shakeTimer = 28;
}

// Stages 1-3 last 192 frames, 4-6 last 140, 7-9 last 110, and 10-12 last 80.
int PassStageLength(int stage) {
    return stage <= 3 ? 192 : stage <= 6 ? 140 : stage <= 9 ? 110 : 80;
}

// Action 8: the passes, shortened once Vau has lost 5 HP, then the dive.
void Passes(EnemySlot* e) {
    // Stage 0 makes one pass from where Vau stands, at angle 26, and at age 192 records hp in
    // work1. Stages 2 and 4 make no pass. The others change sides at age 1, launch at 48, and drop
    // kPellets pellets every kEvery frames while x is between 50 and 750.
    e->passPlatforms = 1;
    e->airborne = 1;
    e->hitWindow = -2;
    e->noMapCollision = 2;
    const int stage = e->work0;
    if (stage == 0) {
        if (e->age == 1) {
            e->angle = 26;
            LaunchPass(e);
            Flash(8, 12);
        }
        if (e->age == 192) {
            e->work0 = 1;
            e->age = 0;
            e->work1 = (uint16_t)e->hp;
        }
        return;
    }
    if (stage <= 12) {
        if (stage != 2 && stage != 4) {
            if (e->age == 1) ChangeSides(e);
            if (e->age == 48) LaunchPass(e);
            static constexpr int kEvery[5] = {4, 3, 2, 1, 1};
            static constexpr int kPellets[5] = {1, 1, 2, 3, 4};
            const int d = std::clamp((int)g_difficulty, 0, 4);
            if (e->age > 48 && e->x > 50 && e->x < 750 && g_modeFrame % kEvery[d] == 0) {
                e->image = VAU_SHOT_PELLET;
                for (int i = 0; i < kPellets[d]; i++)
                    SpawnEnemyShot(e, i);
                e->image = VAU_SHOT_PASS;
            }
        }
        if (e->age >= PassStageLength(stage)) {
            e->work0++;
            e->age = 0;
            // The passes end after stage 12, or from stage 4 on once hp is 5 below work1, with the
            // threshold floored at 1: work1 30 ends them at 25, work1 4 only at 1. On the same
            // step Sug's age is set to 0 and its work0 to 99.
            if (e->work0 == 13 || (e->work0 >= 4 && e->hp <= std::max(e->work1 - 5, 1))) {
                e->work0 = 99;
                Sug().age = 0;
                Sug().work0 = 99;
            }
        }
        return;
    }
    // The finale: a dive from the top right.
    if (e->age == 1) {
        // At age 1 Vau waits off-screen at (780, -200) with the beam effect at 172; at age 48 it
        // launches at speed 48 along that angle, with its shot.
        e->facing = 1;
        e->angle = 172;
        e->dashSpeed = 48.0f;
        e->x = 780.0f;
        e->y = -200.0f;
        e->vx = e->vy = 0.0f;
        SpawnEffect(780, -200, EFFECT_BOSS_BEAM, 56, 172, 0);
    }
    if (e->age == 48) {
        SetVelocity(e, 48, 172);
        SpawnEnemyShot(e, 0);
        g_shakeTimer = 28;
    }
    // The landing is tested one step ahead, so y is clamped to 528 rather than passing it. The
    // ring of pellets takes parameters from 101 upward: 8 at difficulty 0, up to 64 at 3 and 4.
    if (e->y + e->vy >= 528) {
        e->vx = e->vy = 0.0f;
        e->y = 528.0f;
        StartEnemyAction(e, VAU_ACTION_DIVE_LANDING);
        Flash(8, 9);
        g_shakeTimer = std::max(g_shakeTimer, 36);
        g_slowMotionFrames = 12;
        static constexpr int kBurst[5] = {8, 16, 32, 64, 64};
        e->image = VAU_SHOT_PELLET;
        for (int i = 1; i <= kBurst[std::clamp((int)g_difficulty, 0, 4)]; i++)
            SpawnEnemyShot(e, 100 + i);
        e->image = 15;
    }
}

// Action 9: open from age 37, in the long last frame.
void DiveLanding(EnemySlot* e) {
    e->hitWindow = -2;
    if (e->age >= 37) {
        e->hitWindow = 0;
        if (e->age == 37) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

} // namespace

// ---------------------------------------------------------------- the dash codes

int VauDashesInChain(int previous) {
    // previous is the code of the dash just made, and Dash compares it with work1, which already
    // counts that dash. First-set chains (codes under 10) therefore run 2 dashes at difficulty 0
    // and 1, and 3 above that; second-set chains run 1, 2 or 3.
    const int d = g_difficulty;
    if (previous < 10) return d <= 1 ? 2 : 3;
    return d <= 1 ? 1 : d == 2 ? 2 : 3;
}

// v is the previous code (a chain's first leap gets 0 or 10 from VauPhaseScript2), and w is the
// number of dashes already made. Codes below 10 form the first set and codes from 10 the second;
// angle and turn read only the last digit. For example, at difficulty 2 in the first set, w 0
// gives 6 plus GetRandomUpTo(2), and w 1 gives 9 after code 8, otherwise 2 plus GetRandomUpTo(2).
int ChooseVauDashCode(int v, int w) {
    const int d = g_difficulty;
    if (v < 10) {
        if (w == 0) return 6 + GetRandomUpTo(2);
        if (d <= 1 || w == 1) {
            if (d <= 1) return v == 8 ? 5 : GetRandomUpTo(1);
            return v == 8 ? 9 : 2 + GetRandomUpTo(2);
        }
        return v == 4 ? 5 : GetRandomUpTo(1);
    }
    if (d <= 1) return 10 + GetRandomUpTo(1);
    if (d == 2) {
        if (w == 0) return 12 + GetRandomUpTo(2);
        return v == 14 ? 15 : 10 + GetRandomUpTo(1);
    }
    if (w == 0) return 10 + GetRandomUpTo(3);
    if (w == 1) return v > 11 ? 12 + GetRandomUpTo(2) : 14;
    return v == 14 ? 15 : 10 + GetRandomUpTo(1);
}

// ---------------------------------------------------------------- the phase scripts

// Phase 0: n dashes toward drawn points, then the retreat and blast; a blast
// that caught a player turns into the taunt.
void VauPhaseScript1(EnemySlot* e, int) {
    // t is the phase tick, and dashes start every p ticks from tick 2. At difficulty 2, n 3 and p
    // 32 give dashes at 2, 34 and 66, the blast at 98 and the wrap at 160. At each start work0
    // takes a target x, alternating between 400 plus GetRandomUpTo(250) and 150 plus
    // GetRandomUpTo(250), and Vau turns according to the player's side.
    if (!OpenScript(e)) return;
    static constexpr int kDashes[5] = {1, 2, 3, 3, 4};
    static constexpr int kPace[5] = {128, 56, 32, 24, 16};
    static constexpr int kDivisor[5] = {24, 18, 14, 12, 10};
    const int di = std::clamp((int)g_difficulty, 0, 4);
    const int n = kDashes[di], p = kPace[di], d = kDivisor[di];
    uint16_t& t = g_bossPhase.tick;
    const PlayerState& pl = ActivePlayer();
    if (t <= 1) {
        FacePartnerSide(e);
        DampBossVelocity(e, 0.7, 0.5);
    }
    if (t > 1 && t < n * p + 2) {
        if ((t - 2) % p == 0) {
            const int i = (t - 2) / p + 1;
            if (n == 1)
                e->work0 = (uint16_t)(150 + GetRandomUpTo(500));
            else
                e->work0 = (uint16_t)(i % 2 == 1 ? 400 + GetRandomUpTo(250) : 150 + GetRandomUpTo(250));
            e->facing = pl.x > e->x ? 0 : 1;
        }
        // Each tick vx covers 1/d of the gap to the target x, and vy covers 1/(4d) of the gap to a
        // height drawn afresh each tick: 150 plus GetRandomUpTo(100) when the player is above 300,
        // otherwise 150 above the player plus the same random amount.
        StartFlying(e);
        e->vx = (float)((e->work0 - e->x) / d);
        const double ty = pl.y < 300 ? 150 + GetRandomUpTo(100) : pl.y - 150 + GetRandomUpTo(100);
        e->vy = (float)((ty - e->y) / (4 * d));
    }
    if (t == n * p + 2) {
        // work1 is saved across StartEnemyAction and raised by one, counting blasts for
        // RetreatAndBlast's recovery.
        const int kept = e->work1;
        StartEnemyAction(e, VAU_ACTION_BLAST);
        e->work1 = (uint16_t)(kept + 1);
    }
    if (e->work1 == VAU_BLAST_CAUGHT) StartEnemyAction(e, VAU_ACTION_TAUNT);
    if (t >= n * p + 64) t = 0;
}

// Phase 1: a glide to the centre, then the leap into a dash chain; the
// chains alternate between the two sets of codes.
void VauPhaseScript2(EnemySlot* e, int) {
    // For w ticks Vau eases toward (400, 250), covering 1/d of the gap each tick. At w + 2 it
    // leaps 18 across, away from the player's half, and it wraps at w + 64. The last chain's code
    // flips work0 between 10 and 0, which sets the code set for ChooseVauDashCode; vy is -4 with
    // 10 and 8 with 0.
    if (!OpenScript(e)) return;
    static constexpr int kGlide[5] = {192, 128, 72, 48, 36};
    static constexpr int kDivisor[5] = {36, 30, 24, 16, 12};
    const int di = std::clamp((int)g_difficulty, 0, 4);
    const int w = kGlide[di], d = kDivisor[di];
    uint16_t& t = g_bossPhase.tick;
    if (t <= 1) {
        FacePartnerSide(e);
        DampBossVelocity(e, 0.7, 0.5);
    }
    if (t > 1 && t < w + 2) {
        StartFlying(e);
        e->vx = (400 - e->x) / d;
        e->vy = (250 - e->y) / d;
    }
    if (t == w + 2) {
        const int v = e->work0;
        StartEnemyAction(e, VAU_ACTION_LEAP);
        e->work0 = v < 10 ? 10 : 0;
        e->vx = ActivePlayer().x > 400 ? -18.0f : 18.0f;
        e->vy = e->work0 == 10 ? -4.0f : 8.0f;
        e->facing = e->vx > 0 ? 1 : 0;
    }
    if (t >= w + 64) t = 0;
}

// Phase 2: the orbit from tick 32.
void VauPhaseScript3(EnemySlot* e, int) {
    // Unlike the first two scripts, this one does not go through OpenScript. On ticks up to 1 Vau
    // takes its facing from its side of x 400. The wrap at 1500 is what Orbit's sub-phase 8 sets
    // directly.
    if (HoldBossForPhaseStart(e)) return;
    e->hitWindow = -2;
    uint16_t& t = g_bossPhase.tick;
    if (t <= 1) {
        e->facing = e->x < 400 ? 0 : 1;
        DampBossVelocity(e, 0.7, 0.5);
    }
    if (t == 32) StartEnemyAction(e, VAU_ACTION_ORBIT);
    if (t >= 1500) t = 0;
}

// The last phase: the regroup on both bosses, again once the clock passes
// 600 while Sug stands.
void VauPhaseScript4(EnemySlot* e, int) {
    // Also skips OpenScript, and sets hitWindow to -999 every frame. Both regroups start on ticks
    // up to 1, and the tick's wrap to 0 repeats them.
    if (HoldBossForPhaseStart(e)) return;
    e->airborne = 1;
    e->hitWindow = -999;
    uint16_t& t = g_bossPhase.tick;
    if (t <= 1) {
        StartEnemyAction(e, VAU_ACTION_REGROUP);
        StartEnemyAction(&Sug(), SUG_ACTION_REGROUP);
    }
    if (t >= 600 && Sug().state < ENEMY_STATE_HURT) t = 0;
}

// ---------------------------------------------------------------- roles

void VauBehaviour(EnemySlot* e, int index) {
    // The phase engine runs first, except during the entrance. hitWindow goes back to 2 whenever
    // no phase runs, before the state handlers; states not listed here do nothing in this
    // function.
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    if (!BossPhaseRunning()) e->hitWindow = 2;
    e->passPlatforms = 1;
    e->airborne = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
    case ENEMY_STATE_IDLE: Hover(e, ENEMY_IMAGE_STAND); break;
    case ENEMY_STATE_MOVE: Fly(e); break;
    case ENEMY_STATE_AIR: Hover(e, ENEMY_IMAGE_AIR); break;
    default: break;
    }
}

void VauActionHandler(EnemySlot* e) {
    switch (e->action) {
    case VAU_ACTION_OPENING: Opening(e); break;
    case VAU_ACTION_BLAST: RetreatAndBlast(e); break;
    case VAU_ACTION_TAUNT: break; // hitWindow runs down to 0 on its own
    case VAU_ACTION_LEAP: Leap(e); break;
    case VAU_ACTION_DASH: Dash(e); break;
    case VAU_ACTION_LANDING: Landing(e); break;
    case VAU_ACTION_ORBIT: OrbitAction(e); break;
    case VAU_ACTION_REGROUP: Regroup(e); break;
    case VAU_ACTION_PASSES: Passes(e); break;
    case VAU_ACTION_DIVE_LANDING: DiveLanding(e); break;
    default: break;
    }
}

int VauAnimFrame(EnemySlot* e) {
    // Also writes image for moving actions and the taunt. Moving frames step every 4 ages through
    // 4, plus 4 when moving against the facing. The entrance pose holds frame 0 until age 460,
    // then alternates 1 and 2 every 6 ages.
    const int against = MovingAgainstFacing(e) ? 4 : 0;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->image == ENEMY_IMAGE_MOVE) return (e->age / 4) % 4 + against;
        if (e->image == 16) return e->age < 460 ? 0 : 1 + (e->age / 6) % 2;
        return (e->age / 6) % 8;
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 6) % 8;
    case ENEMY_STATE_MOVE: return (e->age / 4) % 4 + against;
    case ENEMY_STATE_ACTION: {
        const bool moving = e->vx != 0.0f;
        // Blast and leap show the move cycle while vx is set, and regroup while either velocity is
        // set.
        if (((e->action == VAU_ACTION_BLAST || e->action == VAU_ACTION_LEAP) && moving) ||
            (e->action == VAU_ACTION_REGROUP && (moving || e->vy != 0.0f))) {
            e->image = ENEMY_IMAGE_MOVE;
            return (e->age / 6) % 4 + against;
        }
        switch (e->action) {
        case VAU_ACTION_TAUNT: e->image = 7; return e->age < 44 ? 0 : e->age < 48 ? 1 : 2;
        // Leap frames run 0..3 over 16 ages, plus 4 while airborne.
        case VAU_ACTION_LEAP: return std::min(e->age / 4, 3) + (e->airborne ? 4 : 0);
        case VAU_ACTION_DASH: return (e->age / 2) % 4;
        case VAU_ACTION_ORBIT:
            // The orbit's charge and final stand cycle through frames 9..12 every 3 ages; other
            // orbit frames show their own number.
            if (e->frame == 10 || e->frame == 12) return 9 + (e->age / 3) % 4;
            return e->frame;
        default: return e->frame;
        }
    }
    case ENEMY_STATE_HURT: return 0;
    case ENEMY_STATE_DOWN:
        // In the air the frame is 0 while vy is below -1, and otherwise trunc(vy) + 1 capped at 3
        // (vy 2.7 gives 3). On the ground it is 4 + (age - 500)/5 held to 4..6, so 5 at age 505
        // and 6 from 510.
        if (e->airborne) return e->vy < -1 ? 0 : std::min((int)std::trunc(e->vy) + 1, 3);
        return std::clamp(4 + (e->age - 500) / 5, 4, 6);
    default: return 0;
    }
}
