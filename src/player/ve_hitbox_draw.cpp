// Drawing of character Ve's attack objects: blue afterimage trails behind her
// shots, the grab arc, the bomb, the snare, the mine and its blast, the
// special's seeker and the finale's columns of light.
#include <algorithm>

#include "platform/platform.h"
#include "player/characters.h"
#include "player/hitbox_common.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"

using namespace hitbox;

namespace {

// "p_ef_%02d" sheets open the sheet table.
SpriteCell* EffectCell(int sheet, int cell) {
    return &g_spriteSheets[sheet][cell & (SHEET_CELLS - 1)];
}

// How a sprite of hers is turned: by (256 - angle) facing right and
// (128 - angle) facing left, mirrored facing left; some are drawn upright,
// the snare by (128 - angle) whichever way it faces.
enum Turn { TURN_FACING, TURN_NONE, TURN_HALF };

struct Look {
    int sheet, cell;
    int yOffset;
    Turn turn;
    float shift; // px along the angle, against it facing left
};

double RotationOf(const AttackObject* obj, int angle, Turn turn) {
    switch (turn) {
    case TURN_NONE: return 0.0;
    case TURN_HALF: return (128 - angle) * kAngleStep;
    default: return ((obj->facing ? 128 : 256) - angle) * kAngleStep;
    }
}

void DrawAt(const AttackObject* obj, const Look& look, int x, int y, int angle, int sy) {
    const float along = obj->facing ? -look.shift : look.shift;
    const int px = x + (int)AlongX(along, angle);
    const int py = y + (int)AlongY(along, angle) + look.yOffset + sy;
    DrawSpriteRotatedCam(px, py, 1.0, RotationOf(obj, angle, look.turn), EffectCell(look.sheet, look.cell), 1,
                         obj->facing, 1);
}

// Up to eight blue afterimages along the trail, fading with their age, then
// the object itself, opaque.
void DrawTrail(const AttackObject* obj, const Look& look, int sy) {
    SetDrawTint(0, 0, 255);
    for (int k = 1; k <= 8 && obj->age >= k; k++) {
        SetBlendMode(BLEND_MODE_ALPHA, 128 - 16 * (k - 1));
        DrawAt(obj, look, obj->xHistory[k - 1], obj->yHistory[k - 1], obj->angleHistory[k - 1], sy);
    }
    SetDrawTint(255, 255, 255);
}

void DrawHead(const AttackObject* obj, const Look& look, int sy) {
    SetBlendMode(BLEND_MODE_NONE, 0);
    DrawAt(obj, look, (int)obj->x, (int)obj->y, obj->angle, sy);
}

void DrawTrailAndHead(const AttackObject* obj, const Look& look, int sy) {
    DrawTrail(obj, look, sy);
    DrawHead(obj, look, sy);
}

void DrawShot(const AttackObject* obj, int sy) {
    DrawTrailAndHead(obj, {19, std::min(obj->age, 3), 0, TURN_FACING, 0.0f}, sy);
    if (obj->state != ATTACK_STATE_ACTIVE) return;
    SetBlendMode(BLEND_MODE_ADD, 224);
    DrawSpriteRotatedCam((int)obj->x, (int)obj->y + sy, 1.0, (256 - obj->angle) * kAngleStep,
                         EffectCell(20, 0), 1, 0, 1);
}

void DrawGrabArc(const AttackObject* obj, int sy) {
    const PlayerState* owner = GetHitboxOwner(obj);
    const int dir = owner != nullptr ? 1 - 2 * owner->facing : 1 - 2 * obj->facing;
    const int x = (int)obj->x, y = (int)obj->y;
    if (obj->state == 2 && obj->age >= 20) {
        // The hand slides in from 136 px to 40 px.
        const int reach = (8 - std::min(obj->age - 20, 8)) * 96 / 8 + 40;
        SetBlendMode(BLEND_MODE_NONE, 0);
        DrawSpriteRotatedCam(x + dir * reach, y - 4 + sy, 1.0, 0.0, EffectCell(19, 3), 1, obj->facing ? 0 : 1,
                             1);
        if (obj->age >= 28)
            DrawSpriteCam(x - 48, y - 70 + sy, EffectCell(24, std::min((obj->age - 28) / 2, 2)), 1, 1, 0);
    } else {
        DrawTrailAndHead(obj, {23, 0, -12, TURN_FACING, 0.0f}, sy);
    }
    // The orb sits 24 px back along the arc's angle.
    SetBlendMode(BLEND_MODE_NONE, 0);
    DrawSpriteRotatedCam(x - (int)AlongX(24.0f, obj->angle), y - (int)AlongY(24.0f, obj->angle) + sy, 1.0,
                         RotationOf(obj, obj->angle, TURN_FACING), EffectCell(22, 0), 1, obj->facing, 1);
}

void DrawBomb(const AttackObject* obj, int sy) {
    const int cell = obj->age < 6 ? obj->age / 2 : 3 + (obj->age / 3) % 2;
    DrawTrailAndHead(obj, {21, cell, -8, TURN_FACING, 0.0f}, sy);
}

void DrawMine(const AttackObject* obj, int sy) {
    const int x = (int)obj->x, y = (int)obj->y;
    if (obj->state != ATTACK_STATE_ACTIVE) {
        if (obj->state == 2) DrawTrail(obj, {22, 0, 0, TURN_NONE, 0.0f}, sy);
        SetBlendMode(BLEND_MODE_NONE, 0);
        if (obj->vx != 0.0f) {
            DrawSpriteRotatedCam(x, y + sy, 1.0, 0.0, EffectCell(32, 0), 1, obj->facing, 1);
        } else {
            // Lying in wait it bobs 3 px on a 48-frame wave.
            const int bob = (int)(3 * g_negSinTable[Wrap(obj->age * 256 / 48)] / 256);
            DrawSpriteRotatedCam(x, y + bob + sy, 1.0, 0.0, EffectCell(33, (obj->age / 8) % 6), 1,
                                 obj->facing, 1);
        }
        return;
    }
    // The blast; set off by attack it flashes red.
    if (obj->param0 == 1 && (obj->age / 2) % 2 == 0) SetDrawTint(255, 128, 128);
    SetBlendMode(BLEND_MODE_NONE, 0);
    DrawSpriteRotatedCam(x, y - 4 + sy, 1.0, 0.0, EffectCell(34, 3 - (obj->age / 3) % 4), 1, obj->facing, 1);
    const int t = obj->age % 12;
    SpriteCell* fire = EffectCell(30, (obj->age / 2) % 6);
    SetBlendMode(BLEND_MODE_ADD, 224);
    DrawSpriteRotatedCam(x, y + sy, 0.5, 0.0, fire, 1, obj->facing, 1);
    SetBlendMode(BLEND_MODE_ADD, 108 - 9 * t);
    DrawSpriteRotatedCam(x, y + sy, 0.5 + 0.02 * t, 0.0, fire, 1, obj->facing, 1);
    SetDrawTint(255, 255, 255);
}

void DrawSeeker(const AttackObject* obj, int sy) {
    const int x = (int)obj->x, y = (int)obj->y;
    switch (obj->state) {
    case ATTACK_STATE_ACTIVE: DrawTrailAndHead(obj, {71, 0, 0, TURN_NONE, 0.0f}, sy); break;
    case 4: DrawTrailAndHead(obj, {22, 0, 0, TURN_NONE, 0.0f}, sy); break;
    case 2:
        SetBlendMode(BLEND_MODE_NONE, 0);
        if (obj->age <= 35) {
            DrawSpriteRotatedCam(x + 32 * obj->facing - 16, y + sy, 1.0, 0.0, EffectCell(22, 0), 1,
                                 obj->facing, 1);
        } else if (obj->age <= 107) {
            // She descends onto the seeker from far above.
            DrawSpriteRotatedCam(x, y + 16 * obj->age - 1752 + sy, 1.0, 0.0, EffectCell(71, 4), 1,
                                 obj->facing, 1);
        } else {
            const int cell = 4 + ((obj->age - 108) / 2) % 4;
            DrawSpriteRotatedCam(x, y - 24 + sy, 1.0, 0.0, EffectCell(71, cell), 1, obj->facing, 1);
        }
        break;
    default: break;
    }
}

// Columns of light over the finale: four bars widening and two narrowing,
// all fading over 24 frames.
void DrawFinaleColumns(const AttackObject* obj, int sy) {
    const int t = std::clamp(obj->age, 0, 24);
    const int fade = 255 * (24 - t) / 24;
    const float cx = obj->x, cy = obj->y + sy;
    SetBlendMode(BLEND_MODE_ADD, fade);
    for (int k = 0; k < 4; k++) {
        const float w = (float)(16 + 16 * k + (4 + 2 * k) * t);
        DrawSpriteRotatedRect(cx, cy, 1200.0f, w, 64, EffectCell(70, 0), 1);
    }
    SetBlendMode(BLEND_MODE_ADD, fade / 2);
    for (int k = 0; k < 2; k++) {
        const float w = (float)std::max(0, 96 + 32 * k - 4 * t);
        DrawSpriteRotatedRect(cx, cy, 1200.0f, w, 64, EffectCell(69, 0), 1);
    }
}

} // namespace

void VeDrawHitbox(AttackObject* obj) {
    const int sy = GetScreenShakeOffset();
    SetDrawFilterMode(g_zoom <= 1.0 ? SAMPLING_BILINEAR : SAMPLING_NEAREST);
    switch (MoveOf(obj)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 20: DrawShot(obj, sy); break;
    case VE_MOVE_GRAB_ARC: DrawGrabArc(obj, sy); break;
    case VE_MOVE_BOMB: DrawBomb(obj, sy); break;
    case VE_MOVE_SNARE:
    case VE_MOVE_SNARE_FINISH: DrawTrailAndHead(obj, {22, 0, 0, TURN_HALF, 16.0f}, sy); break;
    case VE_MOVE_MINE: DrawMine(obj, sy); break;
    case VE_MOVE_SCREEN_SPECIAL: DrawSeeker(obj, sy); break;
    case VE_MOVE_SPECIAL_FINALE: DrawFinaleColumns(obj, sy); break;
    default: break;
    }
    SetDrawTint(255, 255, 255);
}
