// The stage frame, back to front: backdrop, background effects, tile map,
// markers and rings, items, enemies, the two characters, attack objects,
// effects, cards and specials, the flash, the HUD and the screen-space
// sequences and overlays. The renderer also answers F1 (back to the title)
// and F4 (restart the area) and skips drawing while a boss intro is
// fast-forwarded.
#include "stage/renderer.h"

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "stage/loading_indicator.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "stage/tiles.h"

namespace {

// Sheet numbers in the sheet table.
constexpr int kSheetPlayerEffect = 0;   // p_ef_00..73
constexpr int kSheetEnemyEffect = 78;   // e_ef_00..99
constexpr int kSheetItem = 201;         // it
constexpr int kSheetTwinParticle = 254; // sl_twin

// A full turn, 2π, split into 256 steps, so 64 steps are a quarter turn.
constexpr double kAngleStep = 0.0245436875; // radians per 1/256 of a turn
// ChainTarget also treats any index of 32 or more as no target.
constexpr uint16_t kNoChainTarget = 999;

// Cell 0 of sheet n counted from the sheet's base; for example, n = 17 gives sheet 17.
SpriteCell* PlayerEffectCell(int n) {
    return &g_spriteSheets[kSheetPlayerEffect + n][0];
}
SpriteCell* EnemyEffectCell(int n) {
    return &g_spriteSheets[kSheetEnemyEffect + n][0];
}

// Masking with 255 wraps any int, negative ones included, into the table's 256 entries.
float Wave(int n) {
    return g_negSinTable[n & 255] / 256.0f;
}

// The result lies in [0, m) even when a is negative; for example, -3 mod 64 gives 61.
int FloorMod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

int64_t FloorMod64(int64_t a, int64_t m) {
    int64_t r = a % m;
    return r < 0 ? r + m : r;
}

void Blend(int mode, int param) {
    SetBlendMode(mode, param);
}

// A sprite centred on a world point, rotated by a number of 1/256 turns.
void DrawRing(double x, double y, double scale, double steps, SpriteCell* cell) {
    // The last three arguments (1, 0, 1) are the same ones the other rotated effect sprites in
    // this file pass.
    DrawSpriteRotatedCam((int)x, (int)y, scale, steps * kAngleStep, cell, 1, 0, 1);
}

void ResetTint() {
    SetDrawTint(255, 255, 255);
}

void FillScreen(int r, int g, int b) {
    // Covers the whole 800 by 600 screen.
    DrawRectangle(0, 0, 800, 600, MakeScreenColor(r, g, b), 1);
}

// ---------------------------------------------------------------- backdrop

// The final stage's particle field over its plain backdrop: subtracted
// between phases, added during one.
void DrawFinalStageParticles() {
    // Particles are added while a boss phase is running and subtracted between phases.
    bool add = g_bossPhase.active != 0;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    MenuParticleField& field = g_menuParticles;
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) {
        int life = field.life[i];
        if (life <= 0) continue;
        int a = field.alphaBase[i];
        // Random brightness of up to a fifth of the base.
        int r = GetRandomUpTo(a / 5);
        int alpha;
        // In its last 12 frames a particle fades out in a straight line; with a = 100, r = 0 and
        // life 6, the alpha is 50 when adding and 25 when subtracting. Between phases, full
        // strength is also halved.
        if (life <= 12)
            alpha = add ? (r + a) * life / 12 : (r + a) * life / 24;
        else
            alpha = add ? r + a : (r + a) / 2;
        Blend(add ? BLEND_MODE_ADD : BLEND_MODE_SUBTRACT, alpha);
        int scale = life / 6; // an integer division: the particle shrinks in whole steps
        // Using 256 - direction turns the sprite the opposite way to the stored direction.
        DrawSpriteRotatedCam((int)field.x[i], (int)field.y[i], scale, (256 - field.direction[i]) * kAngleStep,
                             &g_spriteSheets[kSheetTwinParticle][0], 1, 0, 1);
    }
    SetDrawFilterMode(SAMPLING_NEAREST);
    Blend(BLEND_MODE_NONE, 255);
}

