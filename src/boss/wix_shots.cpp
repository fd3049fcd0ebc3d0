// Wix's shots: the light pillars (a harmless warning that falls to the
// ground, a hurting column, a fade), the beams and closing fan of its spray,
// the homing rings, and the bombs and swaying twin beams of its barrage.
// A shot's kind is the image Wix showed when it fired; its hit values and
// launch come from that image's row.
#include <cmath>

#include "boss/wix.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// Per-kind stages of a pillar that do not hit.
enum : uint8_t { SHOT_WARNING = 2, SHOT_FADING = 3 };
// A pillar lives 32 frames as a warning, 48 as a hurting column and 16 fading, 96 in all. Each
// stage restarts age at 0, so each stage ends on its own age count.
enum { PILLAR_WARNING_FRAMES = 32, PILLAR_ACTIVE_FRAMES = 48, PILLAR_FADE_FRAMES = 16 };
enum { SPARK_KIND = EFFECT_SHOT_SPARK, BLAST_KIND = EFFECT_SHOT_BURST };
enum { HUL_SLOT = 1 };

// A 256-step turn: 2π / 256 ≈ 0.0245437 radians per step.
constexpr double kTurnStep = 0.0245436875; // radians per 1/256 of a turn

bool IsPillar(int kind) {
    return kind == WIX_SHOT_PILLAR || kind == WIX_SHOT_SWOOP_PILLAR || kind == WIX_SHOT_COUNTER_PILLAR;
}
bool IsBeam(int kind) {
    return kind == WIX_SHOT_BEAM || kind == WIX_SHOT_FAN || kind == WIX_SHOT_TWIN_BEAM;
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Move(AttackObject* o) {
    o->x += o->vx;
    o->y += o->vy;
}

void EndWithBlast(AttackObject* o) {
    SpawnEffect(o->x, o->y, BLAST_KIND, 16, 0, 0);
    o->state = ATTACK_STATE_FREE;
}

// A cell of a sprite sheet; the cell number is taken modulo the sheet.
SpriteCell* Cell(int sheet, int cell) {
    // The double modulo keeps negative cell numbers in range, so cell -1 becomes SHEET_CELLS - 1.
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// Floored modulo: -1 gives 3, not -1.
int FloorMod4(int v) {
    return ((v % 4) + 4) % 4;
}

// ---------------------------------------------------------------- motion

// The warning falls to the ground (12 px a frame, landing on slopes and
// floors); after 32 frames the pillar lights up where it stands.
void FallPillar(AttackObject* o) {
    // The fall is a fixed 12 px a frame. vy is set to 12 only so that the slope check sees
    // downward motion. Landing on a slope clears vy and flagA and sets flagB.
    o->x += o->vx;
    o->y += 12;
    o->vy = 12;
    const int slope = CollideWithSlopes((int)o->x, &o->y, (int)o->vx, (int)o->vy, 24, 28, 1, o->flagA);
    if (slope > 0 && o->vy > 0) {
        o->flagB = 1;
        o->vy = 0;
        o->flagA = 0;
    } else if (o->flagA) {
        o->flagB = 0;
    }
    // Ground collision is checked from the previous position in xHistory[0] and yHistory[0], so a
    // 12 px step cannot pass through a thin floor.
    if (CollideWithGround(&o->x, &o->y, o->xHistory[0], o->yHistory[0], 28, 28, 0, 1, o->flagA) > 0)
        o->vy = 0;
    // With no slope under it and no tile just below its box, flagA is set again and the warning
    // keeps falling.
    if (o->flagB == 0 && QueryTilesInBox((int)o->x, (int)o->y + 1, 28, 28, 0, 1) == TILE_QUERY_NONE)
        o->flagA = 1;
    // At exactly age 32 the warning becomes the hurting column where it stands. It also shakes the
    // screen for 24 frames and flashes 4 of 8.
    if (o->age == PILLAR_WARNING_FRAMES) {
        o->state = ATTACK_STATE_ACTIVE;
        o->age = 0;
        g_shakeTimer = 24;
        Flash(4, 8);
        PlaySoundEffect(SE_SHOT03, SOUND_PLAY_BACKGROUND);
    }
}

// The counter-blast's pillar throws a downed Hul back into play.
void LiftDownedHul() {
    // Only Hul in slot 1, and only while it is down, is lifted. The counter pillar calls this
    // every active frame, and once Hul has left the down state the later calls do nothing.
    EnemySlot& hul = g_enemySlots[HUL_SLOT];
    if (hul.state != ENEMY_STATE_DOWN) return;
    StartEnemyAction(&hul, 2);
    hul.knockback = 2;
    hul.vy = -0.8f;
    // Facing 0 moves Hul 12 px left and gives vx -0.3; facing 1 moves it 12 px right and gives vx
    // +0.3.
    hul.x -= 12 - 24 * hul.facing;
    hul.y -= 10;
    hul.vx = (float)(-0.3 * (1 - 2 * hul.facing));
}

void MovePillar(AttackObject* o) {
    switch (o->state) {
    case SHOT_WARNING: FallPillar(o); return;
    case ATTACK_STATE_ACTIVE:
        // Sparks rise 20 px below the pillar's base on three frames of every four.
        if (o->age % 4 != 0) SpawnEffect(o->x, o->y + 20, SPARK_KIND, 8, 0, 0);
        if (o->age == PILLAR_ACTIVE_FRAMES) {
            o->state = SHOT_FADING;
            o->age = 0;
        }
        if (o->ownerAction == WIX_SHOT_COUNTER_PILLAR) LiftDownedHul();
        break;
    case SHOT_FADING:
        if (o->age == PILLAR_FADE_FRAMES) o->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
    // The warning stage returns early because FallPillar moves it. The column and the fade drift
    // by their velocity.
    Move(o);
}

// A bomb rises and slows near the top of the screen, then drops and bursts
// on the ground, or after 120 frames wherever it is.
void MoveBomb(AttackObject* o) {
    // While rising above y 60, both speeds shrink by 0.8 a frame and snap to 0 below 0.1. For
    // example, vy -2 reaches 0 after 14 frames (2 × 0.8^14 ≈ 0.088). From the next frame on, the
    // falling branch runs.
    if (o->vy < 0.0f) {
        if (o->y < 60.0f) {
            o->vx = (float)(o->vx * 0.8);
            o->vy = (float)(o->vy * 0.8);
            if (std::fabs(o->vx) < 0.1) o->vx = 0.0f;
            if (std::fabs(o->vy) < 0.1) o->vy = 0.0f;
        }
        if (o->age == 120) EndWithBlast(o);
        Move(o);
        return;
    }
    // Falling gains 0.5 a frame up to 12. The angle is pinned to 192 so the sprite keeps one
    // heading while it drops.
    o->vy += 0.5f;
    if (o->vy > 12.0f) o->vy = 12.0f;
    o->angle = 192;
    Move(o);
    const bool slope = CollideWithSlopes((int)o->x, &o->y, (int)o->vx, (int)o->vy, 12, 16, 1, o->flagA) > 0;
    // The bomb bursts on landing on a slope or a solid tile; the 120-frame limit is checked only
    // when neither happened.
    if (slope || QueryTilesInBox((int)o->x, (int)o->y + 1, 16, 16, 0, 1) == TILE_QUERY_SOLID)
        EndWithBlast(o);
    else if (o->age == 120)
        EndWithBlast(o);
}

// ---------------------------------------------------------------- drawing

void DrawPillar(const AttackObject* o, int s) {
    // s is the screen-shake offset, added to every y drawn.
    const int a = o->age;
    const int x = (int)o->x, y = (int)o->y;
    switch (o->state) {
    case SHOT_WARNING: {
        const ScreenColor colour = MakeScreenColor(255, 224, 0);
        // Three additive columns narrow as the warning ages. For example, at age 8, left = 24
        // gives half-widths 48, 60 and 72 and alphas 32, 8 and 8; all three vanish at age 32. They
        // always span y s to 600 + s, the full screen height, whatever the pillar's y.
        const int left = 32 - a;
        const int halfWidths[3] = {2 * left, left * 80 / 32, 3 * left};
        const int alphas[3] = {4 * a, a, a};
        for (int k = 0; k < 3; k++) {
            SetBlendMode(BLEND_MODE_ADD, alphas[k]);
            DrawBoxCam(x - halfWidths[k], s, x + halfWidths[k], 600 + s, colour, 1, 1);
        }
        break;
    }
    case ATTACK_STATE_ACTIVE: {
        // For its first 8 frames the column opens with a wide flash. Its half-width is a × 180 / 8
        // (90 at age 4) and its alpha is (8 - a) × 16, falling from 128.
        if (a < 8) {
            SetBlendMode(BLEND_MODE_ADD, (8 - a) * 16);
            const int w = a * 180 / 8;
            DrawSpriteStretchedCam(x - w, y - 620 + s, x + w, y + 20 + s, Cell(84, 0), 1, 1);
        }
        SetBlendMode(BLEND_MODE_ADD, 224);
        // step runs 0 to 9, changing every 2 frames. Adding 3 × selfIndex shifts each pillar's
        // cell so neighbours don't animate in step. The flag after the cell is 1 for steps 5 to 9.
        const int step = (a / 2) % 10;
        DrawSpriteRotatedCam(x, y - 300 + s, 2.0, 0.0, Cell(82, (step + 3 * o->selfIndex) % 5), 1,
                             step >= 5 ? 1 : 0, 1);
        break;
    }
    case SHOT_FADING: {
        // The fade narrows from half-width 64 to 4, and its alpha drops from 224 to 14 at age 15.
        SetBlendMode(BLEND_MODE_ADD, (16 - a) * 224 / 16);
        const int w = (16 - a) * 4;
        DrawSpriteStretchedCam(x - w, y - 620 + s, x + w, y + 20 + s,
                               Cell(82, (a / 2 + 3 * o->selfIndex) % 5), 1, 1);
        break;
    }
    default: break;
    }
}

// A beam: a 1024-long band turned by the shot's angle, centred 480 px from
// where it leaves.
void DrawBand(float fromX, float fromY, int angle, float thickness, SpriteCell* cell) {
    // The tables are read at angle & 255 and scaled by 256. A 1024-long band centred 480 px out
    // starts 32 px behind its origin.
    const float cx = fromX + 480 * g_cosTable[angle & 255] / 256;
    const float cy = fromY + 480 * g_negSinTable[angle & 255] / 256;
    DrawSpriteRotatedRect(cx, cy, 1024, thickness, angle, cell, 1);
}

// Flicker in two steps, fading over the beam's life.
int BeamAlpha(int a, int life, int strong, int weak) {
    // The strong part is on for two frames and off for two. For example, with life 16, strong 128
    // and weak 64: age 2 gives 192 × 14 / 16 = 168, and age 4 gives 64 × 12 / 16 = 48.
    return (strong * ((a / 2) % 2) + weak) * (life - a) / life;
}

void DrawSprayBeam(const AttackObject* o, const EnemySlot* boss, int s) {
    const int a = o->age;
    // The width grows 24 a frame to 72 at age 3, jumps to 96 at age 4, then narrows by 8 a frame
    // to 8 at age 15.
    const int w = a < 4 ? 24 * a : 8 * (16 - a);
    const float fromX = boss->x, fromY = boss->y - 8 + s;
    // param0 holds Wix's age at firing. Its value mod 4 picks cell 0 or 1 and doubles the beam for
    // two of every four firing ages.
    const bool doubled = FloorMod4(o->param0) >= 2;
    SetBlendMode(BLEND_MODE_ADD, BeamAlpha(a, 16, 128, 64));
    DrawBand(fromX, fromY, o->angle, (float)w, Cell(88, FloorMod4(o->param0) / 2));
    if (!doubled) return;
    SetBlendMode(BLEND_MODE_ADD, BeamAlpha(a, 16, 32, 16));
    DrawBand(fromX, fromY, o->angle, (float)(w * 1.5), Cell(88, FloorMod4(o->param0) / 2));
    SetBlendMode(BLEND_MODE_ADD, (16 - a) * 8);
    // The flash sits 24 px ahead of Wix (right when facing 0) and grows by 0.05 scale a frame.
    // WixMoveShot re-rolls param1 every even age, so its cell flickers.
    DrawSpriteRotatedCam((int)(boss->x + 24 - 48 * boss->facing), (int)(boss->y + 16) + s, 1 + 0.05 * a,
                         (256 - o->angle) * kTurnStep, Cell(15, o->param1), 1, 0, 1);
}

void DrawFanBeam(const AttackObject* o, const EnemySlot* boss, int s) {
    const int a = o->age;
    // The width rises 4 a frame to 28 at age 7, then starts at 32 and narrows by 2 a frame to 2 at
    // age 23.
    const int w = a < 8 ? 4 * a : 2 * (24 - a);
    const float fromX = boss->x + 24 - 48 * boss->facing, fromY = boss->y + 24 - 8 + s;
    SetBlendMode(BLEND_MODE_ADD, BeamAlpha(a, 24, 128, 64));
    DrawBand(fromX, fromY, o->angle, (float)w, Cell(88, 2));
    if (FloorMod4(o->param0) < 2) return;
    SetBlendMode(BLEND_MODE_ADD, BeamAlpha(a, 24, 32, 16));
    DrawBand(fromX, fromY - 8, o->angle, (float)(w * 1.5), Cell(88, 2));
}

void DrawTwinBeam(const AttackObject* o, const EnemySlot* boss, int s) {
    const int a = o->age;
    // Each pair (param1 / 2) is 85 steps, about a third of a turn, apart in the sway. The +64 puts
    // the width's sway a quarter turn ahead of the angle's sway in WixInitShot.
    const int k = ((o->param1 / 2) * 85 + g_bossPhase.tick / 2 + 64) & 255;
    const float sway = 8 * g_negSinTable[k] / 256 + 24;
    // sway ranges over 16 to 32. The width ramps up to sway at age 8, then shrinks over 16 frames.
    // The origin is 72 px above Wix.
    const int w = a < 8 ? (int)(sway * a * 0.125) : (int)(sway * (24 - a) * 0.0625);
    const float fromX = boss->x, fromY = boss->y - 64 - 8 + s;
    SetBlendMode(BLEND_MODE_ADD, BeamAlpha(a, 24, 128, 64));
    DrawBand(fromX, fromY, o->angle, (float)w, Cell(88, 2));
    // The doubled band keeps the blend of the first.
    if (FloorMod4(o->param0) >= 2) DrawBand(fromX, fromY, o->angle, (float)(w * 1.5), Cell(88, 2));
}

void DrawRing(const AttackObject* o, int s) {
    const int a = o->age;
    const int x = (int)o->x, y = (int)o->y + s;
    SetBlendMode(BLEND_MODE_ADD, 224);
    // The inner ring turns back 16 steps a frame and pulses between scale 0.5 and 0.52. The outer
    // ring turns 43 steps a frame, with scale from 0.5 to 0.58.
    DrawSpriteRotatedCam(x, y, 0.5 + 0.02 * ((a / 2) % 2), (255 - (16 * a) % 256) * kTurnStep, Cell(91, 0), 1,
                         0, 1);
    DrawSpriteRotatedCam(x, y, 0.5 + 0.03 * ((a / 4) % 2) + 0.05 * ((a / 2) % 2),
                         ((43 * a) % 256) * kTurnStep, Cell(90, 0), 1, 0, 1);
}

// The bomb, and every shot of a kind Wix never fires.
void DrawBomb(AttackObject* o, const EnemySlot* boss, int s) {
    const int a = o->age;
    SetBlendMode(BLEND_MODE_ALPHA, 224);
    DrawSpriteRotatedCam((int)o->x, (int)o->y + s, 1.0, (256 - o->angle) * kTurnStep, Cell(92, 0), 1, 0, 1);
    // Only a shot whose slot index is 2 mod 3 draws the flash, and only until age 16. Its alpha is
    // (16 - a) × 96 / 16, from 96 down to 0.
    if (a > 16 || o->selfIndex % 3 != 2) return;
    // The muzzle flash picks its picture as it is drawn, so a run draws it
    // on every frame it shows.
    if (a % 4 == 0) o->param1 = (int16_t)GetRandomUpTo(3);
    SetBlendMode(BLEND_MODE_ADD, (16 - a) * 96 / 16);
    DrawSpriteRotatedCam((int)boss->x, (int)(boss->y - 72) + s, 1 + 0.05 * a, (256 - o->angle) * kTurnStep,
                         Cell(15, o->param1), 1, 0, 1);
}

} // namespace

void WixInitShot(AttackObject* o, int param) {
    const EnemySlot* boss = GetShotOwnerSlot(o);
    const int kind = o->ownerAction;
    switch (kind) {
    case WIX_SHOT_PILLAR:
    case WIX_SHOT_SWOOP_PILLAR:
    case WIX_SHOT_COUNTER_PILLAR:
        // A pillar starts as a falling warning at y 264 with flagA set. persistsOnHit keeps it
        // alive after hitting.
        o->flagA = 1;
        o->state = SHOT_WARNING;
        o->persistsOnHit = 1;
        o->y = 264;
        break;
    case WIX_SHOT_BEAM:
        o->persistsOnHit = 1;
        // FloorMod4 of this stored age later picks the beam's cell and whether it is doubled.
        o->param0 = (int16_t)boss->age;
        break;
    case WIX_SHOT_FAN: {
        o->persistsOnHit = 1;
        o->param0 = (int16_t)boss->age;
        o->param1 = (int16_t)param;
        // Three pairs open round the launch angle and close with the phase
        // clock (at the higher difficulties far enough to cross over).
        const int side = 1 - 2 * (param % 2);
        // Even params open to one side and odd params to the other, 60, 52, then 44 steps out. For
        // example, param 3 gives side -1 and offset 52.
        int angle = o->angle + side * (60 - 8 * (param / 2));
        const int t = g_bossPhase.tick;
        const bool hard = g_difficulty >= 3;
        int close = 0;
        // For example, at tick 335 the pairs close by 15 steps, or 30 at difficulty 3 and up. From
        // tick 380 they close by 30 or 60. At 60, the offsets of 52 and 44 cross the launch angle
        // by 8 and 16.
        if (t > 290 && t < 380)
            close = hard ? (t - 290) * 2 / 3 : (t - 290) / 3;
        else if (t >= 380)
            close = hard ? 60 : 30;
        angle -= side * close;
        o->angle = (uint8_t)(angle & 255);
        AimShotVelocity(o);
        break;
    }
    case WIX_SHOT_RING:
        // Each ring is 12 steps further round, starting 80 steps past the aim. It is pushed out by
        // four frames of its velocity so it starts clear of Wix.
        o->angle = (uint8_t)((o->angle + 12 * param + 80) & 255);
        AimShotVelocity(o);
        o->x += 4 * o->vx;
        o->y += 4 * o->vy;
        break;
    case WIX_SHOT_BOMB: {
        const int r = GetRandomUpTo(20);
        // The aim is replaced, not offset: 22 + 21 steps per param plus a random term. For
        // example, param 2 gives 64 + r.
        o->angle = (uint8_t)((r + 21 * param + 22) & 255);
        AimShotVelocity(o);
        break;
    }
    case WIX_SHOT_TWIN_BEAM: {
        o->persistsOnHit = 1;
        o->param0 = (int16_t)boss->age;
        o->param1 = (int16_t)param;
        // Even params go 68 steps to one side and odd params 68 to the other. The sway then adds
        // up to ±16 steps, with pairs a third of a turn apart.
        int angle = o->angle + (param % 2 == 0 ? 68 : -68);
        const int k = (g_bossPhase.tick / 2 + 85 * (param / 2)) & 255;
        angle -= (int)(-16 * g_negSinTable[k] / 256); // the sway
        o->angle = (uint8_t)(angle & 255);
        AimShotVelocity(o);
        break;
    }
    default: break; // kinds never fired: they only fly
    }
    // A twin-beam volley plays its sound only for param 0. Kinds that are never fired play
    // nothing.
    if (IsPillar(kind))
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
    else if (kind == WIX_SHOT_BEAM)
        PlaySoundEffect(SE_ACT03, SOUND_PLAY_BACKGROUND);
    else if (kind == WIX_SHOT_RING || kind == WIX_SHOT_BOMB || (kind == WIX_SHOT_TWIN_BEAM && o->param1 == 0))
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
}

void WixMoveShot(AttackObject* o) {
    const int kind = o->ownerAction;
    if (IsPillar(kind)) {
        MovePillar(o);
        return;
    }
    switch (kind) {
    case WIX_SHOT_BEAM:
        // param1 is the muzzle flash's cell in DrawSprayBeam.
        if (o->age % 2 == 0) o->param1 = (int16_t)GetRandomUpTo(3);
        // These lifetimes, 16 for beams and 24 for fans and twin beams, match the life each draw
        // passes to BeamAlpha.
        if (o->age == 16) o->state = ATTACK_STATE_FREE;
        break;
    case WIX_SHOT_FAN:
    case WIX_SHOT_TWIN_BEAM:
        if (o->age == 24) o->state = ATTACK_STATE_FREE;
        break;
    case WIX_SHOT_RING:
        // A ring slows by 5% a frame for 60 frames, to about 0.046 of its launch speed (0.95^60).
        // It then steers toward its target until it is freed at age 300.
        if (o->age < 60) {
            o->vx = (float)(o->vx * 0.95);
            o->vy = (float)(o->vy * 0.95);
        } else {
            SteerShotToTarget(o, 60, 108, 24, 1);
        }
        if (o->age == 300) o->state = ATTACK_STATE_FREE;
        break;
    // MoveBomb moves the bomb itself, so the shared Move below is skipped.
    case WIX_SHOT_BOMB: MoveBomb(o); return;
    default: break;
    }
    Move(o);
}

void WixShotHitsPlayer(AttackObject* o, PlayerState* player) {
    const int kind = o->ownerAction;
    // floored covers every player state from PLAYER_STATE_DOWN up.
    const bool floored = player->state >= PLAYER_STATE_DOWN;
    if (IsPillar(kind)) {
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        g_shakeTimer = 28;
        Flash(12, 16);
    } else if (IsBeam(kind)) {
        SpawnHitEffect(player, 2, 0);
        // A beam hit clears its owner's hitStop.
        GetShotOwnerSlot(o)->hitStop = 0;
        if (g_modeFrame % 4 == 0 || g_modeFrame % 4 == 1) g_shakeTimer = 0;
        if (floored) {
            // A character already down is swept along the beam.
            SpawnHitEffect(player, 2, 0);
            SpawnHitRing(player);
            player->hitStop = 28;
            // Facing 1 gives vx +5, and facing 0 gives -5.
            player->vx = (float)(5 * (2 * player->facing - 1));
            g_shakeTimer = 28;
            Flash(10, 12);
        }
    } else if (kind == WIX_SHOT_RING || kind == WIX_SHOT_BOMB) {
        SpawnHitEffect(player, 2, 0);
        SpawnEffect(o->x, o->y, BLAST_KIND, 16, 0, 0);
    }
    if (IsBeam(kind))
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    else
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
}

void WixDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    const EnemySlot* boss = GetShotOwnerSlot(o);
    const int kind = o->ownerAction;
    if (IsPillar(kind)) {
        DrawPillar(o, s);
        return;
    }
    switch (kind) {
    case WIX_SHOT_BEAM: DrawSprayBeam(o, boss, s); break;
    case WIX_SHOT_FAN: DrawFanBeam(o, boss, s); break;
    case WIX_SHOT_TWIN_BEAM: DrawTwinBeam(o, boss, s); break;
    case WIX_SHOT_RING:
        // Rings and bombs are not drawn at age 0.
        if (o->age >= 1) DrawRing(o, s);
        break;
    default:
        // The default branch draws bombs and any other kind with the bomb sprite.
        if (o->age >= 1) DrawBomb(o, boss, s);
        break;
    }
}
