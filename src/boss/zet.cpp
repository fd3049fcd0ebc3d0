// Zet, Ibb's partner and the fighter of the stage-3 fight's first three
// phases: its entrance, the motion of its states, the three phase scripts,
// its actions and the frame the drawing shows. Its tables are in
// zet_tables.cpp and its shots in zet_shots.cpp.
//
// Phase 0 it leaps to a side wall and lunges across the arena with a slash
// or a full-width beam while the aide fires fans; phase 1 it closes in and
// fights hand to hand (combos, jump attacks, evasions and a parrying guard)
// with the aide repeating its blows; phase 2 it fires fans of shots beside
// Ibb. It shares Ibb's life and lies down for good once phase 2 is lost.
#include <algorithm>
#include <cmath>

#include "boss/boss.h"
#include "boss/zet.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum { IBB_SLOT = 0, ZET_SLOT = 1, AIDE_SLOT = 2 };

// Sub-states of the close-combat phase (work0).
enum { APPROACH = 0, JUMP_UP = 1, DROP = 2, JUMP_DASH = 3, EVADE = 4, GUARD = 5 };
// work1: the guard is raised; a hit was parried close up.
enum { GUARD_RAISED = 88, PARRIED = 99 };

enum : uint8_t {
    ZET_IMAGE_OPENING = 6,
    ZET_IMAGE_ENTRANCE = 8,
    ZET_IMAGE_DASH = 10,
    ZET_IMAGE_LEAP = 11,
    ZET_IMAGE_RETURN = 12,
};
enum {
    ACTION_OPENING = 0,
    ACTION_COMMAND = 1,
    ACTION_SLASH = 2,
    ACTION_BEAM = 3,
    ACTION_RETURN = 6,
    ACTION_COMBO = 7,
    ACTION_FOLLOW_UP = 8,
    ACTION_UPPERCUT = 9,
    ACTION_DASH_STRIKE = 10,
    ACTION_PARRY = 11,
    ACTION_JUMP_ATTACK = 14,
    ACTION_THREE_WAY = 16,
    ACTION_SEVEN_WAY = 17,
};
enum { LANDING_FRAME = 8 }; // the landing pose of the jumping actions
enum { SPARK_LIFE = 24 };   // the sparks that gather on a charging Zet
enum { NEAR_SQUARED = 9216 };

EnemySlot& Ibb() {
    return g_enemySlots[IBB_SLOT];
}
EnemySlot& Aide() {
    return g_enemySlots[AIDE_SLOT];
}
PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}
uint16_t& Tick() {
    return g_bossPhase.tick;
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// ±v along the facing: −v facing left, v facing right.
float Ahead(const EnemySlot* e, float v) {
    return e->facing ? -v : v;
}

float DxToPlayer(const EnemySlot* e) {
    return ActivePlayer().x - e->x;
}

void FacePlayer(EnemySlot* e) {
    e->facing = DxToPlayer(e) > 0 ? 0 : 1;
}

// High ground is y ≤ 300: the platforms above the arena floor.
bool IsHigh(float y) {
    return y <= 300;
}

int SquaredDistanceToPlayer(const EnemySlot* e) {
    const PlayerState& p = ActivePlayer();
    return GetDistanceSquared((int)e->x, (int)e->y, (int)p.x, (int)p.y);
}

// Ibb's life below half.
bool IsLow() {
    const EnemySlot& ibb = Ibb();
    return ibb.hp * 100 / ibb.maxHp < 50;
}

void Brake(EnemySlot* e) {
    DampBossVelocity(e, 0.9, 0.5);
}

void Walk(EnemySlot* e) {
    e->state = ENEMY_STATE_MOVE;
    e->age = 0;
    e->vx = 0;
    e->vy = 0;
}

void BackToApproach(EnemySlot* e) {
    Tick() = 0;
    e->work0 = APPROACH;
    Walk(e);
}

// Starting an action clears work0, which the command and the lunges keep.
void StartKeepingWork0(EnemySlot* e, int action) {
    const uint16_t kept = e->work0;
    StartEnemyAction(e, action);
    e->work0 = kept;
}

// The camera closes in on Zet; once fully in it follows the player again.
void ZoomIn() {
    if (g_zoom < 2.0) {
        g_cameraMode = CAMERA_MODE_ENEMY;
        g_cameraEnemy = ZET_SLOT;
        g_zoom = std::min(g_zoom + 0.03, 2.0);
    } else {
        g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
    }
}

void SpawnGatheringSparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, EFFECT_SPARK_D, SPARK_LIFE);
}