// The final stage's backdrop after its intro: a colour that pulses by the
// boss phase being fought.
void DrawFinalStageBackdrop(int f) {
    // Each channel pulses around a by up to b times the Wave value of the frame.
    auto v = [f](int a, int b) { return (int)(a + b * Wave(f)); };
    if (!g_bossPhase.active) {
        FillScreen(v(192, 48), v(214, 31), v(214, 31));
    } else {
        // Slot 0 holds the boss, and its phases left choose the colour.
        switch (g_enemySlots[0].phasesLeft) {
        case 5: FillScreen(v(88, 32), 0, 0); break;
        case 4: FillScreen(0, 0, v(72, 32)); break;
        case 3: FillScreen(v(46, 28), 0, v(46, 28)); break;
        case 2: FillScreen(0, v(56, 32), 0); break;
        case 1: FillScreen(v(40, 24), v(40, 24), 0); break;
        default:
            FillScreen(v(192, 48), v(214, 31), v(214, 31));
            break; // outside 1-5: the between-phase colour
        }
    }
    DrawFinalStageParticles();
}

void DrawBackdrop(int f, int shake) {
    const EnemySlot& boss = g_enemySlots[0];
    int cell = 0;
    // Stage-3 boss: cell 2 on the last phase, and cell 1 once the boss's state is non-zero with
    // three or fewer phases left.
    if (g_bossStage == 3) {
        if (boss.phasesLeft == 1)
            cell = 2;
        else if (boss.state != 0 && boss.phasesLeft <= 3)
            cell = 1;
    } else if (g_bossStage == 4) {
        // Stage 4 switches to cell 2 from intro frame 916.
        cell = g_bossIntroFrame < 916 ? 0 : 2;
    } else if (g_bossStage == 6 && g_bossIntroFrame >= 1200) {
        // This replaces the drawn backdrop entirely, so the stage-4 red overlay below never
        // applies here.
        DrawFinalStageBackdrop(f);
        return;
    }
    DrawSpriteCam(0, shake, &g_backgroundCells[cell], 1, 1, 0);
    if (g_bossStage == 4 && boss.phasesLeft == 1 && g_bossPhase.active) {
        // The screen is first multiplied toward red, then a red wash pulses at an alpha of about
        // 64, and the blend mode is reset afterwards.
        Blend(BLEND_MODE_MULTIPLY, 255);
        FillScreen(255, 128, 128);
        Blend(BLEND_MODE_ALPHA, (int)(64 + 28 * Wave(f)));
        FillScreen(255, 0, 0);
        Blend(BLEND_MODE_NONE, 255);
    }
}

// ---------------------------------------------------------------- markers and rings

