// Usa (type 7), the hunter. It patrols its floor until it spots the active
// character, then runs it down at 4.5 px a frame, re-aiming every 16 frames.
// It follows the character to another floor, crouching and leaping up after
// one above it or dropping through the floor after one below, and up close
// it lunges in a long dash. It gives up once the character is far away.
// The pieces Usb shares are declared in usa_kind.h.
#include <cmath>

#include "enemy/enemy_types.h"
#include "enemy/usa_kind.h"
#include "player/table_builder.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow USA_ACTION_ROWS[] = {
    PlainImage(0, 6, 6, 1),                                   // stand
    PlainImage(1, 6, 6, 1),                                   // run
    PlainImage(2, 3, 3, 1),                                   // air
    PlainImage(3, 2, 2, 1),                                   // hurt
    PlainImage(4, 2, 2, 1),                                   // down
    PlainImage(5, 1, 1, 1),                                   // spare pose
    {6, 6, 6, 1, 24, 16, 0, 90, 100, 0, 0, 4, 0, 0, 0, 0.0f}, // action 0: lunge
    PlainImage(7, 2, 2, 1),                                   // loaded, never played
};

// images, durations, cell and anchor, box, spawn. Images 0-5 are not
// advanced by their durations: UsaAnimFrame picks their cells.
constexpr FrameRow USA_FRAME_ROWS[] = {
    {"0, 1", "1 x6", "80 x 80, (40, 80)", "-"},
    {"2", "1 x3", "96 x 96, (48, 96)", "-"},
    {"3, 4", "1 x2", "80 x 80, (40, 80)", "-"},
    {"5", "1", "80 x 80, (40, 80)", "-"},
    {"6", "3, 24, 2, 2, 2, 56", "96 x 96, (48, 96)", "-", "3: 1, 8; box 8, 0, 36 x 36"},
    {"7", "6, 32", "64 x 64, (32, 64)", "-"},
};

constexpr ActionTable USA_ACTIONS = ExpandActionRows(USA_ACTION_ROWS);
constexpr FrameTable USA_FRAMES = ExpandFrameRows(USA_FRAME_ROWS);

enum : uint8_t { USA_ACTION_LUNGE = 0 };
enum : uint8_t { LUNGE_FRAME_DASH = 2 };

constexpr float kPatrolSpeed = 2.5f;
constexpr float kRunSpeed = 4.5f;

bool IsHardOrAbove() {
    return g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA;
}

bool Within(const UsaTarget& t, float across, float upDown) {
    return std::fabs(t.dx) < across && std::fabs(t.dy) < upDown;
}

// The chase is given up beyond these.
bool IsLost(const UsaTarget& t) {
    return std::fabs(t.dx) > 450.0f || std::fabs(t.dy) > 350.0f;
}

void TurnAlert(EnemySlot* e) {
    e->work0 = 1;
    e->age = 0;
}

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        const UsaTarget t = UsaLookAtTarget(e);
        if (e->work0 == 0) {
            UsaLookAround(e);
            if (IsHardOrAbove()) {
                if (UsaIsAhead(e, t) && Within(t, 400.0f, 160.0f)) {
                    TurnAlert(e);
                } else if (Within(t, 200.0f, 96.0f)) {
                    UsaFaceTarget(e, t);
                    TurnAlert(e);
                }
            } else if (UsaIsAhead(e, t) && Within(t, 400.0f, 128.0f)) {
                TurnAlert(e);
            }
        } else {
            if (e->age % 8 == 1) UsaReAim(e, t);
            if (IsHardOrAbove()) {
                if (Within(t, 96.0f, 128.0f)) {
                    UsaFaceTarget(e, t);
                    StartEnemyAction(e, USA_ACTION_LUNGE);
                }
            } else if (UsaIsAhead(e, t) && Within(t, 96.0f, 128.0f)) {
                StartEnemyAction(e, USA_ACTION_LUNGE);
            }
            // A lunge started above has reset the age, so this draw never
            // calms it in the same frame.
            const int r = GetRandomUpTo(32);
            if (e->age >= 16 + r && IsLost(t)) {
                e->work0 = 0;
                e->vx = 0.0f;
                e->vy = 0.0f;
                return;
            }
        }
    }
    UsaMaybeWalk(e);
    CollideEnemyWithMap(e);
}