// ---------------------------------------------------------------- the behaviour

// From the left edge to x 550 in a slowed-down glide, then it faces left
// and waits for the fight.
void Entrance(EnemySlot* e) {
    if (e->age == 1) {
        g_shakeTimer = 30;
        g_freezeTimer = 8;
        g_flashTimer = g_flashLength = 4;
        SpawnBackgroundEffect(9, 0, 0);
        SpawnEffect(e->x, e->y - 16, EFFECT_ZET_SWEEP, 24, 0, 0);
        PlaySoundEffect(SE_ACT07, 1);
    }
    if (e->age < 90) {
        e->vy = 0;
        e->vx = (550 - e->x) / 12;
        if (std::fabs(e->vx) < 0.1) e->vx = 0;
        e->image = ZET_IMAGE_ENTRANCE;
        if (e->age >= 16 && e->age <= 39) g_slowMotionFrames = 2;
    } else if (e->age == 90) {
        e->vx = 0;
        e->facing = 1;
        e->image = ENEMY_IMAGE_STAND;
    }
    if (e->age >= 200 && BossMayLeaveEntrance()) StartEnemyAction(e, ACTION_OPENING);
    Move(e);
}

// A fall or a jump (image 2) ends in idle on landing. A dash or leap
// (images 10 and 11) crouches while it has not yet left the ground with an
// upward speed, flies, and slides to a stop once landed.
void Air(EnemySlot* e) {
    if (e->image == ENEMY_IMAGE_AIR) {
        e->vy = (float)std::min(e->vy + 0.5, 16.0);
        Move(e);
        CollideEnemyWithMap(e);
        if (!e->airborne) {
            e->state = ENEMY_STATE_IDLE;
            e->age = 0;
        }
        return;
    }
    if (!e->airborne && e->vy < 0) {
        if (e->age >= 10) {
            e->airborne = 1;
            e->age = 0;
        }
    } else if (e->airborne) {
        e->vy = (float)std::min(e->vy + 0.5, 16.0);
        Move(e);
        CollideEnemyWithMap(e);
        if (!e->airborne) {
            e->vx = (float)(e->vx * 0.4);
            e->age = 0;
        }
    } else {
        e->vy = 0;
        e->vx = (float)(e->vx * 0.8);
        const int phasesLeft = Ibb().phasesLeft;
        const int settle = phasesLeft == 2 || phasesLeft == 3 ? 3 : 10;
        if (e->age >= settle) {
            e->image = ENEMY_IMAGE_STAND;
            e->state = ENEMY_STATE_IDLE;
            e->age = 0;
            e->vx = 0;
        }
    }
}

// ---------------------------------------------------------------- phase 0

// Ticks 2-207 outside the set events: platforms are passed early on, a high
// jump keeps rising, the air state falls and the ground state slides out.
void DriftBetweenEvents(EnemySlot* e, int tick, int passUntil, int riseUntil) {
    if (tick < passUntil) e->passPlatforms = 1;
    if (e->work1 == 1 && tick < riseUntil) e->vy = -12;
    if (e->state == ENEMY_STATE_AIR) {
        e->vy = (float)(e->vy + 0.4);
    } else {
        e->vx = (float)(e->vx * 0.4);
        e->airborne = 0;
    }
}