const EnemySlot* ChainTarget() {
    // Returns null for the sentinel and for any out-of-range index, so callers only index the 32
    // slots.
    if (g_chainTarget == kNoChainTarget || g_chainTarget >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[g_chainTarget];
}

void DrawChainTargetMarker(int f, int shake) {
    const EnemySlot* target = ChainTarget();
    if (!target || target->hidden) return;
    // A boss that is itself chained has its marker raised 16 pixels.
    int lift = (g_bossStage > 0 && g_chainTarget == 0) ? 16 : 0;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    Blend(BLEND_MODE_ADD, (int)(72 - 32 * Wave(f)));
    // (f % 512) / 2 moves the ring one step every two frames and wraps after a full turn of 256
    // steps.
    DrawRing(target->x, target->y - lift + shake, 0.7 + 0.02 * Wave(f), (f % 512) / 2, PlayerEffectCell(17));
    SetDrawFilterMode(SAMPLING_NEAREST);
}

// The parameters that the shared ring drawer varies between the tag slide, the area end and the
// intro.
struct PairRingLook {
    int n; // the frame counter the rings turn by
    int addAlpha, subAlpha;
    double extraScale; // added to every scale
    bool stayFactor;   // the partner's ring turns three times as fast while it stays
};

void DrawPairRingsAt(float ax, float ay, float px, float py, const PairRingLook& look, int stay) {
    int n = look.n;
    double w = Wave(n);
    // A staying partner's ring turns at 3n; otherwise it turns at n.
    int partnerTurn = look.stayFactor ? (1 + 2 * stay) * n : n;
    Blend(BLEND_MODE_ADD, look.addAlpha);
    DrawRing(ax, ay, 1 + 0.05 * w + look.extraScale, (n % 512) / 2, PlayerEffectCell(10));
    DrawRing(px, py, 1 + 0.05 * w + look.extraScale, (partnerTurn % 512) / 2, PlayerEffectCell(11));
    Blend(BLEND_MODE_SUBTRACT, look.subAlpha);
    // The subtracted inner ring counts down (512 - n % 512) / 2, so it turns against the outer
    // rings.
    DrawRing(ax, ay, 0.8 + 0.04 * w + look.extraScale, (512 - n % 512) / 2, PlayerEffectCell(53));
}

void DrawSpecialRings(int shake) {
    for (int i = 0; i < 2; i++) {
        const SpecialSlot& slot = g_specialSlots[i];
        if (!slot.active) continue;
        const PlayerState& p = g_players[i];
        float x = p.x, y = p.y - 16 + shake;
        int t = slot.timeLeft, limit = slot.timeLimit, h = slot.hold;
        // Angle 255 - (2t mod 256) turns the ring two steps for each frame of time.
        double angle = 255 - (2 * t) % 256;
        // The ring shrinks as timeLeft falls toward 0; a zero limit gives a scale of 0 instead of
        // a division by zero.
        double scale = limit != 0 ? (3 + 0.05 * Wave(t)) * t / limit : 0.0;
        // A hold past 32 adds cubic growth; for example, h = 42 adds 10³ × 0.0001 = 0.1.
        if (h > 32) scale += (h - 32) * (h - 32) * (h - 32) * 0.0001;
        Blend(BLEND_MODE_ADD, (int)(48 - 16 * Wave(t)));
        DrawRing(x, y, scale, angle, EnemyEffectCell(9));
        // Once the hold passes 92, only the outer ring is drawn.
        if (h > 92) continue;
        int alpha = 108 + 16 * ((t / 2) % 2);
        double inner = 2 + 0.05 * Wave(t);
        // From a hold of 69 to 92 the inner ring fades and shrinks; at h = 80 the alpha is halved
        // (12/24) and the scale drops by 12³ × 0.00012 ≈ 0.21.
        if (h >= 69) {
            alpha = alpha * (92 - h) / 24;
            inner -= (h - 68) * (h - 68) * (h - 68) * 0.00012;
        }
        Blend(BLEND_MODE_ADD, alpha);
        DrawRing(x, y, inner, angle, EnemyEffectCell(7));
    }
}

void DrawPairRings(int f, int pf, int shake) {
    const PlayerState& active = g_players[g_activePlayer & 1];
    const PlayerState& partner = g_players[g_partnerPlayer & 1];
    // The partner counts as staying only in partner mode 1 while its state is 0.
    int stay = (g_partnerMode == 1 && partner.state == 0) ? 1 : 0;
    float ax = active.x, ay = active.y - 16 + shake;
    float px = partner.x, py = partner.y - 16 + shake;
    int t = g_freezeTimer;
    int c = g_areaEndCounter;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    // This is the tag hand-over window: a freeze timer above 8 together with a tag cooldown of at
    // least 60.
    if (t > 8 && g_tagCooldown >= 60) {
        // The rings slide from the character that left to the one that came in.
        float sx = ((t - 8) * partner.x + (16 - t) * active.x) / 8;
        float sy = ((t - 8) * partner.y + (16 - t) * active.y) / 8 - 16 + shake;
        PairRingLook look{f, (int)(128 - 64 * Wave(f / 2)), (int)(42 - 10 * Wave(f / 2)), 0.0, false};
        DrawPairRingsAt(sx, sy, sx, sy, look, stay);
        double scale = 1 + 0.05 * Wave(f) + (16 - t) * 0.05;
        // The ghost rings fade with t: alpha 48 at t = 16 and 6 at t = 9.
        Blend(BLEND_MODE_ADD, (9 * t - 72) * 8 / 12);
        DrawRing(px, py, scale, (f % 512) / 2, PlayerEffectCell(10));
        DrawRing(ax, ay, scale, (f % 512) / 2, PlayerEffectCell(11));
    } else if (c >= 79) {
        // nothing once the results are up
    } else if (c >= 49) {
        // Over area-end counts 49-78 the rings fade and grow; at c = 49 the alphas are 61 and 30
        // with 0.01 of extra scale, and both alphas reach 0 at c = 78.
        PairRingLook look{f, (78 - c) * 64 / 30, (78 - c) * 32 / 30, (c - 48) * 0.01, true};
        DrawPairRingsAt(ax, ay, px, py, look, stay);
    } else if (pf >= 100) {
        PairRingLook look{pf, 0, 0, 0.0, true};
        if (pf < 130) {
            // From pf 100 to 129 the rings fade in while shrinking onto the characters; at pf =
            // 115 the alphas are 24 and 10 and the extra scale is 1.5.
            look.addAlpha = (3 * pf - 300) * 16 / 30;
            look.subAlpha = (5 * pf - 500) * 4 / 30;
            look.extraScale = (130 - pf) * 0.1;
        } else if (pf < 180) {
            // From pf 130 to 179 the extra 48 and 20 of alpha ease away to the steady pulse used
            // from 180.
            look.addAlpha = (int)(72 - 32 * Wave(pf) + (180 - pf) * 48 / 50);
            look.subAlpha = (int)(42 - 10 * Wave(pf) + (180 - pf) * 20 / 50);
        } else {
            look.addAlpha = (int)(72 - 32 * Wave(pf));
            look.subAlpha = (int)(42 - 10 * Wave(pf));
        }
        DrawPairRingsAt(ax, ay, px, py, look, stay);
        // Special-move rings start only once the intro has settled at pf 180.
        if (pf >= 180) DrawSpecialRings(shake);
    }
    SetDrawFilterMode(SAMPLING_NEAREST);
}

void DrawBossRings(int f, int pf, int shake) {
    // Slot 0 is the boss, so nothing is drawn off a boss stage or once its hp has run out.
    if (g_bossStage <= 0 || g_enemySlots[0].hp <= 0) return;
    bool lastPhase = g_enemySlots[0].phasesLeft == 1 && g_bossPhase.active;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    for (int i = 0; i < 2; i++) {
        const EnemySlot& boss = g_enemySlots[i];
        // A body is skipped when it is not a boss, is hidden, or has no hp left with a state of 8
        // or more.
        if (!boss.isBoss || boss.hidden || !(boss.hp > 0 || boss.state < 8)) continue;
        bool warn = false;
        if (lastPhase) {
            if (g_bossStage == 3 || g_bossStage == 5 || g_bossStage == 6) warn = true;
            if (g_bossStage == 4) warn = boss.vx != 0 && boss.work0 != 0;
        }
        // The green channel cycles every 16 frames: 255 at f = 0 and 127 at f = 8, so the ring
        // flashes from yellow toward red.
        if (warn) SetDrawTint(255, (64 - FloorMod(4 * f, 64)) * 255 / 64, 0);
        if (pf >= 100) {
            // A boss with no hit window uses cell 8 and a stronger pulse: b is 108, and on
            // alternate two-frame periods it becomes 124 when the boss can be hit or 140
            // otherwise.
            int hittable = boss.hitWindow == 0 ? 1 : 0;
            SpriteCell* cell = EnemyEffectCell(hittable ? 8 : 7);
            int b = 108 + 16 * (1 + hittable) * ((pf / 2) % 2);
            float x = boss.x, y = boss.y - 16 + shake;
            double first = 1 + 0.05 * Wave(pf), second = 1.25 + 0.02 * Wave(pf + 128);
            if (pf < 130) {
                first += (130 - pf) * 0.1;
                second += (130 - pf) * 0.1;
                // The rings fade in over pf 100-129; for example, b = 108 at pf = 115 gives alpha
                // 54.
                Blend(BLEND_MODE_ADD, b * (pf - 100) / 30);
            } else {
                int e = pf < 180 ? (180 - pf) * 48 / 50 : 0;
                Blend(BLEND_MODE_ADD, (int)(b - 32 * Wave(pf) + e));
            }
            DrawRing(x, y, first, (pf % 512) / 2, cell);
            DrawRing(x, y, second, (511 - pf % 512) / 2, cell);
        }
        // The tint is cleared here so that the phase-timer ring below is never warning-tinted.
        ResetTint();
        if (g_bossPhase.active) {
            const SpecialSlot& phase = g_bossPhase;
            double scale =
                phase.timeLimit != 0 ? (3 + 0.05 * Wave(pf)) * phase.timeLeft / phase.timeLimit : 0.0;
            int h = phase.hold;
            if (h > 32) scale += (h - 32) * (h - 32) * (h - 32) * 0.0001;
            Blend(BLEND_MODE_ADD, (int)(48 - 16 * Wave(pf)));
            // The phase ring shrinks and grows by the same rule as the players' special rings.
            DrawRing(boss.x, boss.y - 16 + shake, scale, 255 - FloorMod(2 * pf, 256), EnemyEffectCell(9));
        }
    }
    SetDrawFilterMode(SAMPLING_NEAREST);
}

// ---------------------------------------------------------------- items and enemies

void DrawItemLayer(int f, int shake) {
    SetDrawFilterMode(SAMPLING_BILINEAR);
    SpriteCell* cell = &g_spriteSheets[kSheetItem][0];
    for (const Item& item : g_items) {
        if (!item.active || item.kind != 0) continue;
        if (item.age > 3500 && (item.age / 2) % 2 == 0) continue; // blinking before it goes
        // Items with the plain value are tinted orange-red.
        bool plain = item.value == ITEM_VALUE_PLAIN;
        if (plain) SetDrawTint(255, 96, 64);
        double angle = (256 - item.direction) * kAngleStep;
        Blend(BLEND_MODE_ADD, 192);
        DrawSpriteRotatedCam((int)item.x, (int)(item.y + shake), 1.0, angle, cell, 1, 0, 1);
        // A faint second pass on alternate two-frame periods gives a flicker.
        if ((f / 2) % 2 == 0) {
            Blend(BLEND_MODE_ADD, 32);
            DrawSpriteRotatedCam((int)item.x, (int)(item.y + shake), 1.0, angle, cell, 1, 0, 1);
        }
        if (plain) ResetTint();
    }
    SetDrawFilterMode(SAMPLING_NEAREST);
}

// The life and chain-hold bars over the chained enemy. A partner that
// shares the boss's life shows slot 0's.
void DrawChainedEnemyBar(int shake) {
    const EnemySlot* target = ChainTarget();
    if (!target) return;
    // A partner that shares the boss's life shows slot 0's hp and maxHp.
    const EnemySlot& life = target->sharesBossHp ? g_enemySlots[0] : *target;
    int h = life.hp < 0 ? 0 : life.hp;
    int m = life.maxHp;
    // The hold bar is 72 pixels at 50 or more; for example, 25 fills 36 pixels.
    int c = target->chainHoldTimer < 50 ? target->chainHoldTimer : 50;
    int x = (int)target->x, y = (int)target->y + shake;
    Blend(BLEND_MODE_ALPHA, 128);
    // A half-alpha red strip marks the full length of the life bar.
    DrawBoxCam(x - 36, y - 40, x + 36, y - 42, MakeScreenColor(255, 0, 0), 1, 1);
    Blend(BLEND_MODE_ALPHA, 192);
    DrawBoxCam(x - 36, y - 44, x - 36 + c * 72 / 50, y - 45, MakeScreenColor(255, 255, 255), 1, 1);
    Blend(BLEND_MODE_NONE, 255);
    // An enemy without a life total has no life bar to show.
    if (m != 0) DrawBoxCam(x - 36, y - 40, x - 36 + h * 72 / m, y - 42, MakeScreenColor(160, 255, 160), 1, 1);
}

// ---------------------------------------------------------------- characters

// One picture of a character: the dash tilt, the air spin or the plain
// frame placed by its anchor. `topLeftX` overrides the anchor placement of a
// plain frame: afterimages are centred on their trail point instead.
void DrawCharacterPicture(const PlayerState& p, int record, int action, int frame, int x, int y, int shake,
                          const int* topLeftX) {
    // Action and frame are masked to the 32 by 32 cells of each record's sheet.
    SpriteCell* cell = &g_playerSheets[record][action & 31][frame & 31];
    int facing = p.facing;
    if (action == 3) {
        // A dash (action 3) is drawn rotated by the dash angle, offset by half a turn when facing
        // is set.
        int steps = facing ? 128 - p.dashAngle : 256 - p.dashAngle;
        DrawSpriteRotatedCam(x, y - 16 + shake, 1.0, steps * kAngleStep, cell, 1, facing, 1);
        return;
    }
    // A knocked-down character spinning in the air (reaction 4, not in hit stop) turns 16 steps
    // per state tick, one full turn every 16 ticks, using frame 0 of the action.
    if (p.state >= 9 && p.reaction == 4 && p.airborne && p.hitStop == 0) {
        int spin = 16 * FloorMod(p.stateTick, 16);
        int steps = facing ? spin : 256 - spin;
        DrawSpriteRotatedCam(x, y + shake, 1.0, steps * kAngleStep, &g_playerSheets[record][action & 31][0],
                             1, facing, 1);
        return;
    }
    const FrameRecord& fr = p.frames[action & 31][frame & 31];
    // The frame's anchor point is placed at the character's position, 24 pixels lower.
    int top = y - fr.anchorY + 24 + shake;
    // A mirrored frame measures its anchor from the right edge: x + anchorX - cellWidth.
    if (facing == 0)
        DrawSpriteCam(topLeftX ? *topLeftX : x - fr.anchorX, top, cell, 1, 1, 0);
    else
        DrawSpriteMirroredCam(topLeftX ? *topLeftX : x + fr.anchorX - fr.cellWidth, top, cell, 1, 1);
}

void DrawCharacter(int record, int f, int shake) {
    PlayerState& p = g_players[record];
    if (p.hidden) return;
    // The frame is saved and put back at the end, so the frame PickPlayerFrame picks is used only
    // for this draw.
    uint8_t savedFrame = p.frame;
    PickPlayerFrame(&p);
    int a = p.action, k = p.frame;
    int x = (int)p.x, y = (int)p.y;
    SetDrawFilterMode(SAMPLING_BILINEAR);

    if (p.state >= 8 && p.airborne && p.reaction == 2) {
        // The sparkle's counter is taken in float from the record's own y.
        float qf = (float)f * p.y + (float)(17 * p.stateTick);
        // q feeds the sparkle's angle (0-256 steps) and its scale (61 sizes), so these change with
        // both the frame and the record's height.
        int64_t q = (int64_t)qf;
        Blend(BLEND_MODE_ADD, (int)FloorMod64(q, 129) * 96);
        double angle = FloorMod64(q, 257) * kAngleStep;
        if (g_stage == 6)
            DrawSpriteRotatedCam(x, y - 12 + shake, 1 + FloorMod64(q, 61) * 0.02, angle, EnemyEffectCell(90),
                                 1, 0, 1);
        else
            DrawSpriteRotatedCam(x, y - 12 + shake, 0.5 + FloorMod64(q, 61) * 0.01, angle,
                                 EnemyEffectCell(11), 1, 0, 1);
    }

    int t = g_tagFlashTimer;
    if (t > 0) {
        // The tag flash fades with t, capped at alpha 128; its scale is 0.9 at t = 24 and 0.864 at
        // t = 12.
        int alpha = t * 128 / 24;
        Blend(BLEND_MODE_ADD, alpha < 128 ? alpha : 128);
        DrawSpriteRotatedCam(x, y - 12 + shake, 0.9 - (24 - t) * 0.003, FloorMod(2 * t, 256) * kAngleStep,
                             PlayerEffectCell(16), 1, 0, 1);
    }
    SetDrawFilterMode(SAMPLING_NEAREST);

    // Afterimages show in states 5 and 6 or after an air dash: blue for dash kind 0 and red
    // otherwise.
    if (p.state == 5 || p.state == 6 || p.airDashUsed) {
        if (p.dashKind == 0)
            SetDrawTint(0, 0, 255);
        else
            SetDrawTint(255, 0, 0);
        // The oldest image (i = 7, alpha 16) is drawn first and the newest (i = 0, alpha 128)
        // last, so newer images cover older ones.
        for (int i = 7; i >= 0; i--) {
            Blend(BLEND_MODE_ALPHA, 16 * (8 - i));
            int ha = p.actionHistory[i], hf = p.frameHistory[i];
            // The left edge is set so the frame's width is centred on the trail point.
            int left = p.xHistory[i] - p.frames[ha & 31][hf & 31].cellWidth / 2;
            DrawCharacterPicture(p, record, ha, hf, p.xHistory[i], p.yHistory[i], shake, &left);
        }
        ResetTint();
    }

    // During the tag flash, every fourth frame is drawn at alpha 192.
    bool blink = t > 0 && f % 4 == 0;
    if (blink)
        Blend(BLEND_MODE_ALPHA, 192);
    else
        Blend(BLEND_MODE_NONE, 255);
    DrawCharacterPicture(p, record, a, k, x, y, shake, nullptr);
    // The incoming character gets an added glow on top; alpha is 255 at a freeze timer of 20 and
    // 127 at 14.
    if (record == g_activePlayer && g_freezeTimer > 8 && g_tagCooldown >= 60 && !blink) {
        Blend(BLEND_MODE_ADD, (g_freezeTimer - 8) * 255 / 12);
        DrawCharacterPicture(p, record, a, k, x, y, shake, nullptr);
    }
    p.frame = savedFrame;
}

// ---------------------------------------------------------------- front layers

void DrawFrontStrips(int shake) {
    SetDrawFilterMode(SAMPLING_BILINEAR);
    for (const Effect& e : g_backgroundEffects) {
        // Only background effects of kind 501 are strips.
        if (!e.active || e.kind != 501) continue;
        SetDrawTint(255, 128, 128);
        Blend(BLEND_MODE_ADD, (int)(96 + 8 * Wave(e.life)));
        // Each strip is a stretched background cell centred at y = 590.
        DrawSpriteRotatedCam((int)e.x, shake + 590, 4.0, 0.0, &g_backgroundCells[1], 1, 0, 1);
        ResetTint();
    }
    SetDrawFilterMode(SAMPLING_NEAREST);
}

void DrawAttackObjects() {
    SetDrawFilterMode(SAMPLING_NEAREST);
    for (AttackObject& obj : g_attackObjects) {
        if (obj.state == 0) continue;
        if (obj.owner == 0)
            DrawPlayerHitbox(&obj);
        else
            DrawEnemyShot(&obj);
    }
}

void DrawScreenFlash() {
    if (g_flashTimer <= 0) return;
    int alpha = 255;
    // Past flashLength the flash stays at full strength, and within it the flash fades; for
    // example, length 20 and timer 10 give 127. A length of 0 keeps it at 255.
    if (g_flashTimer <= g_flashLength && g_flashLength > 0) alpha = g_flashTimer * 255 / g_flashLength;
    Blend(BLEND_MODE_ADD, alpha);
    FillScreen(255, 255, 255);
}

void DrawTransitionOverlays() {
    if (g_zoomOutCounter > 0) {
        // Eight copies at rising growth rates spread the capture into a zoom trail.
        static const float kGrowth[8] = {0.002f,  0.0023f, 0.0026f, 0.0029f,
                                         0.0032f, 0.0035f, 0.0038f, 0.0041f};
        int t = g_zoomOutCounter;
        SetDrawFilterMode(SAMPLING_BILINEAR);
        // Scale grows with the square of elapsed frames; at t = 30 with k = 0.002 the scale is 1 +
        // 900 × 0.002 = 2.8.
        Blend(BLEND_MODE_ALPHA, t * 64 / 60);
        for (float k : kGrowth)
            DrawSpriteRotatedCam(400, 300, 1 + (60 - t) * (60 - t) * (double)k, 0.0, &g_captureCell, 0, 0, 0);
        // Both counters tick down only when this runs, so fast-forwarded frames that return early
        // do not advance them.
        g_zoomOutCounter--;
        SetDrawFilterMode(SAMPLING_NEAREST);
    }
    if (g_fadeCounter > 0) {
        Blend(BLEND_MODE_NONE, 255);
        for (int k = 0; k < 4; k++)
            DrawSpriteRotatedCam(400, 300, 1.0, 0.0, &g_captureCell, 0, 0, 0);
        g_fadeCounter--;
    }
}

// ---------------------------------------------------------------- F1 and F4

// What both the abandon and the restart do first: the frame loop captures
// this black frame and zooms out of it.
void EndRunFrame() {
    g_freezeTimer = 0;
    StopSoundHandle(g_bgmHandle);
    g_zoomCapture = 1;
    g_fastForward = 0;
    g_abandonRequested = 0;
    OpenInGameMenu(1);
    // The black rectangle is the frame that the loop captures.
    DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
}

void AbandonToTitle() {
    g_inputLock = 0;
    g_gameMode = GAME_MODE_TITLE;
    // A mode frame of -30 gives the title 30 frames before reaching 0.
    g_modeFrame = -30;
    g_bossIntroFrame = 0;
    EndRunFrame();
    // Clearing life frees every title-card spark.
    for (TitleCardParticle& particle : g_titleCardParticles)
        particle.life = 0;
    LoadGameResources(0);
}

// The run starts over as a normal run from the current stage and area.
void RestartArea() {
    // The character pair selects the best-score row.
    int pair = GetPairIndex(g_firstCharacter, g_secondCharacter);
    EndRunFrame();
    g_bossRush = 0;
    g_cpTotal = 1000;
    // Any difficulty above extra reads the easy column of the best-score table.
    int difficulty = g_difficulty <= DIFFICULTY_EXTRA ? (int)g_difficulty : (int)DIFFICULTY_EASY;
    g_hiScore = g_bestNormal.bestScore[pair][difficulty];
    g_modeFrame = 0;
    g_runTime = 0;
    g_records.reserved1c66 = 0;
    g_stageCardCountdown = 210;
    g_score = 0;
    g_areaStartScore = 0;
    g_specialGauge = 0;
    g_prevSpecialGauge = 0;
    g_teamBalance[0] = 0;
    // Practice mode starts with a gauge of 3000.
    if (g_practiceMode) g_specialGauge = 3000;
    // The high score shown is never below 1000.
    if (g_hiScore < 1000) g_hiScore = 1000;
    g_inputLock = 1;
    LoadGameResources(1);
}

} // namespace