void Run(EnemySlot* e) {
    e->x += e->vx; // no vertical motion while running: a runner off a ledge takes to the air
    e->image = ENEMY_IMAGE_MOVE;
    const UsaTarget t = UsaLookAtTarget(e);
    if (e->work0 != 0 && e->age % 16 == 1) {
        UsaReAim(e, t);
        e->vx = e->facing ? -kRunSpeed : kRunSpeed;
    }
    if (e->age >= 5) {
        const int r = GetRandomUpTo(16);
        if (r == 1 && UsaIsAhead(e, t) && Within(t, 80.0f, 96.0f)) {
            UsaStop(e);
            return;
        }
    }
    if (e->work0 != 0) {
        bool floorChecked = false;
        if (!e->airborne && e->age >= 5) {
            const int r = GetRandomUpTo(16);
            if (r == 1) {
                floorChecked = true;
                if (UsaIsAhead(e, t) && std::fabs(t.dx) < 64.0f && UsaTakeOtherFloor(e, t)) return;
            }
        }
        if (!floorChecked) {
            const int r = GetRandomUpTo(32);
            if (e->age >= 16 + r && IsLost(t)) {
                e->work0 = 0;
                UsaStop(e);
                return;
            }
            const int r2 = GetRandomUpTo(120);
            if (e->age >= 480 + r2) {
                UsaStop(e);
                return;
            }
        }
    } else {
        const int r = GetRandomUpTo(120);
        if (e->age >= 100 + r) {
            UsaStop(e);
            return;
        }
        // A sighting stops the patrol; the idle state then turns it alert.
        // The step goes on to the map either way.
        const bool ahead = UsaIsAhead(e, t);
        if (IsHardOrAbove()) {
            if ((ahead && Within(t, 390.0f, 160.0f)) || Within(t, 190.0f, 96.0f)) UsaStop(e);
        } else if (ahead && Within(t, 390.0f, 128.0f)) {
            UsaStop(e);
        }
    }
    UsaWalkMeetsMap(e);
}

// The lunge: a wind-up of 3 + 24 ticks, then the dash at 6.5 from frame 2.
void Lunge(EnemySlot* e) {
    if (e->frame == LUNGE_FRAME_DASH && e->age == 1) e->vx = e->facing ? -6.5f : 6.5f;
    if (e->frame >= LUNGE_FRAME_DASH && e->age > 1) {
        if (e->airborne) {
            e->vy = (float)(e->vy + 0.4);
            if (e->vy > 6.0f) e->vy = 6.0f;
            e->vx = (float)(e->vx * 0.9);
        } else {
            e->vx = (float)(e->vx * 0.85);
        }
    }
    // Over an edge the dash falls.
    if (QueryTilesInBox((int)e->x, (int)e->y + 1, 20, 32, 0, 1) == 0) e->airborne = 1;
    // Quirk: the action step moves the slot by its velocity again, so the
    // dash covers twice its speed per update (13 px at its start).
    e->x += e->vx;
    e->y += e->vy;
}

} // namespace

UsaTarget UsaLookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

bool UsaIsAhead(const EnemySlot* e, const UsaTarget& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

void UsaFaceTarget(EnemySlot* e, const UsaTarget& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
}

void UsaReAim(EnemySlot* e, const UsaTarget& t) {
    e->facing = t.dx > 0.0f ? 0 : 1;
}

void UsaTurn(EnemySlot* e) {
    e->facing = e->facing ? 0 : 1;
    e->vx = -e->vx;
}

void UsaStop(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

void UsaAppear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->state = ENEMY_STATE_IDLE;
        e->image = ENEMY_IMAGE_STAND;
        e->age = 0;
        e->work0 = 0;
    }
}

void UsaLookAround(EnemySlot* e) {
    if (e->age == 16 || e->age == 24) {
        const int r = GetRandomUpTo(2);
        if (r == 1) e->facing = e->facing ? 0 : 1;
    }
}