// The leap of tick 144 toward the nearer side wall, facing the centre.
void LeapToWall(EnemySlot* e) {
    const PlayerState& p = ActivePlayer();
    e->state = ENEMY_STATE_AIR;
    e->work1 = 0;
    const bool zetHigh = IsHigh(e->y);
    const bool playerHigh = IsHigh(p.y);
    if (zetHigh == playerHigh) {
        e->vy = -4;
        e->vx = 12;
        e->image = ZET_IMAGE_LEAP; // a dash from a crouch
    } else if (zetHigh) {
        e->vy = 0.1f;
        e->vx = 3;
        e->airborne = 1;
        e->image = ENEMY_IMAGE_AIR; // a drop
    } else {
        e->vy = -12;
        e->vx = 3;
        e->work1 = 1;
        e->airborne = 1;
        e->image = ENEMY_IMAGE_AIR; // a high jump
    }
    if (e->x > 400) {
        e->facing = 1;
    } else {
        e->vx = -e->vx;
        e->facing = 0;
    }
    if (e->x > 250 && e->x < 550) e->vx *= 2;
}

} // namespace

void ZetPhaseScript1(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return;
    if (e->state < ENEMY_STATE_HURT) e->hitWindow = -2;
    const int tick = Tick();
    if (tick == 1) {
        e->facing = e->x > 400 ? 1 : 0;
        DampBossVelocity(e, 0.7, 0.5);
        e->work0 = (uint16_t)((e->work0 + 1) % 2);
    } else if (tick == 16) {
        StartKeepingWork0(e, ACTION_COMMAND);
    } else if (tick == 144) {
        LeapToWall(e);
    } else if (tick < 208) {
        DriftBetweenEvents(e, tick, 146, 162);
    } else if (tick == 208) {
        StartKeepingWork0(e, e->work0 == 0 ? ACTION_SLASH : ACTION_BEAM);
    }
    if (Tick() >= 540 && Ibb().state < ENEMY_STATE_HURT) Tick() = 0;
}

// ---------------------------------------------------------------- phase 1