bool DrawStageFrame() {
    // The shake counts down only while the in-game menu is closed.
    if (!g_inGameMenuOpen && g_shakeTimer > 0) g_shakeTimer--;
    int s = GetScreenShakeOffset();
    UpdateCamera();

    // Abandon takes priority over restart; both skip drawing the rest of the frame and return
    // false.
    if (g_abandonRequested || IsKeyDown(SCANCODE_F1) == 1) {
        AbandonToTitle();
        return false;
    }
    if (IsKeyDown(SCANCODE_F4) == 1) {
        RestartArea();
        return false;
    }
    // While fast-forwarding, only one frame in 16 is drawn, and the frame still counts as drawn.
    if (g_fastForward && g_frameCount % 16 != 0) return true;

    int f = g_modeFrame;
    // pf counts frames since the boss intro frame; the rings appear from pf 100.
    int pf = g_modeFrame - g_bossIntroFrame;
    Blend(BLEND_MODE_NONE, 255);
    SetDrawFilterMode(SAMPLING_NEAREST);

    // The dim or dark tint covers the whole world part of the frame: it is
    // set before the first layer and set again after every layer that may
    // change it (a layer that tints a sprite sets the tint back to white).
    // Only the final stage's tile map is drawn untinted.
    SetSceneTint();
    DrawBackdrop(f, s);
    SetDrawFilterMode(SAMPLING_BILINEAR);
    DrawBackgroundEffects(0, s);
    SetSceneTint();

    SetDrawFilterMode(SAMPLING_NEAREST);
    Blend(BLEND_MODE_NONE, 255);
    // On stage 6 the tile map is drawn with a white tint.
    if (g_stage == 6) ResetTint();
    DrawTileMap(0, -s);
    SetSceneTint();

    SetDrawFilterMode(SAMPLING_BILINEAR);
    DrawBackgroundEffects(1, s); // leaves the tint white
    SetSceneTint();

    DrawChainTargetMarker(f, s);
    DrawPairRings(f, pf, s);
    DrawBossRings(f, pf, s);
    SetSceneTint();
    DrawItemLayer(f, s);
    SetSceneTint();

    Blend(BLEND_MODE_NONE, 255);
    SetDrawFilterMode(SAMPLING_NEAREST);
    DrawEnemies(); // leaves the tint white
    SetSceneTint();

    DrawChainedEnemyBar(s);
    // The partner is drawn first so that the active character ends up on top.
    DrawCharacter(g_partnerPlayer & 1, f, s);
    SetSceneTint();
    DrawCharacter(g_activePlayer & 1, f, s);
    SetSceneTint();

    // A foreground map draws the tiles again at alpha 160 over the characters.
    if (g_foregroundMap) {
        Blend(BLEND_MODE_ALPHA, 160);
        DrawTileMap(0, -s);
    }
    DrawFrontStrips(s);
    SetSceneTint();
    DrawAttackObjects();
    SetSceneTint();
    DrawEffects();
    SetSceneTint();

    Blend(BLEND_MODE_NONE, 255);
    SetDrawFilterMode(SAMPLING_BILINEAR);
    DrawBossIntro();
    SetSceneTint();
    DrawSpecialSlots();
    SetSceneTint();
    DrawScreenFlash();

    // Screen layers: cards, HUD and sequences start from white, never dimmed.
    ResetTint();
    Blend(BLEND_MODE_NONE, 255);
    if (g_stage == 6) DrawFinalBossCards();
    if (g_phaseBonusPopupTimer > 0 && g_phaseBonusPopupTimer < 97) DrawPhaseBonusPopup();
    DrawHud();
    SetDrawFilterMode(SAMPLING_NEAREST);
    DrawAreaSequences();
    // The loading indicator shows for the first 32 frames of the mode.
    if (f < 32) DrawLoadingIndicator(1);
    // The overlays come last, so the zoom-out and fade cover the whole frame.
    DrawTransitionOverlays();
    return true;
}
