// Usb (type 8), the gunner of Usa's kind. It patrols and follows the active
// character between floors as Usa does, but once alert it keeps its
// distance: it runs away, and turns to fire a burst of fast shots when the
// character is far off on its level or when a side of the arena stops its
// retreat. The burst grows with the difficulty.
#include <cmath>

#include "enemy/enemy_types.h"
#include "enemy/usa_kind.h"
#include "platform/platform.h"
#include "player/table_builder.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow USB_ACTION_ROWS[] = {
    PlainImage(0, 6, 6, 1),                                  // stand
    PlainImage(1, 6, 6, 1),                                  // run
    PlainImage(2, 3, 3, 1),                                  // air
    PlainImage(3, 2, 2, 1),                                  // hurt
    PlainImage(4, 2, 2, 1),                                  // down
    PlainImage(5, 1, 1, 1),                                  // spare pose
    {6, 6, 6, 1, 24, 16, 0, 22, 20, 0, 0, 0, 1, 0, 0, 9.0f}, // action 0: burst; the shot
    PlainImage(7, 2, 2, 1),                                  // loaded, never played
};

// images, durations, cell and anchor, box. The burst never spawns through a
// spawn mark: its handler fires, and every frame carries the muzzle box.
constexpr FrameRow USB_FRAME_ROWS[] = {
    {"0, 1", "1 x6", "80 x 80, (40, 80)", "-"},
    {"2", "1 x3", "96 x 96, (48, 96)", "-"},
    {"3, 4", "1 x2", "80 x 80, (40, 80)", "-"},
    {"5", "1", "80 x 80, (40, 80)", "-"},
    {"6", "4, 4, 32, 2, 2, 56", "80 x 80, (40, 80)", "8, 4, 12 x 12"},
    {"7", "6, 32", "64 x 64, (32, 64)", "-"},
};

constexpr ActionTable USB_ACTIONS = ExpandActionRows(USB_ACTION_ROWS);
constexpr FrameTable USB_FRAMES = ExpandFrameRows(USB_FRAME_ROWS);

enum : uint8_t { USB_ACTION_BURST = 0 };
enum : uint8_t { BURST_FRAME_FIRE = 3 };

constexpr int kSheetShot = 94; // e_ef_16
constexpr float kRunSpeed = 4.5f;

bool IsHardOrAbove() {
    return g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA;
}

bool Within(const UsaTarget& t, float across, float upDown) {
    return std::fabs(t.dx) < across && std::fabs(t.dy) < upDown;
}

bool IsLost(const UsaTarget& t) {
    return std::fabs(t.dx) > 650.0f || std::fabs(t.dy) > 350.0f;
}

// Far enough away on its level to shoot at.
bool IsInRange(const UsaTarget& t) {
    return std::fabs(t.dx) > 350.0f && std::fabs(t.dy) < 128.0f;
}

// A sighting skips the rest of the idle spell's alert checks (they run only
// up to age 24), so a freshly alerted Usb soon runs.
void TurnAlert(EnemySlot* e) {
    e->work0 = 1;
    e->age = 24;
}