namespace {

// Zet rises (or drops) to the player's level; the aide, while it mirrors
// Zet, glides to its new place across the arena.
void ChangeLevel(EnemySlot* e, int mode, float vy) {
    Tick() = 0;
    e->work0 = (uint16_t)mode;
    e->work1 = 0;
    e->state = ENEMY_STATE_AIR;
    e->age = 0;
    e->vy = vy;
    e->vx = 0;
    e->airborne = 1;
    e->image = ENEMY_IMAGE_AIR;
    EnemySlot& aide = Aide();
    if (aide.work0 == 1 || aide.work0 == 2) {
        StartEnemyAction(&aide, 3);
        aide.work0 = (uint16_t)(mode == DROP ? 2 : 1);
    }
}

void StartJumpAttackInMidAir(EnemySlot* e) {
    Tick() = 0;
    StartEnemyAction(e, ACTION_JUMP_ATTACK);
    e->work1 = 1;
    e->frame = 1;
    e->age = 2;
    FacePlayer(e);
}

// The approach: walk up to the player, then (each step able to override
// the ones before) a jump dash or evasion, a jump attack at a player on the
// same level well above, a guard, a walk, or a change of level or combo.
void Approach(EnemySlot* e, bool low) {
    const PlayerState& p = ActivePlayer();
    const float dx = DxToPlayer(e);
    const float adx = std::fabs(dx);
    if (low) e->work1 = GUARD_RAISED; // the guard stays up while approaching
    if (adx > 224) {
        if (e->state != ENEMY_STATE_MOVE) {
            Tick() = 0;
            Walk(e);
        }
        return;
    }
    if (adx > 96 && low && g_difficulty != DIFFICULTY_EASY) {
        const int r = GetRandomUpTo(32);
        if (r == 4) {
            e->state = ENEMY_STATE_AIR;
            e->work0 = JUMP_DASH;
            e->work1 = 0;
            e->vy = -4;
            e->vx = Ahead(e, 12);
            e->image = ZET_IMAGE_DASH;
        } else if (adx < 160 && (p.state == PLAYER_STATE_ATTACK || p.state == PLAYER_STATE_AIR_ATTACK)) {
            e->work0 = EVADE;
            e->work1 = 0;
            e->state = ENEMY_STATE_AIR;
            e->vy = -4;
            e->vx = Ahead(e, -12);
            e->image = ZET_IMAGE_LEAP;
        }
    }
    if (!(g_difficulty >= DIFFICULTY_HARD && p.state == PLAYER_STATE_DASH)) {
        if (IsHigh(e->y) == IsHigh(p.y) && e->y - p.y > 80) {
            Tick() = 0;
            e->work1 = 0;
            StartEnemyAction(e, ACTION_JUMP_ATTACK);
            FacePlayer(e);
            return;
        }
    }
    const int r = GetRandomUpTo(4);
    if (r == 2 && std::fabs(p.y - e->y) < 128 && adx < 192 && low) {
        Tick() = 0;
        e->work0 = GUARD;
        e->work1 = GUARD_RAISED;
        e->vx = (float)(e->vx * 0.4);
        e->vy = (float)(e->vy * 0.4);
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
        return;
    }
    if (adx > 96) {
        if (e->state == ENEMY_STATE_IDLE) {
            Tick() = 0;
            Walk(e);
        }
        return;
    }
    const float dy = p.y - e->y;
    if (dy > 200) {
        ChangeLevel(e, DROP, 0.1f);
        e->passPlatforms = 1;
    } else if (dy < -200 && e->y > 300) {
        ChangeLevel(e, JUMP_UP, -12);
    } else {
        Tick() = 0;
        e->work1 = 0;
        StartEnemyAction(e, ACTION_COMBO);
        FacePlayer(e);
    }
}

bool MayStrikeInMidAir(const EnemySlot* e, bool low) {
    return g_difficulty >= DIFFICULTY_NORMAL && low && SquaredDistanceToPlayer(e) < NEAR_SQUARED;
}

} // namespace

void ZetPhaseScript2(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return;
    if (e->state < ENEMY_STATE_HURT) e->hitWindow = -2;
    ZoomIn();
    const bool low = IsLow();
    if (Tick() <= 1) {
        FacePlayer(e);
        EnemySlot& aide = Aide();
        if (aide.state < ENEMY_STATE_ACTION) {
            StartEnemyAction(&aide, 3);
            aide.work0 = low ? 0 : e->y > 300 ? 2 : 1;
        }
    }
    switch (e->work0) {
    case APPROACH: Approach(e, low); break;
    case JUMP_UP:
        if (!e->airborne) {
            BackToApproach(e);
        } else {
            if (e->age < 15) e->vy = -12;
            if (std::fabs(e->vy) < 0.5 && MayStrikeInMidAir(e, low)) StartJumpAttackInMidAir(e);
        }
        break;
    case DROP:
        e->passPlatforms = 1;
        if (!e->airborne) {
            BackToApproach(e);
            e->passPlatforms = 0;
        } else if (MayStrikeInMidAir(e, low)) {
            StartJumpAttackInMidAir(e);
        }
        break;
    case JUMP_DASH:
        if (e->state != ENEMY_STATE_AIR) BackToApproach(e);
        break;
    case EVADE:
        if (e->state != ENEMY_STATE_AIR) {
            if (std::fabs(DxToPlayer(e)) < 300) {
                BackToApproach(e);
            } else if (std::fabs(ActivePlayer().y - e->y) < 64) {
                Tick() = 0;
                e->work1 = 0;
                StartEnemyAction(e, ACTION_DASH_STRIKE);
                FacePlayer(e);
            }
        }
        break;
    case GUARD: {
        e->work1 = GUARD_RAISED;
        const int r = GetRandomUpTo(56);
        if (e->age >= r + 32) BackToApproach(e);
        break;
    }
    default: break;
    }
    if (Tick() >= 600 && Ibb().state < ENEMY_STATE_HURT) Tick() = 0;
}

