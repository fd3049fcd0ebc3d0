// Enemy drawing: every slot in use, its dying blink, and per type the body
// cut from the type's bank with the frame its anim-frame query picks, the
// ring of a slot that cannot be hit and the poses of a downed enemy. The
// boss-area types have a recipe of their own (boss_draw.cpp).
#include "stage/enemy_draw.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"

namespace {

constexpr int kSheetHitWindowRing = 16;     // p_ef_16
constexpr int kSheetSpinFlicker = 11;       // e_ef_11
constexpr int kSheetFamiliarGlow = 34;      // e_ef_34
constexpr double kAngleStep = 0.0245436875; // radians per 1/256 of a turn

// Which facing draws a body mirrored.
enum MirrorRule { MIRROR_FACING_RIGHT, MIRROR_FACING_LEFT };

// The down draws by group of types.
enum DownGroup { DOWN_GROUP_A, DOWN_GROUP_B, DOWN_GROUP_C, DOWN_GROUP_D };

bool IsMirrored(const EnemySlot* e, MirrorRule rule) {
    return rule == MIRROR_FACING_RIGHT ? e->facing == 0 : e->facing == 1;
}

// Cell and frame record of an image of the slot's type; false when the
// image, frame or resource slot lies outside the banks (nothing is drawn then).
bool FindCell(const EnemySlot* e, int image, int frame, SpriteCell** cell, const FrameRecord** record) {
    const int bank = GetEnemyDrawBank(e->type);
    if (bank < 0 || image < 0 || image >= 32 || frame < 0 || frame >= 32) return false;
    *cell = &g_enemySprites[bank][image][frame];
    *record = &g_enemyFrames[bank][image][frame];
    return true;
}

// A cell centred on the slot's position, y shifted by lift.
void DrawCentred(const EnemySlot* e, int image, int frame, int lift, int shake, double steps, bool mirror) {
    SpriteCell* cell;
    const FrameRecord* record;
    if (!FindCell(e, image, frame, &cell, &record)) return;
    DrawSpriteRotatedCam((int)e->x, (int)e->y + lift + shake, 1.0, steps * kAngleStep, cell, 1,
                         mirror ? 1 : 0, 1);
}

// The standard body: the current image at the frame the type picks, its
// top-left corner from the cell's width and anchor.
void DrawBody(EnemySlot* e, int shake, MirrorRule rule) {
    const int frame = GetEnemyAnimFrame(e);
    SpriteCell* cell;
    const FrameRecord* record;
    if (!FindCell(e, e->image, frame, &cell, &record)) return;
    const int x0 = (int)e->x - record->cellWidth / 2;
    const int y0 = (int)e->y - record->anchorY + 24 + shake;
    if (IsMirrored(e, rule))
        DrawSpriteMirroredCam(x0, y0, cell, 1, 1);
    else
        DrawSpriteCam(x0, y0, cell, 1, 1, 0);
}

// A ring while the slot cannot be hit, and a blink with it; an armoured or
// hittable slot is drawn solid.
void DrawHitWindowRing(const EnemySlot* e, int shake) {
    const int w = e->hitWindow;
    if (w > 0) {
        SetBlendMode(BLEND_MODE_ADD, w < 25 ? w * 128 / 24 : 128);
        // A sheet that failed to load leaves the ring out, never the blink.
        if (SpriteCell* ring = PlayerEffectCell(kSheetHitWindowRing, 1))
            DrawSpriteRotatedCam((int)e->x, (int)e->y + shake, 0.8 - (24 - w) * 0.003,
                                 FloorMod(2 * w, 256) * kAngleStep, ring, 1, 0, 1);
        if (FloorMod(g_modeFrame, 4) == 0)
            SetBlendMode(BLEND_MODE_ALPHA, 192);
        else
            SetBlendMode(BLEND_MODE_NONE, 255);
    } else {
        SetBlendMode(BLEND_MODE_NONE, 255);
    }
}

// A downed enemy: held by a player, tumbling in the air, or lying on the
// ground (or frozen in hit-stop) in its current frame.
void DrawDowned(EnemySlot* e, int shake, DownGroup group) {
    const int turn = FloorMod(16 * e->age, 256);
    const bool left = e->facing == 1;
    const bool held = e->holdState != 0;
    const bool tumbling = e->airborne && e->hitStop == 0;
    switch (group) {
    case DOWN_GROUP_A:
        if (held)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, 0, shake, 0, !left);
        else if (tumbling)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, 0, shake, left ? turn : 256 - turn, !left);
        else
            DrawCentred(e, e->image, GetEnemyAnimFrame(e), 0, shake, 0, !left);
        break;
    case DOWN_GROUP_B:
        if (tumbling && !held) {
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, 0, shake, left ? turn : 256 - turn, left);
        } else {
            // The frame first: a type's frame query may switch the image it shows.
            const int frame = GetEnemyAnimFrame(e);
            DrawCentred(e, e->image, frame, -8, shake, 0, left);
        }
        break;
    case DOWN_GROUP_C:
        if (held)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, -8, shake, 0, !left);
        else if (tumbling)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, -8, shake, left ? 256 - turn : turn, !left);
        else
            DrawCentred(e, e->image, GetEnemyAnimFrame(e), -16, shake, 0, left);
        break;
    case DOWN_GROUP_D:
        if (held)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, -8, shake, 0, left);
        else if (tumbling)
            DrawCentred(e, ENEMY_IMAGE_POSE, 0, -8, shake, left ? 256 - turn : turn, left);
        else
            DrawCentred(e, e->image, GetEnemyAnimFrame(e), -8, shake, 0, left);
        break;
    }
}