void UsaMaybeWalk(EnemySlot* e) {
    if (e->age < 28) return;
    const int r = GetRandomUpTo(16);
    if (r != 1) return;
    const float speed = e->work0 != 0 ? kRunSpeed : kPatrolSpeed;
    e->state = ENEMY_STATE_MOVE;
    e->vx = e->facing ? -speed : speed;
    e->vy = 0.0f;
    e->age = 0;
    e->x += e->vx;
}

bool UsaTakeOtherFloor(EnemySlot* e, const UsaTarget& t) {
    if (t.dy > -300.0f && t.dy < -64.0f) {
        // Crouch for 16 frames, then leap (the air state counts it down).
        e->state = ENEMY_STATE_AIR;
        e->vx = 0.0f;
        e->vy = 0.0f;
        e->age = 0;
        e->work1 = 16;
        return true;
    }
    if (t.dy > 64.0f && t.dy < 300.0f) {
        // Drop through the floor: the next map collision lets it pass.
        e->state = ENEMY_STATE_AIR;
        e->vx = 0.0f;
        e->vy = 0.0f;
        e->age = 0;
        e->airborne = 1;
        e->passPlatforms = 1;
        e->y += 1.0f;
        return true;
    }
    return false;
}

void UsaWalkMeetsMap(EnemySlot* e) {
    CollideEnemyWithMap(e);
    if (e->work0 == 0) {
        if ((int)e->x == e->xHistory[0] && e->age > 0) {
            UsaTurn(e); // a wall, or the side of the arena
        } else if (!e->onGround) {
            // A ledge: no floor in the body-sized box 24 px ahead, 16 px down.
            if (QueryTilesInBox((int)e->x + 24 - 48 * e->facing, (int)e->y + 16, 20, 32, 0, 1) == 0)
                UsaTurn(e);
        }
    }
    if (e->airborne) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
    }
}

void UsaAir(EnemySlot* e) {
    // Mended: a crouch is only ever counted on the ground. A count left over
    // in the air (a crouch or a burst cut short by a hit, or a crouch begun
    // on the very edge of a floor) would hold off gravity for good and leave
    // the slot floating; in the air it is dropped, and the slot falls.
    if (e->airborne && e->work1 > 0) e->work1 = 0;
    // A leap's -10 is held until age 8 before gravity starts.
    if (e->work1 == 0 && (e->vy > -1.0f || e->age >= 8)) e->vy += 0.5f;
    e->image = ENEMY_IMAGE_AIR;
    if (e->vy > 8.0f) e->vy = 8.0f;
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (e->airborne) return;
    if (e->work1 > 0) {
        e->vx = (float)(e->vx * 0.9);
        e->work1--;
        if (e->work1 == 0) {
            e->vy = -10.0f;
            e->age = 0;
            e->airborne = 1;
            PlaySoundEffect(SE_JUMP2, 1);
        }
        return;
    }
    e->state = ENEMY_STATE_IDLE;
    e->age = 0;
}

void UsaInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], USA_ACTIONS);
}

void UsaInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], USA_FRAMES);
}

void UsaBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: UsaAppear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Run(e); break;
    case ENEMY_STATE_AIR: UsaAir(e); break;
    default: break;
    }
}

void UsaActionHandler(EnemySlot* e) {
    if (e->action == USA_ACTION_LUNGE) Lunge(e);
}

int UsaAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_IDLE: return (e->age / 6) % 6;
    case ENEMY_STATE_MOVE: return e->work0 == 1 ? (e->age / 3) % 6 : (e->age / 5) % 6;
    case ENEMY_STATE_AIR:
        if (!e->airborne) return 0; // crouching
        return e->vy > 1.0f ? 2 : 1;
    case 5: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return (e->age / 4) % 2;
    case ENEMY_STATE_DOWN:
        if (e->airborne) return (e->age / 4) % 2;
        return e->age / 4 < 1 ? e->age / 4 : 1;
    default: return 0;
    }
}