// ---------------------------------------------------------------- phase 2

void ZetPhaseScript3(EnemySlot* e, int) {
    if (HoldBossForPhaseStart(e)) return;
    if (e->state < ENEMY_STATE_HURT) e->hitWindow = -2;
    const int tick = Tick();
    if (tick <= 1) {
        e->facing = e->x >= 400 ? 1 : 0;
        const float target = e->facing == 1 ? 550.0f : 250.0f;
        if (e->state != ENEMY_STATE_AIR) {
            const PlayerState& p = ActivePlayer();
            e->state = ENEMY_STATE_AIR;
            e->work1 = 0;
            const bool zetHigh = IsHigh(e->y);
            const bool playerHigh = IsHigh(p.y);
            if (zetHigh && !playerHigh) {
                e->vy = 0.1f;
                e->vx = (target - e->x) / 42;
                e->airborne = 1;
                e->passPlatforms = 1;
                e->image = ENEMY_IMAGE_AIR;
            } else if (zetHigh == playerHigh) {
                e->vy = -4;
                e->vx = (target - e->x) / 16;
                const bool forward = e->facing == 1 ? e->vx < 0 : e->vx > 0;
                e->image = forward ? ZET_IMAGE_DASH : ZET_IMAGE_LEAP;
            } else {
                e->vy = -12;
                e->vx = (target - e->x) / 56;
                e->work1 = 1;
                e->airborne = 1;
                e->image = ENEMY_IMAGE_AIR;
            }
        }
    } else if (tick < 64) {
        DriftBetweenEvents(e, tick, 6, 18);
    } else if (tick == 64 || tick == 200) {
        StartEnemyAction(e, ACTION_THREE_WAY);
    } else if (tick == 166) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
        e->vy = -4;
        e->vx = Ahead(e, -12); // a leap backwards
        e->image = ZET_IMAGE_LEAP;
    } else if (tick == 302) {
        StartEnemyAction(e, ACTION_SEVEN_WAY);
    } else if (tick >= 303 && tick <= 499) {
        e->hitWindow = 0;
    }
    if (Tick() >= 520 && Ibb().state < ENEMY_STATE_HURT) Tick() = 0;
}

void ZetBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR && BossPhaseRunning()) {
        switch (Ibb().phasesLeft) {
        case 4: ZetPhaseScript1(e); break;
        case 3: ZetPhaseScript2(e); break;
        case 2: ZetPhaseScript3(e, index); break;
        default: break;
        }
    }
    if (!BossPhaseRunning()) e->hitWindow = 2;

    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
    case ENEMY_STATE_IDLE:
        e->image = ENEMY_IMAGE_STAND;
        e->vy = 0;
        e->vx = (float)(e->vx * 0.9);
        if (std::fabs(e->vx) < 0.5) e->vx = 0;
        e->x += e->vx;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        if (e->facing == 1)
            e->vx = std::max(e->vx - 2.0f, -4.5f);
        else
            e->vx = std::min(e->vx + 2.0f, 4.5f);
        e->vy = 0;
        e->image = ENEMY_IMAGE_MOVE;
        e->x += e->vx;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR: Air(e); break;
    default: break;
    }
}

// ---------------------------------------------------------------- the actions