// The common order of types 1-16 for a type with no pre-draw, no extra
// layers and the standard body.
void DrawPlainWalker(EnemySlot* e, int shake, MirrorRule rule, DownGroup group) {
    if (e->state == ENEMY_STATE_APPEAR && e->age <= 32) return; // the appear effects show instead
    if (e->state == ENEMY_STATE_DOWN) {
        DrawDowned(e, shake, group);
        return;
    }
    DrawHitWindowRing(e, shake);
    DrawBody(e, shake, rule);
}

// Kdc: a walker of group A whose rebound (action 3) shows the pose tumbling
// as a downed walker of its group does in the air.
void DrawKdc(EnemySlot* e, int shake) {
    if (e->state != ENEMY_STATE_ACTION || e->action != 3) {
        DrawPlainWalker(e, shake, MIRROR_FACING_RIGHT, DOWN_GROUP_A);
        return;
    }
    DrawHitWindowRing(e, shake);
    const int turn = FloorMod(16 * e->age, 256);
    const bool left = e->facing == 1;
    DrawCentred(e, ENEMY_IMAGE_POSE, 0, 0, shake, left ? turn : 256 - turn, !left);
}

// The flicker around a spinner while its spin marks it (its cell pick sets
// the mark at drawing time, so it shows from the frame after): a glow whose
// strength, size and turn jump about with the slot's age, height and the
// frame counter.
void DrawSpinFlicker(const EnemySlot* e, int shake) {
    if (e->knockback != KNOCKBACK_STUN_2) return;
    const int n = (int)((e->age + 17) * e->y + g_modeFrame);
    SetDrawFilterMode(SAMPLING_BILINEAR);
    SetBlendMode(BLEND_MODE_ADD, FloorMod(n, 129) * 96);
    if (SpriteCell* glow = EnemyEffectCell(kSheetSpinFlicker, 0))
        DrawSpriteRotatedCam((int)e->x, (int)e->y + 8 + shake, 0.4 + FloorMod(n, 41) * 0.01,
                             FloorMod(n, 257) * kAngleStep, glow, 1, 0, 1);
    SetDrawFilterMode(SAMPLING_NEAREST);
}

// The flyers Faa, Fab and Fac share one recipe: in their action 2 they thin
// out to a vertical line and come back (Fac's teleport; Faa and Fab would
// show the same if a script ever put them there): the current image's first
// cell stretched over a shrinking and then growing box, with left and right
// swapped facing left.
void DrawTeleporter(EnemySlot* e, int shake) {
    if (e->state == ENEMY_STATE_APPEAR && e->age <= 32) return;
    if (e->state == ENEMY_STATE_DOWN) {
        DrawDowned(e, shake, DOWN_GROUP_B);
        return;
    }
    DrawHitWindowRing(e, shake);
    if (e->state != ENEMY_STATE_ACTION || e->action != 2) {
        DrawBody(e, shake, MIRROR_FACING_LEFT);
        return;
    }
    const int age = e->age;
    SetBlendMode(BLEND_MODE_ALPHA, (int)(255 + 128 * g_negSinTable[FloorMod(age * 128 / 96, 256)] / 256));
    int halfWidth, halfHeight;
    if (age >= 34 && age <= 39) {
        halfWidth = (40 - age) * 40 / 6;
        halfHeight = 40 + (age - 34) * 64 / 6;
    } else if (age >= 44 && age <= 49) {
        halfWidth = (age - 44) * 40 / 6;
        halfHeight = 40 + (50 - age) * 64 / 6;
    } else {
        if (age < 40 || age > 43) DrawBody(e, shake, MIRROR_FACING_LEFT); // 40-43: gone
        return;
    }
    SpriteCell* cell;
    const FrameRecord* record;
    if (!FindCell(e, e->image, 0, &cell, &record)) return;
    const int cx = (int)e->x, cy = (int)e->y - 12 + shake;
    const int left = e->facing == 1 ? cx + halfWidth : cx - halfWidth;
    const int right = e->facing == 1 ? cx - halfWidth : cx + halfWidth;
    DrawSpriteStretchedCam(left, cy - halfHeight, right, cy + halfHeight, cell, 1, 1);
}