// Stopped at the side of the arena ahead of its retreat.
bool IsCornered(const EnemySlot* e) {
    return (e->facing == 1 && e->x > 770.0f) || (e->facing == 0 && e->x < 30.0f);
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
                if (UsaIsAhead(e, t) && Within(t, 300.0f, 160.0f)) {
                    TurnAlert(e);
                } else if (Within(t, 150.0f, 96.0f)) {
                    UsaFaceTarget(e, t);
                    TurnAlert(e);
                }
            } else if (UsaIsAhead(e, t) && Within(t, 200.0f, 128.0f)) {
                TurnAlert(e);
            }
        } else {
            if (e->age % 8 == 1) UsaReAim(e, t);
            if (IsHardOrAbove()) {
                if (IsInRange(t)) {
                    UsaFaceTarget(e, t);
                    StartEnemyAction(e, USB_ACTION_BURST);
                }
            } else if (UsaIsAhead(e, t) && IsInRange(t)) {
                StartEnemyAction(e, USB_ACTION_BURST);
            }
            // The rest of the alert checks run even after a burst started
            // above: a cornered slot starts it again (no change) and returns,
            // otherwise the draw is made.
            if (IsCornered(e)) {
                UsaReAim(e, t);
                StartEnemyAction(e, USB_ACTION_BURST);
                return;
            }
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

void StopFacingTarget(EnemySlot* e, const UsaTarget& t) {
    UsaStop(e);
    UsaReAim(e, t);
}

void Run(EnemySlot* e) {
    e->x += e->vx; // no vertical motion while running: a runner off a ledge takes to the air
    e->image = ENEMY_IMAGE_MOVE;
    const UsaTarget t = UsaLookAtTarget(e);
    if (e->work0 != 0 && e->age % 16 == 1) {
        // Alert, it runs away from the target.
        e->facing = t.dx > 0.0f ? 1 : 0;
        e->vx = e->facing ? -kRunSpeed : kRunSpeed;
    }
    if (e->age >= 5) {
        const int r = GetRandomUpTo(16);
        if (r == 1 && !UsaIsAhead(e, t) && std::fabs(t.dx) > 400.0f && std::fabs(t.dy) < 96.0f) {
            StopFacingTarget(e, t);
            return;
        }
    }
    if (e->work0 != 0) {
        // The side of the arena ahead of its retreat stops it.
        if ((e->facing == 0 && e->x > 770.0f) || (e->facing == 1 && e->x < 30.0f)) {
            StopFacingTarget(e, t);
            return;
        }
        bool floorChecked = false;
        if (!e->airborne && e->age >= 5) {
            const int r = GetRandomUpTo(16);
            if (r == 1) {
                floorChecked = true;
                if (!UsaIsAhead(e, t) && std::fabs(t.dx) < 64.0f && UsaTakeOtherFloor(e, t)) return;
            }
        }
        if (!floorChecked) {
            const int r = GetRandomUpTo(120);
            if (e->age >= 300 + r) {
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
        // A sighting stops the patrol; the step goes on to the map either way.
        if (IsHardOrAbove()) {
            if (UsaIsAhead(e, t) && Within(t, 290.0f, 160.0f)) {
                UsaStop(e);
            } else if (Within(t, 140.0f, 96.0f)) {
                UsaFaceTarget(e, t);
                UsaStop(e);
            }
        } else if (UsaIsAhead(e, t) && Within(t, 190.0f, 128.0f)) {
            UsaStop(e);
        }
    }
    UsaWalkMeetsMap(e);
}

// Every k-th count of the burst fires: 3, 4, 4, 5 or 7 shots in all.
int BurstPeriod() {
    switch (g_difficulty) {
    case 0: return 8;
    case 1:
    case 2: return 6;
    case 3: return 4;
    default: return 3;
    }
}

// The burst: the gun rises (4 + 4 ticks), aims (32) and fires from frame 3
// on. The first shot's set-up starts the count in work1; the count runs to
// age 15 of frame 5.
void Burst(EnemySlot* e) {
    if (e->frame == 0) e->work1 = 0;
    if (e->work1 > 0) {
        if (e->frame < BURST_FRAME_FIRE || e->age >= 16) {
            e->work1 = 0;
        } else {
            e->work1++;
            if (e->work1 % BurstPeriod() == 1) SpawnEnemyShot(e, 0);
        }
    }
    if (e->frame == BURST_FRAME_FIRE && e->age == 1) SpawnEnemyShot(e, 0);
    // Quirk: the action step moves the slot by its velocity again.
    e->x += e->vx;
    e->y += e->vy;
}

double ShotTurn(int angle) {
    return (256 - angle) * (2.0 * M_PI / 256.0);
}

} // namespace

void UsbInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], USB_ACTIONS);
}

void UsbInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], USB_FRAMES);
}

void UsbBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: UsaAppear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Run(e); break;
    case ENEMY_STATE_AIR: UsaAir(e); break;
    default: break;
    }
}

void UsbActionHandler(EnemySlot* e) {
    if (e->action == USB_ACTION_BURST) Burst(e);
}

// Usa's cells, but while it aims (frames 1 and 2) the gun flickers.
int UsbAnimFrame(EnemySlot* e) {
    if (e->state != ENEMY_STATE_ACTION) return UsaAnimFrame(e);
    if (e->frame == 1 || e->frame == 2) return (g_modeFrame / 6) % 2 + 1;
    return e->frame;
}

// A shot with its trail of eight fading copies, all turned by the shot's
// current angle.
void UsbDrawShots(AttackObject* obj) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    SpriteCell* cell = &g_spriteSheets[kSheetShot][0];
    const double turn = ShotTurn(obj->angle);
    for (int i = 0; i < 8 && obj->age >= i + 1; i++) {
        SetBlendMode(BLEND_MODE_ADD, 64 - 8 * i);
        DrawSpriteRotatedCam(obj->xHistory[i], obj->yHistory[i] + s, 1.0, turn, cell, 1, 0, 1);
    }
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawSpriteRotatedCam((int)obj->x, (int)obj->y + s, 1.0, turn, cell, 1, 0, 1);
}