namespace {

// The combo's follow-up at its frame 5: a second combo, then action 8 (at
// the harder difficulties only on a player already reeling).
void FollowUpCombo(EnemySlot* e) {
    const bool reeling = ActivePlayer().state >= PLAYER_STATE_HURT;
    switch (g_difficulty) {
    case DIFFICULTY_HARD:
        if (e->work1 == 0) {
            StartEnemyAction(e, ACTION_COMBO);
            e->work1 = 1;
        } else if (reeling) {
            StartEnemyAction(e, ACTION_FOLLOW_UP);
        }
        break;
    case DIFFICULTY_VERY_HARD:
    case DIFFICULTY_EXTRA:
        if (!reeling) break;
        [[fallthrough]];
    default:
        if (e->work1 == 0) {
            StartEnemyAction(e, ACTION_COMBO);
            e->work1 = 1;
        } else {
            StartEnemyAction(e, ACTION_FOLLOW_UP);
        }
        break;
    }
}

// Actions 14 and 17 rise from frame 1, whose age is held at 2 until the
// attack frame is forced; on the ground the blow skips to its landing pose.
void RunJump(EnemySlot* e, float rise, float ahead, bool early) {
    if (e->airborne) {
        e->vy = (float)(e->vy + 0.4);
    } else {
        if (e->frame >= 2 && e->frame < LANDING_FRAME) {
            e->frame = LANDING_FRAME;
            e->age = 0;
        }
        if (e->frame >= 2) e->hitWindow = 0;
        e->vx = (float)(e->vx * 0.9);
        e->vy = (float)(e->vy * 0.9);
    }
    if (e->frame != 1) return;
    if (e->age == 1) {
        e->airborne = 1;
        e->vy = rise;
        e->vx = Ahead(e, ahead);
        if (e->action == ACTION_JUMP_ATTACK && std::fabs(DxToPlayer(e)) < 96) e->vx = (float)(e->vx * 0.3);
    }
    if (e->age >= 1) e->age = 2;
    const float strikeSpeed = e->action == ACTION_JUMP_ATTACK ? 2.0f : 1.0f;
    if (e->vy >= strikeSpeed || early) {
        e->frame = 2;
        e->age = 0;
    }
}

void RunLunge(EnemySlot* e, double windUp, int sparkAges) {
    e->vy = 0;
    e->hitWindow = -2;
    if (e->frame < 2) {
        e->vx = (float)(e->vx * windUp);
    } else {
        e->vx = (float)(e->vx * 0.9);
        if (e->age > 32) e->hitWindow = 0;
    }
    if (std::fabs(e->vx) < 0.2) e->vx = 0;
    if (e->frame <= 1 && e->age < sparkAges && Tick() % 2 == 0) SpawnGatheringSparks(e);
}

bool At(const EnemySlot* e, int frame, int age) {
    return e->frame == frame && e->age == age;
}

} // namespace