// Kde: two pulsing glows of e_ef_34 behind the ring and the body.
void DrawFamiliar(EnemySlot* e, int shake) {
    if (e->state == ENEMY_STATE_APPEAR && e->age <= 32) return;
    if (e->state == ENEMY_STATE_DOWN) {
        DrawDowned(e, shake, DOWN_GROUP_A);
        return;
    }
    SetBlendMode(BLEND_MODE_ADD, (int)(64 + 16 * g_negSinTable[FloorMod(3 * g_modeFrame, 256)] / 256));
    for (int cell = 4; cell <= 5; cell++)
        if (SpriteCell* glow = EnemyEffectCell(kSheetFamiliarGlow, cell))
            DrawSpriteRotatedCam((int)e->x, (int)e->y + shake, 1.2, 0.0, glow, 1, 0, 1);
    DrawHitWindowRing(e, shake);
    DrawBody(e, shake, MIRROR_FACING_RIGHT);
}

// Kdf: tumbling through a rebound (action 3) and turned by its spin while
// it rolls (action 2).
void DrawRoller(EnemySlot* e, int shake) {
    if (e->state == ENEMY_STATE_APPEAR && e->age <= 32) return;
    if (e->state == ENEMY_STATE_DOWN) {
        DrawDowned(e, shake, DOWN_GROUP_A);
        return;
    }
    DrawHitWindowRing(e, shake);
    const bool left = e->facing == 1;
    if (e->state == ENEMY_STATE_ACTION && e->action == 3) {
        const int turn = FloorMod(16 * e->age, 256);
        DrawCentred(e, ENEMY_IMAGE_POSE, 0, 0, shake, left ? turn : 256 - turn, !left);
    } else if (e->state == ENEMY_STATE_ACTION && e->action == 2) {
        const int frame = GetEnemyAnimFrame(e);
        DrawCentred(e, e->image, frame, 0, shake, 256 - e->angle, !left);
    } else {
        DrawBody(e, shake, MIRROR_FACING_RIGHT);
    }
}

void DrawEnemyOfType(EnemySlot* e, int shake) {
    if (e->type >= ENEMY_TYPE_HUL && e->type <= ENEMY_TYPE_LAST) {
        DrawBossAreaEnemy(e, shake);
        return;
    }
    switch (e->type) {
    case ENEMY_TYPE_KDA:
    case ENEMY_TYPE_KDI:
    case ENEMY_TYPE_KDH: DrawPlainWalker(e, shake, MIRROR_FACING_RIGHT, DOWN_GROUP_A); break;
    case ENEMY_TYPE_KDC: DrawKdc(e, shake); break;
    case ENEMY_TYPE_KDD: DrawPlainWalker(e, shake, MIRROR_FACING_RIGHT, DOWN_GROUP_A); break;
    case ENEMY_TYPE_USA:
    case ENEMY_TYPE_USB: DrawPlainWalker(e, shake, MIRROR_FACING_LEFT, DOWN_GROUP_C); break;
    case ENEMY_TYPE_KDB:
    case ENEMY_TYPE_KDG:
        if (e->state == ENEMY_STATE_APPEAR && e->age <= 32) break;
        DrawSpinFlicker(e, shake); // in every state, the down state too
        DrawPlainWalker(e, shake, MIRROR_FACING_RIGHT, DOWN_GROUP_A);
        break;
    case ENEMY_TYPE_FAD:
    case ENEMY_TYPE_FAF: DrawPlainWalker(e, shake, MIRROR_FACING_LEFT, DOWN_GROUP_D); break;
    case ENEMY_TYPE_FAA:
    case ENEMY_TYPE_FAB:
    case ENEMY_TYPE_FAC: DrawTeleporter(e, shake); break;
    case ENEMY_TYPE_KDE: DrawFamiliar(e, shake); break;
    case ENEMY_TYPE_KDF: DrawRoller(e, shake); break;
    default: break; // the other types draw with their families; outside 1-32 nothing
    }
}

} // namespace

void DrawEnemies() {
    const int shake = GetScreenShakeOffset();
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        EnemySlot* e = &g_enemySlots[i];
        if (e->state == ENEMY_STATE_FREE || e->hidden) continue;
        // A dying enemy blinks red.
        if (e->hp >= 1 || (e->age / 2) % 2 != 0)
            SetDrawTint(255, 255, 255);
        else
            SetDrawTint(255, 160, 160);
        if (e->floorHits >= 2) SetBlendMode(BLEND_MODE_NONE, 255);
        // The type's drawing may show another image; the slot keeps its own.
        const uint8_t image = e->image;
        DrawEnemyOfType(e, shake);
        e->image = image;
    }
}
