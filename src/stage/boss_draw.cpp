// Drawing of the boss-area types (17-32). The bosses share one look: a red
// aura behind the current frame that pulses, the ring and a blink while a
// phase keeps them out of reach, a tumbling pose when thrown, and per boss
// afterimage trails and expanding shock copies in chosen actions. The
// partner Hul has no aura; three aides have no pictures of their own and are
// drawn from effect sheets.
//
// Every image and frame taken from a slot (the anim frame, the histories,
// the fixed images) is looked up against the 32 x 32 bank and draws nothing
// outside it; effect cells go through the bounded cell lookup.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"
#include "stage/enemy_draw.h"
#include "stage/specials.h"

namespace {

constexpr double kStep = 0.0245436875; // radians per 1/256 of a turn

// How a boss type sits on the screen.
struct BossLook {
    int16_t appearLimit;      // nothing drawn while appearing up to this age; -1: always drawn
    uint8_t anchored;         // 1: the cell's anchor on the feet point; 0: centred by its width
    uint8_t mirroredLeft;     // the body is mirrored facing left (1) or facing right (0)
    int8_t thrownTurnLeft;    // the thrown pose tumbles + (1) or − (-1) facing left
    uint8_t thrownMirrorLeft; // the thrown pose is mirrored facing left
};

// Types 22-32; Sug's row serves its aide 19 as well.
constexpr BossLook kBossLooks[] = {
    {250, 0, 1, +1, 1}, // 22 Wix
    {250, 0, 0, -1, 1}, // 23 Dru
    {250, 0, 0, +1, 0}, // 24 Pav
    {-1, 0, 1, -1, 1},  // 25 Ibb
    {-1, 1, 0, +1, 0},  // 26 Zet
    {-1, 1, 0, -1, 0},  // 27 Vau
    {-1, 1, 0, +1, 0},  // 28 Sug
    {250, 1, 1, +1, 1}, // 29 Rv1
    {250, 1, 1, +1, 1}, // 30 Rv2
    {250, 1, 1, +1, 1}, // 31 Rv3
    {32, 1, 0, -1, 0},  // 32 Lst
};
static_assert(std::size(kBossLooks) == ENEMY_TYPE_LAST - ENEMY_TYPE_WIX + 1);

// A cell of a bank with its frame record; empty outside the bank.
struct Picture {
    SpriteCell* cell = nullptr;
    const FrameRecord* record = nullptr;
    explicit operator bool() const { return cell != nullptr; }
};

Picture LookUpPicture(int bank, int image, int frame) {
    if (bank < 0 || bank >= ENEMY_BANK_COUNT || image < 0 || image >= 32 || frame < 0 || frame >= 32)
        return {};
    return {&g_enemySprites[bank][image][frame], &g_enemyFrames[bank][image][frame]};
}

// What the layers of one enemy's draw share.
struct BossDraw {
    EnemySlot* e;
    int bank;
    int shake;
    int frame;       // the cell the type's anim frame picks
    Picture current; // the current image at that cell
    bool left;       // facing left
    bool mirror;     // the body's mirroring for the current facing
    const BossLook* look;
};

// The anim frame is asked once per draw: it may pick another image row
// (the loop puts `image` back afterwards) or store into `frame`.
BossDraw BeginDraw(EnemySlot* e, int shake, int bank, bool mirroredLeft, const BossLook* look) {
    BossDraw d{};
    d.e = e;
    d.bank = bank;
    d.shake = shake;
    d.frame = GetEnemyAnimFrame(e);
    d.current = LookUpPicture(bank, e->image, d.frame);
    d.left = e->facing == 1;
    d.mirror = mirroredLeft ? d.left : !d.left;
    d.look = look;
    return d;
}

bool InAction(const EnemySlot* e, int action) {
    return e->state == ENEMY_STATE_ACTION && e->action == action;
}

// In the air, neither held nor frozen in hit-stop: the thrown pose tumbles.
bool IsTumbling(const EnemySlot* e) {
    return e->holdState == 0 && e->hitStop == 0 && e->airborne;
}

// A cell centred at (x, y) (y already shaken), scaled and turned.
void DrawCentred(const Picture& p, int x, int y, double scale, double angle, bool mirror) {
    if (p) DrawSpriteRotatedCam(x, y, scale, angle, p.cell, 1, mirror ? 1 : 0, 1);
}
void DrawCentredOnSlot(const BossDraw& d, const Picture& p, int lift, double scale, double angle,
                       bool mirror) {
    DrawCentred(p, (int)d.e->x, (int)d.e->y + lift + d.shake, scale, angle, mirror);
}

// The lift that centres a picture half its anchor height above the feet point.
int MidLift(const Picture& p) {
    return p ? -p.record->anchorY / 2 + 24 : 0;
}

void DrawTopLeft(SpriteCell* cell, int x0, int y0, bool mirror) {
    if (mirror)
        DrawSpriteMirroredCam(x0, y0, cell, 1, 1);
    else
        DrawSpriteCam(x0, y0, cell, 1, 1, 0);
}

// The cell's anchor on the point (x, y); mirrored, the anchor is measured
// from the cell's right edge. `lift` is 24 for most types.
void DrawAnchored(const Picture& p, int x, int y, int lift, int shake, bool mirror) {
    if (!p) return;
    const int x0 = mirror ? x + p.record->anchorX - p.record->cellWidth : x - p.record->anchorX;
    DrawTopLeft(p.cell, x0, y - p.record->anchorY + lift + shake, mirror);
}

// The standard body of the ordinary types: centred by the cell's width.
void DrawStandardBody(const BossDraw& d) {
    const Picture& p = d.current;
    if (!p) return;
    const int x0 = (int)d.e->x - p.record->cellWidth / 2;
    DrawTopLeft(p.cell, x0, (int)d.e->y - p.record->anchorY + 24 + d.shake, d.mirror);
}

double AuraScale() {
    const float pulse = g_negSinTable[FloorMod(4 * g_modeFrame, 256)] / 256;
    return 1.1 + 0.1 * pulse;
}

// −sin of the play clock's slow wave, shared by the aides' pulses.
float SlowWave() {
    return g_negSinTable[FloorMod(3 * g_modeFrame, 256)] / 256;
}

// Lst's two pale copies, a 16-frame cycle half a cycle apart.
void DrawPaleCopies(const BossDraw& d, const Picture& p, int lift, double angle, bool mirror) {
    SetDrawTint(255, 224, 224);
    const int phases[2] = {FloorMod(g_modeFrame, 16), FloorMod(g_modeFrame - 8, 16)};
    for (int m : phases) {
        SetBlendMode(BLEND_MODE_ADD, (1280 - 80 * m) / 16);
        DrawCentredOnSlot(d, p, lift, 1.1 + 0.04 * m, angle, mirror);
    }
}

// The aura: a red, slightly larger copy of the picture (Lst's pale copies
// instead). It leaves the red tint for the layers after it.
void DrawAura(const BossDraw& d, const Picture& p, int lift, double angle, bool mirror) {
    if (d.e->type == ENEMY_TYPE_LST) {
        DrawPaleCopies(d, p, lift, angle, mirror);
        return;
    }
    SetDrawTint(255, 0, 0);
    SetBlendMode(BLEND_MODE_ADD, 96);
    DrawCentredOnSlot(d, p, lift, AuraScale(), angle, mirror);
}

// The aura about a pivot of the cell (Vau, Sug): the anchor's x, measured
// from the mirrored side facing right.
void DrawPivotAura(const BossDraw& d, int pivotY, double angle) {
    const Picture& p = d.current;
    SetDrawTint(255, 0, 0);
    SetBlendMode(BLEND_MODE_ADD, 96);
    if (!p) return;
    const int pivotX = d.left ? p.record->anchorX : p.record->cellWidth - p.record->anchorX;
    DrawSpriteRotatedPivotCam((int)d.e->x, (int)d.e->y + d.shake, pivotX, pivotY, AuraScale(), angle, p.cell,
                              1, d.mirror ? 1 : 0, 1);
}

// Three expanding copies in a 16-frame cycle; `growth` per frame of it.
void DrawShockCopies(const BossDraw& d, double growth) {
    for (int k : {0, 4, 8}) {
        const int n = FloorMod(d.e->age + k, 16);
        SetDrawTint(255, 64, 64);
        SetBlendMode(BLEND_MODE_ADD, 96 - n * 96 / 16);
        DrawCentredOnSlot(d, d.current, MidLift(d.current), 1.1 + n * growth, 0, d.mirror);
    }
}

// Sixteen red ghosts from the oldest history entry to the newest, each
// placed by its own cell's anchor. The framework shifts all 16 entries for
// every type, so each ghost has a position of its own.
void DrawRedTrail(const BossDraw& d) {
    const EnemySlot* e = d.e;
    SetDrawTint(255, 0, 0);
    for (int j = 1; j <= 16; j++) {
        const int k = 16 - j;
        SetBlendMode(BLEND_MODE_ALPHA, 8 * j);
        DrawAnchored(LookUpPicture(d.bank, e->imageHistory[k], e->frameHistory[k]), e->xHistory[k],
                     e->yHistory[k], 24, d.shake, d.mirror);
    }
    SetDrawTint(255, 255, 255);
}

// The blink of a slot that cannot be hit: faint on every fourth frame.
void SetBlink() {
    if (FloorMod(g_modeFrame, 4) == 0)
        SetBlendMode(BLEND_MODE_ALPHA, 192);
    else
        SetBlendMode(BLEND_MODE_NONE, 255);
}

// The hit-window ring of the ordinary types, 12 pixels up.
void DrawBossRing(const EnemySlot* e, int shake) {
    const int w = e->hitWindow;
    EffectLayerAt(BLEND_MODE_ADD, w < 25 ? w * 128 / 24 : 128, PlayerEffectCell(16, 1), (int)e->x,
                  (int)e->y - 12 + shake, 0.8 - (24 - w) * 0.003, FloorMod(2 * w, 256) * kStep);
    SetBlink();
}

// White again, and a blink while the boss is out of reach during a phase
// (not in the phase's cut-in hold, when the tick stands at 0).
void SetBossBlend(const BossDraw& d) {
    const EnemySlot* e = d.e;
    SetDrawTint(255, 255, 255);
    const bool blinking = e->hitWindow > 0 && g_bossPhase.tick != 0;
    if (e->type == ENEMY_TYPE_LST) {
        if (!blinking) {
            // The beaten final boss stays in sight, faint.
            if (e->phasesLeft == 1 && e->hp == 0)
                SetBlendMode(BLEND_MODE_ALPHA, 64);
            else
                SetBlendMode(BLEND_MODE_NONE, 255);
            return;
        }
        if (InAction(e, 14) && e->work0 == 1) { // fades from 255 toward 64 over 4000 frames
            SetBlendMode(BLEND_MODE_ALPHA, (764000 - 191 * e->age) / 4000 + 64);
            return;
        }
    }
    if (blinking && (e->type != ENEMY_TYPE_ZET || e->hp >= 1))
        SetBlink();
    else
        SetBlendMode(BLEND_MODE_NONE, 255);
}

// Vau's actions 4 and 8 and Sug's action 8: turned by the slot's angle.
double TurnedBy(const EnemySlot* e) {
    return ((e->facing == 1 ? 128 : 256) - e->angle) * kStep;
}

// Rv1's spin in actions 1 and 7 at frame 4: 32 steps every second frame.
bool IsSpinning(const EnemySlot* e) {
    return e->type == ENEMY_TYPE_RV1 && (InAction(e, 1) || InAction(e, 7)) && e->frame == 4;
}
double SpinAngle(const EnemySlot* e) {
    const int turn = FloorMod(32 * (e->age / 2), 256);
    return (e->facing == 1 ? turn : 256 - turn) * kStep;
}

// Vau's dive in the air: action 3 on the 4th and 8th of its ten beats.
bool IsVauDiving(const EnemySlot* e) {
    return InAction(e, 3) && e->airborne && (e->work0 % 10 == 4 || e->work0 % 10 == 8);
}

// The thrown boss. Landed, held or in hit-stop it shows its current frame 8
// pixels up; in the air its pose tumbles one turn every 16 frames.
void DrawThrownBoss(const BossDraw& d) {
    const EnemySlot* e = d.e;
    if (!IsTumbling(e)) {
        DrawAura(d, d.current, -8, 0, d.mirror);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        DrawCentredOnSlot(d, d.current, -8, 1.0, 0, d.mirror);
        return;
    }
    const int turn = FloorMod(16 * e->age, 256);
    const bool plus = d.left ? d.look->thrownTurnLeft > 0 : d.look->thrownTurnLeft < 0;
    const bool mirror = d.left ? d.look->thrownMirrorLeft != 0 : d.look->thrownMirrorLeft == 0;
    const double angle = (plus ? turn : 256 - turn) * kStep;
    const Picture pose = LookUpPicture(d.bank, ENEMY_IMAGE_POSE, 0);
    DrawAura(d, pose, 0, angle, mirror);
    SetDrawTint(255, 255, 255);
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawCentredOnSlot(d, pose, 0, 1.0, angle, mirror);
}

// Layers drawn before the ring: Pav's red trail and shock copies, Zet's
// green trail.
void DrawLayersBeforeRing(const BossDraw& d) {
    const EnemySlot* e = d.e;
    if (e->type == ENEMY_TYPE_PAV) {
        // Quirk: the shock copies' tint stays on for the ring.
        if (InAction(e, 6) && e->frame >= 6) DrawRedTrail(d);
        if ((InAction(e, 8) && e->age >= 72) || (InAction(e, 6) && e->airborne)) DrawShockCopies(d, 0.14);
        return;
    }
    if (e->type == ENEMY_TYPE_ZET && e->state == ENEMY_STATE_ACTION && e->action >= 7 && e->action <= 14) {
        // Quirk: the green tint stays on for the ring; only the aura changes it.
        SetDrawTint(0, 255, 128);
        const bool centred = e->action == 14 || e->action == 17;
        for (int j = 1; j <= 16; j++) {
            const int k = 16 - j;
            SetBlendMode(BLEND_MODE_ADD, 2 * j);
            const Picture p = LookUpPicture(d.bank, e->imageHistory[k], e->frameHistory[k]);
            if (centred)
                DrawCentred(p, e->xHistory[k], e->yHistory[k] + MidLift(p) + d.shake, 1.0, 0, d.mirror);
            else
                DrawAnchored(p, e->xHistory[k], e->yHistory[k], 24, d.shake, d.mirror);
        }
    }
}

void DrawAuraStep(const BossDraw& d) {
    const EnemySlot* e = d.e;
    switch (e->type) {
    case ENEMY_TYPE_VAU: {
        if (InAction(e, 4) || InAction(e, 8)) {
            DrawAura(d, d.current, -16, TurnedBy(e), d.left);
            return;
        }
        const int r = IsVauDiving(e) ? (d.left ? 1 : 3) : 0;
        const int anchorY = d.current ? d.current.record->anchorY : 0;
        DrawPivotAura(d, anchorY - 24 + 16 * r, (256 - 64 * r) * kStep);
        return;
    }
    case ENEMY_TYPE_SUG:
    case ENEMY_TYPE_AIDE19: {
        if (InAction(e, 8)) {
            DrawAura(d, d.current, -16, TurnedBy(e), d.left);
            return;
        }
        const int anchorY = d.current ? d.current.record->anchorY : 0;
        DrawPivotAura(d, anchorY - 28, 0);
        return;
    }
    case ENEMY_TYPE_RV1:
        if (IsSpinning(e)) {
            DrawAura(d, d.current, -16, SpinAngle(e), d.left);
            return;
        }
        break;
    default: break;
    }
    DrawAura(d, d.current, MidLift(d.current), 0, d.mirror);
}

void DrawBodyStep(const BossDraw& d) {
    const EnemySlot* e = d.e;
    switch (e->type) {
    case ENEMY_TYPE_ZET:
        if (InAction(e, 14) || InAction(e, 17)) { // the dash body
            const Picture p = LookUpPicture(d.bank, 20, d.frame);
            DrawCentredOnSlot(d, p, MidLift(p), 1.0, 0, d.mirror);
            return;
        }
        break;
    case ENEMY_TYPE_VAU:
        if (IsVauDiving(e)) {
            DrawCentredOnSlot(d, d.current, 0, 1.0, d.left ? 4.712388 : 1.570796, !d.left);
            return;
        }
        if (InAction(e, 4) || InAction(e, 8)) {
            DrawCentredOnSlot(d, d.current, -16, 1.0, TurnedBy(e), d.left);
            return;
        }
        break;
    case ENEMY_TYPE_SUG:
    case ENEMY_TYPE_AIDE19:
        if (InAction(e, 8))
            DrawCentredOnSlot(d, d.current, -16, 1.0, TurnedBy(e), d.left);
        else
            DrawAnchored(d.current, (int)e->x, (int)e->y, 28, d.shake, d.mirror);
        return;
    case ENEMY_TYPE_RV1:
        if (IsSpinning(e)) {
            DrawCentredOnSlot(d, d.current, -16, 1.0, SpinAngle(e), d.left);
            return;
        }
        break;
    default: break;
    }
    if (d.look->anchored)
        DrawAnchored(d.current, (int)e->x, (int)e->y, 24, d.shake, d.mirror);
    else
        DrawStandardBody(d);
}

// Vau's vanishing act (action 6): no aura; by frame it darkens and fades
// out, is gone, then fades back in dark and brightens.
void DrawVauFade(const BossDraw& d) {
    const EnemySlot* e = d.e;
    const int age = e->age;
    int mode = BLEND_MODE_NONE, alpha = 255, grey = 255;
    switch (e->frame) {
    case 10:
        if (age >= 129) return;
        if (age >= 65) {
            mode = BLEND_MODE_ALPHA;
            alpha = (128 - age) * 255 / 64;
        }
        grey = age < 32 ? (32 - age) * 255 / 32 : 0;
        break;
    case 11: return;
    case 12:
        if (age < 64) {
            mode = BLEND_MODE_ALPHA;
            alpha = age * 255 / 64;
        }
        grey = age < 97 ? 0 : age <= 128 ? (age - 96) * 255 / 32 : 255;
        break;
    default: break;
    }
    SetDrawTint(grey, grey, grey);
    SetBlendMode(mode, alpha);
    DrawAnchored(d.current, (int)e->x, (int)e->y, 24, d.shake, d.mirror);
}

// The boss draw of types 19 and 22-32; `lookType` is 28 for aide 19, which
// draws from Sug's bank.
void DrawBoss(EnemySlot* e, int shake, int lookType) {
    const BossLook* look = &kBossLooks[lookType - ENEMY_TYPE_WIX];
    if (look->appearLimit >= 0 && e->state == ENEMY_STATE_APPEAR && e->age <= look->appearLimit) return;
    const int bank = GetEnemyDrawBank(lookType);
    if (bank < 0) return;
    const BossDraw d = BeginDraw(e, shake, bank, look->mirroredLeft != 0, look);
    if (e->state == ENEMY_STATE_DOWN && e->heavyFall) {
        // Sug and its aide take the thrown draw only in the air.
        const bool sug = lookType == ENEMY_TYPE_SUG;
        if (!sug || IsTumbling(e)) {
            DrawThrownBoss(d);
            return;
        }
    }
    DrawLayersBeforeRing(d);
    if (e->hitWindow > 0) DrawBossRing(e, shake);
    if (e->type == ENEMY_TYPE_VAU && InAction(e, 6)) {
        DrawVauFade(d);
        return;
    }
    DrawAuraStep(d);
    if (e->type == ENEMY_TYPE_DRU && InAction(e, 1) && e->frame >= 4) DrawShockCopies(d, 0.12);
    if (e->type == ENEMY_TYPE_IBB && ((InAction(e, 3) && e->frame >= 9) || InAction(e, 4)))
        DrawShockCopies(d, 0.12);
    SetBossBlend(d);
    DrawBodyStep(d);
}

// The stun flicker of the ordinary stunned types, 12 pixels up and larger.
void DrawStunFlicker(const EnemySlot* e, int shake) {
    const int n = (int)((e->age + 17) * e->y + g_modeFrame);
    SetDrawFilterMode(SAMPLING_BILINEAR);
    EffectLayerAt(BLEND_MODE_ADD, FloorMod(n, 129) * 96, EnemyEffectCell(11, 0), (int)e->x,
                  (int)e->y - 12 + shake, 0.5 + FloorMod(n, 61) * 0.01, FloorMod(n, 257) * kStep);
    SetDrawFilterMode(SAMPLING_NEAREST);
}

// Hul, the invulnerable partner: no ring and no aura, so the dying tint
// reaches its body.
void DrawHul(EnemySlot* e, int shake) {
    if (e->knockback == KNOCKBACK_STUN_2) DrawStunFlicker(e, shake);
    const int bank = GetEnemyDrawBank(ENEMY_TYPE_HUL);
    if (bank < 0) return;
    const BossDraw d = BeginDraw(e, shake, bank, false, nullptr);
    if (e->state == ENEMY_STATE_DOWN && e->heavyFall) {
        if (!IsTumbling(e)) {
            DrawCentredOnSlot(d, d.current, -8, 1.0, 0, d.left);
            return;
        }
        const int turn = FloorMod(16 * e->age, 256);
        DrawCentredOnSlot(d, LookUpPicture(bank, ENEMY_IMAGE_POSE, 3), 0, 1.0,
                          (d.left ? turn : 256 - turn) * kStep, d.left);
        return;
    }
    if (InAction(e, 0) && e->frame >= 2) DrawRedTrail(d);
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawAnchored(d.current, (int)e->x, (int)e->y, 24, shake, d.mirror);
}

// Aide 18, a shadow of the stage-3 partner: two glows, or in action 2 a
// copy of slot 1 drawn from Zet's bank.
void DrawAide18(EnemySlot* e, int shake) {
    const float wave = SlowWave();
    const int x = (int)e->x, y = (int)e->y + shake;
    if (!InAction(e, 2)) {
        const int glow = (int)(108 + 16 * wave);
        EffectLayerAt(BLEND_MODE_ADD, glow, EnemyEffectCell(34, 4), x, y, 0.8, 0);
        EffectLayerAt(BLEND_MODE_ADD, glow, EnemyEffectCell(34, 5), x, y, 0.8, 0);
        return;
    }
    const EnemySlot& partner = g_enemySlots[1];
    int image = partner.imageHistory[15], frame = partner.frameHistory[15];
    if (e->work0 == 1) {
        image = partner.image;
        frame = partner.frame;
    } else if (e->work0 == 3) {
        image = 17;
        frame = 1;
    }
    const Picture p = LookUpPicture(GetEnemyDrawBank(ENEMY_TYPE_ZET), image, frame);
    const bool mirror = e->facing == 0;
    SetBlendMode(BLEND_MODE_ADD, (int)(160 + 48 * wave));
    if (image == 20 || image == 23)
        DrawCentred(p, x, y + MidLift(p), 1.0, 0, mirror);
    else
        DrawAnchored(p, x, (int)e->y, 24, shake, mirror);
}

// Aide 20, an orb: a dark multiplied halo under a bright core.
void DrawAide20(const EnemySlot* e, int shake) {
    const float s = SlowWave();
    const int a = e->age;
    const int x = (int)e->x, y = (int)e->y + shake;
    SpriteCell* halo = EnemyEffectCell(68, 0);
    SpriteCell* core = EnemyEffectCell(61, 0);
    const int m = FloorMod(a, 8);
    if (e->work0 == 0) { // forming
        if (a < 16) {
            EffectLayerAt(BLEND_MODE_MULTIPLY_ALPHA, (int)((192 + 24 * s) * a / 16), halo, x, y,
                          2 + (16 - a) * 0.1, FloorMod(a, 256) * kStep);
            EffectLayerAt(BLEND_MODE_ADD, (int)((168 + 16 * s) * a / 16), core, x, y, 0.6 + (16 - a) * 0.02,
                          FloorMod(2 * a, 256) * kStep);
            return;
        }
        EffectLayerAt(BLEND_MODE_MULTIPLY_ALPHA, (int)(192 + 24 * s), halo, x, y, 2,
                      FloorMod(a, 256) * kStep);
        EffectLayerAt(BLEND_MODE_ADD, (int)(168 + 16 * s), core, x, y, 0.6, FloorMod(2 * a, 256) * kStep);
        EffectLayerAt(BLEND_MODE_ADD, (384 - 48 * m) / 8, core, x, y, 0.6 + 0.05 * m, 2 * a * kStep);
        return;
    }
    if (e->work0 == 1) {
        EffectLayerAt(BLEND_MODE_MULTIPLY_ALPHA, (int)(224 + 24 * s), halo, x, y, 2, a * kStep);
        if (InAction(&g_enemySlots[0], 5) && g_enemySlots[0].frame >= 5)
            EffectLayerAt(BLEND_MODE_MULTIPLY_ALPHA, (1792 - 224 * m) / 8, halo, x, y, 2 + 0.1 * m,
                          2 * a * kStep);
        return;
    }
    EffectLayerAt(BLEND_MODE_MULTIPLY_ALPHA, (int)(192 + 24 * s), halo, x, y, 2, a * kStep);
    EffectLayerAt(BLEND_MODE_ADD, (int)(168 + 16 * s), core, x, y, 0.6, 8 * a * kStep);
    if (g_enemySlots[0].age < 517) {
        EffectLayerAt(BLEND_MODE_ADD, (768 - 96 * m) / 8, core, x, y, 0.6 + 0.1 * m, 8 * a * kStep);
        EffectLayerAt(BLEND_MODE_ADD, (768 - 96 * m) / 8, core, x, y, 0.6 + 0.2 * m, 8 * a * kStep);
    }
}

// Aide 21, by `work0` (0 walking or idling, 1 spinning, 2 and up by `work1`).
void DrawAide21(const EnemySlot* e, int shake) {
    const int age = e->age;
    const int x = (int)e->x, y = (int)e->y + shake;
    const bool left = e->facing == 1;
    if (e->work0 == 0) {
        if (std::fabs(e->vx) >= 0.5f) {
            EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(32, 0), x, y, 1, 0, left);
        } else { // a 3-pixel bob over 48 frames
            const int bobY = (int)(y + 3 * g_negSinTable[FloorMod(age, 48) * 255 / 48] / 256);
            EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(33, FloorMod(age / 8, 6)), x, bobY, 1, 0,
                          left);
        }
        return;
    }
    if (e->work0 == 1) {
        SetDrawTint(128, 96, 32);
        EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(71, 4), x, y, 1,
                      (256 - FloorMod(32 * (age / 2), 256)) * kStep);
        SetDrawTint(255, 255, 255);
        return;
    }
    SetBlendMode(BLEND_MODE_NONE, 255); // even when the value draws nothing
    switch (e->work1) {
    case 0: {
        EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(34, 3 - FloorMod(age / 3, 4)), x, y - 4, 1, 0);
        SpriteCell* flame = PlayerEffectCell(30, FloorMod(age / 2, 6));
        EffectLayerAt(BLEND_MODE_ADD, 224, flame, x, y, 0.5, 0);
        const int m = FloorMod(age, 12);
        EffectLayerAt(BLEND_MODE_ADD, (1296 - 108 * m) / 12, flame, x, y, 0.5 + 0.02 * m, 0);
        return;
    }
    case 1: {
        const int c = age < 42 ? (age / 5 < 1 ? age / 5 : 1) : 2;
        EffectLayerAt(BLEND_MODE_NONE, 255, EnemyEffectCell(73, c), x, y, 1, 0, left);
        return;
    }
    case 2:
    case 3: {
        const int c = age >= 24 ? 3 : (age / 4 < 3 ? age / 4 : 3);
        SpriteCell* cell = PlayerEffectCell(19, c);
        const double angle = ((left ? 128 : 256) - e->angle) * kStep;
        SetDrawTint(0, 0, 255);
        for (int k = 0; k < 8; k++) { // blue ghosts, newest first
            if (k + 1 > age) continue;
            EffectLayerAt(BLEND_MODE_ALPHA, 128 - 16 * k, cell, e->xHistory[k], e->yHistory[k] + shake, 1,
                          angle, left);
        }
        SetDrawTint(255, 255, 255);
        EffectLayerAt(BLEND_MODE_NONE, 255, cell, x, y, 1, angle, left);
        if (e->state == ENEMY_STATE_APPEAR)
            EffectLayerAt(BLEND_MODE_ADD, 224, PlayerEffectCell(20, 0), x, y, 1, (256 - e->angle) * kStep);
        return;
    }
    default: return; // nothing
    }
}

} // namespace

void DrawBossAreaEnemy(EnemySlot* e, int shake) {
    switch (e->type) {
    case ENEMY_TYPE_HUL: DrawHul(e, shake); break;
    case ENEMY_TYPE_AIDE18: DrawAide18(e, shake); break;
    case ENEMY_TYPE_AIDE19: DrawBoss(e, shake, ENEMY_TYPE_SUG); break;
    case ENEMY_TYPE_AIDE20: DrawAide20(e, shake); break;
    case ENEMY_TYPE_AIDE21: DrawAide21(e, shake); break;
    case ENEMY_TYPE_WIX:
    case ENEMY_TYPE_DRU:
    case ENEMY_TYPE_PAV:
    case ENEMY_TYPE_IBB:
    case ENEMY_TYPE_ZET:
    case ENEMY_TYPE_VAU:
    case ENEMY_TYPE_SUG:
    case ENEMY_TYPE_RV1:
    case ENEMY_TYPE_RV2:
    case ENEMY_TYPE_RV3:
    case ENEMY_TYPE_LST: DrawBoss(e, shake, e->type); break;
    default: break; // the ordinary types are drawn by the common loop
    }
}