void ZetActionHandler(EnemySlot* e) {
    if (e->action >= ACTION_COMBO && e->action <= ACTION_JUMP_ATTACK) ZoomIn();
    switch (e->action) {
    case ACTION_OPENING:
        e->hitWindow = 2;
        Brake(e);
        if (At(e, 3, 1)) StartBossPhase(&Ibb(), 4 - Ibb().phasesLeft);
        break;
    case ACTION_COMMAND:
        e->hitWindow = -2;
        Brake(e);
        if (At(e, 1, 1)) StartEnemyAction(&Aide(), e->work0);
        break;
    case ACTION_SLASH: RunLunge(e, 0.8, 72); break;
    case ACTION_BEAM: RunLunge(e, 0.9, 52); break;
    case 4:
    case 5:
        e->hitWindow = -2;
        if (e->airborne) {
            e->vy = (float)std::min(e->vy + 0.5, 16.0);
            e->image = ENEMY_IMAGE_AIR;
        } else {
            Brake(e);
        }
        break;
    case ACTION_RETURN: e->hitWindow = 2; break;
    case ACTION_COMBO:
        e->hitWindow = e->frame == 5 && e->age >= 6 ? 0 : -2;
        Brake(e);
        if (At(e, 2, 1)) e->vx = Ahead(e, 2);
        if (At(e, 5, 2)) FollowUpCombo(e);
        break;
    case ACTION_FOLLOW_UP:
        e->hitWindow = e->frame >= 4 ? 0 : -2;
        Brake(e);
        if (At(e, 1, 1)) e->vx = Ahead(e, 6);
        if (At(e, 5, 2) && ActivePlayer().state >= PLAYER_STATE_HURT) StartEnemyAction(e, ACTION_UPPERCUT);
        break;
    case ACTION_UPPERCUT:
        e->hitWindow = e->frame >= 5 && e->work1 != PARRIED ? 0 : -2;
        Brake(e);
        if (At(e, 2, 1)) e->vx = Ahead(e, 5);
        break;
    case ACTION_DASH_STRIKE:
        e->hitWindow = e->frame >= 3 && e->work1 != PARRIED ? 0 : -2;
        Brake(e);
        if (e->frame >= 1 && e->age <= 8) e->vx = Ahead(e, 18);
        break;
    case ACTION_PARRY:
        e->hitWindow = -2;
        Brake(e);
        if (At(e, 1, 32) && e->work1 == PARRIED) {
            // The counter: the uppercut close up (always at the easiest
            // difficulty), the dash strike from further off.
            int counter = ACTION_UPPERCUT;
            if (g_difficulty != DIFFICULTY_EASY && SquaredDistanceToPlayer(e) > 4096)
                counter = ACTION_DASH_STRIKE;
            StartEnemyAction(e, counter);
            e->work1 = PARRIED;
        }
        break;
    case ACTION_JUMP_ATTACK: {
        e->hitWindow = -2;
        const bool early = g_difficulty >= DIFFICULTY_HARD && std::fabs(DxToPlayer(e)) < 60;
        RunJump(e, -10, 6, early);
        break;
    }
    case ACTION_THREE_WAY:
        e->hitWindow = -2;
        Brake(e);
        if (At(e, 2, 1)) {
            for (int p = 0; p < 3; p++)
                SpawnEnemyShot(e, p);
            e->vx = Ahead(e, -3); // the recoil
        }
        if (e->frame <= 1 && e->age < 30 && Tick() % 2 == 0) SpawnGatheringSparks(e);
        break;
    case ACTION_SEVEN_WAY:
        e->hitWindow = -2;
        RunJump(e, -11, 10, false);
        if (At(e, 2, 1))
            for (int p = 0; p < 7; p++)
                SpawnEnemyShot(e, p);
        if (e->frame == 0 && e->age < 34 && Tick() % 2 == 0) SpawnGatheringSparks(e);
        break;
    default: break;
    }
}

int ZetAnimFrame(EnemySlot* e) {
    const int age = e->age;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->image == ENEMY_IMAGE_MOVE) return (age / 4) % 6;
        if (e->image == ZET_IMAGE_ENTRANCE) return std::clamp(age / 4 - 2, 2, 5);
        return (age / 3) % 6;
    case ENEMY_STATE_IDLE: e->frame = (uint8_t)((age / 5) % 6); return e->frame;
    case ENEMY_STATE_MOVE: e->frame = (uint8_t)((age / 4) % 6); return e->frame;
    case ENEMY_STATE_AIR:
        if (e->image == ZET_IMAGE_DASH || e->image == ZET_IMAGE_LEAP) {
            if (e->airborne) return 2;
            if (e->vy < 0) return e->image == ZET_IMAGE_DASH ? std::min(age / 4, 1) : 1;
            return std::min(age / 5 + 3, 4);
        }
        return 0;
    case ENEMY_STATE_ACTION:
        // The opening and the return end on the stand pose.
        if ((e->image == ZET_IMAGE_OPENING || e->image == ZET_IMAGE_RETURN) && e->frame == 5 && age > 5)
            return 0;
        return e->frame;
    case ENEMY_STATE_DOWN:
        if (e->airborne) return e->vy < -1 ? 0 : std::min((int)e->vy + 1, 3);
        return std::clamp((age - 500) / 4 + 4, 4, 7);
    default: return 0;
    }
}
