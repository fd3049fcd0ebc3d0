// The effect spawners. Each takes the first free record of its pool; a
// burst walks the pool once, filling free records in slot order, and keeps
// what it started when the pool runs out. Random numbers are drawn one at a
// time, in the order the record's fields are listed, and only for a record
// that starts.
#include <cstdint>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/effect_common.h"
#include "stage/effects.h"
#include "stage/stage.h"

// Only the kind, position, velocity, direction and life are written here; variant, variant2,
// speed, param, param2 and the trail histories keep whatever the record last held, so each spawner
// sets the ones its kind reads after this call.
void StartEffectRecord(Effect* e, int kind, float x, float y, float vx, float vy, int direction, int life) {
    e->active = 1;
    e->kind = (uint16_t)kind;
    e->x = x;
    e->y = y;
    e->vx = vx;
    e->vy = vy;
    e->direction = (uint16_t)direction;
    // A record is freed when its count reaches exactly 0, so a life below 1
    // would keep it forever: such a spawn lives one frame.
    e->life = life < 1 ? 1 : life;
}

namespace {

// A linear scan from slot 0, so single spawns fill the lowest free slot; a full pool gives
// nullptr, and every single spawner then returns before drawing any random number.
Effect* FirstFreeEffect() {
    for (Effect& e : g_effects)
        if (e.active == 0) return &e;
    return nullptr;
}

// Calls fill(record, n, slot) for up to `count` free records in slot order.
template <class Fill> void StartBurst(int count, Fill fill) {
    // n counts records started, so a burst's fill can choose by index (particle or centre), while
    // slot is passed for choices that follow the pool position.
    int n = 0;
    // The walk stops at the pool end or once count records have started, whichever comes first.
    // With only five free records, SpawnHitRing starts five particles and no centre, because the
    // centre is index 8.
    for (int slot = 0; slot < EFFECT_POOL_SIZE && n < count; slot++) {
        if (g_effects[slot].active != 0) continue;
        fill(&g_effects[slot], n, slot);
        n++;
    }
}

// A particle thrown from (x, y): it starts `out` px along d and moves at
// `speed` along d.
void StartParticle(Effect* e, int kind, float x, float y, int out, float speed, int d, int life) {
    // The offset and the velocity share the unit vector for d, so out 24 and speed 9 start the
    // particle 24 px from (x, y) and move it 9 px a frame further along the same line.
    StartEffectRecord(e, kind, x + out * DirectionX(d), y + out * DirectionY(d), speed * DirectionX(d),
                      speed * DirectionY(d), d, life);
}

// Two draws: a coarse eighth of the turn, then a step within it.
int ScatterDirection() {
    // The coarse draw is scaled by 32 and the fine draw added before wrapping: eighth 3 and step
    // 10 give direction 106.
    const int eighth = GetRandomUpTo(7);
    const int step = GetRandomUpTo(32);
    return WrapDirection(32 * eighth + step);
}

} // namespace

// ---------------------------------------------------------------- general spawners

void SpawnEffect(float x, float y, int kind, int life, int variant, int direction) {
    // A full pool drops the spawn silently.
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // The direction is stored as passed: some kinds keep a coordinate there.
    StartEffectRecord(e, kind, x, y, 0, 0, direction, life);
    e->variant2 = (uint16_t)variant;
}

void SpawnMovingEffect(float x, float y, float speed, int direction, int kind, int life, bool outward,
                       int variant) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // Clamped here as well as in StartEffectRecord because the inward start below multiplies by
    // life and needs the clamped value.
    if (life < 1) life = 1;
    const float vx = speed * DirectionX(direction);
    const float vy = speed * DirectionY(direction);
    // Outward starts one step past (x, y) and moves away. Inward starts life steps back along the
    // line, so with one step per frame it reaches (x, y) on its last frame: speed 2, life 10 and
    // DirectionX 1 start it at x - 20.
    if (outward)
        StartEffectRecord(e, kind, x + vx, y + vy, vx, vy, direction, life);
    else
        StartEffectRecord(e, kind, x - life * vx, y - life * vy, vx, vy, direction, life);
    // Kept so behaviours that call Steer can rebuild the velocity from speed and direction.
    e->speed = speed;
    e->variant2 = (uint16_t)variant;
}

// ---------------------------------------------------------------- player spawners

void SpawnPlayerPopup(PlayerState* player, int text) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // Texts 4 to 6 rise fast and text 9 rises slowly; both start 32 px above the player, while
    // every other text starts 64 px above and stays still.
    const bool rising = text == 4 || text == 5 || text == 6;
    const bool low = rising || text == 9;
    const float vy = rising ? -9.0f : text == 9 ? -4.0f : 0.0f;
    const int life = text == 0 || text == 1 || text == 6 ? 57 : 56;
    StartEffectRecord(e, EFFECT_POPUP, player->x, player->y - (low ? 32 : 64), 0, vy, 0, life);
    e->variant = (uint16_t)text;
    // The rising texts get 99 in param2 in place of a player index.
    e->param2 = rising ? 99 : player->index;
}

void SpawnPlayerFlashEffect(PlayerState* player, int variant) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, EFFECT_PLAYER_FLASH, player->x, player->y, 0, 0, 0, 20);
    e->variant = (uint16_t)variant;
}

void SpawnStayMarkerEffect(PlayerState* player) {
    // No marker is placed while the area end counter runs.
    if (g_areaEndCounter > 0) return;
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // The offset follows the mode frame, stepping the direction by 4 each frame, so successive
    // markers swing up to 32 px either side of the player.
    const float x = player->x + 32 * DirectionY(4 * g_modeFrame);
    StartEffectRecord(e, EFFECT_STAY_MARKER, x, player->y, 0, 0, 0, 32);
    e->variant = 0;
}

void SpawnJumpDust(PlayerState* player) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, EFFECT_JUMP_DUST, player->x, player->y + 24, 0, 0, 0, 8);
}

void SpawnDashBurst(PlayerState* player) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // The dash angle is kept as the record's direction.
    StartEffectRecord(e, EFFECT_DASH_BURST, player->x, player->y - 6, 0, 0, player->dashAngle, 8);
}

void SpawnDashDebris(PlayerState* player) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // The draws run dx, dy, spread, boost, variant, the order the record's fields use; each offset
    // is recentred by subtracting 12.
    const int dx = GetRandomUpTo(24);
    const int dy = GetRandomUpTo(24);
    // The spread's side flips every four mode frames.
    const int side = (g_modeFrame / 4) % 2 == 0 ? 1 : -1;
    const int spread = GetRandomUpTo(16);
    const int d = WrapDirection(player->dashAngle + side * spread);
    const int boost = GetRandomUpTo(16);
    // The speed is negative, so the velocity points against d: boost 10 gives -6, that is 6 px a
    // frame backwards.
    const float speed = (float)-(4 + 0.2 * boost); // thrown backwards
    const int variant = GetRandomUpTo(2);
    StartEffectRecord(e, EFFECT_DASH_DEBRIS, player->x + (dx - 12), player->y + (dy - 12),
                      speed * DirectionX(d), speed * DirectionY(d), d, 16);
    e->variant = (uint16_t)variant;
    e->param = player->dashKind != 0 ? 1 : 0;
}

void SpawnChargeStartEffect(PlayerState* player) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, EFFECT_CHARGE_START, player->x, player->y, 0, 0, 0, 16);
    // The owning player's index rides in variant2.
    e->variant2 = player->index;
}

// ---------------------------------------------------------------- hit spawners

void SpawnHitEffect(float x, float y, int variant, int direction) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    int d;
    // Variant 1 aims within a few steps of direction (spread 6 gives direction + 2) and lives 12
    // frames; any other variant takes a fully random direction and lives 8.
    if (variant == 1) {
        const int spread = GetRandomUpTo(8);
        d = WrapDirection(direction + spread - 4);
    } else {
        d = GetRandomUpTo(255);
    }
    StartEffectRecord(e, EFFECT_HIT, x, y, 0, 0, d, variant == 1 ? 12 : 8);
    e->variant = (uint16_t)variant;
}
// Each overload reads only the object's position and forwards it.
void SpawnHitEffect(EnemySlot* enemy, int variant, int direction) {
    SpawnHitEffect(enemy->x, enemy->y, variant, direction);
}
void SpawnHitEffect(PlayerState* player, int variant, int direction) {
    SpawnHitEffect(player->x, player->y, variant, direction);
}
void SpawnHitEffect(AttackObject* obj, int variant, int direction) {
    SpawnHitEffect(obj->x, obj->y, variant, direction);
}

void SpawnShotEndEffect(float x, float y) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // Only the direction is drawn; the record stands still for its six frames.
    const int d = GetRandomUpTo(255);
    StartEffectRecord(e, EFFECT_SHOT_END, x, y, 0, 0, d, 6);
}
void SpawnShotEndEffect(AttackObject* shot) {
    SpawnShotEndEffect(shot->x, shot->y);
}

// Eight particles fly out 32 px a frame, then the centre takes the next
// free record.
void SpawnHitRing(float x, float y) {
    // Particle n takes the eighth of the turn at 32 * n plus a jitter, so n 3 with jitter 5 aims
    // at 101; the ninth record, if one is free, is the centre.
    StartBurst(9, [&](Effect* e, int n, int) {
        if (n < 8) {
            const int d = WrapDirection(32 * n + GetRandomUpTo(24));
            StartParticle(e, EFFECT_RING_PARTICLE, x, y, 0, 32, d, 16);
        } else {
            const int d = GetRandomUpTo(255);
            StartEffectRecord(e, EFFECT_RING_CENTRE, x, y, 0, 0, d, 16);
        }
    });
}
void SpawnHitRing(EnemySlot* enemy) {
    SpawnHitRing(enemy->x, enemy->y);
}
void SpawnHitRing(PlayerState* player) {
    SpawnHitRing(player->x, player->y);
}
void SpawnHitRing(AttackObject* obj) {
    SpawnHitRing(obj->x, obj->y);
}

// Sixteen particles fanned about `direction`: the spread leans one way or
// the other by the parity of the record's own slot.
void SpawnHitFan(float x, float y, int direction) {
    // The lean follows the slot's parity, not n, so if every free slot is even the whole fan leans
    // one way.
    StartBurst(16, [&](Effect* e, int, int slot) {
        const int spread = GetRandomUpTo(12);
        // The spread is halved after its sign is set: spread 10 in an odd slot gives direction -
        // 5.
        const int d = WrapDirection(direction + (slot % 2 == 0 ? spread : -spread) / 2);
        const int r = GetRandomUpTo(12);
        // The speed falls with the square of the second draw: r 10 gives 24 - 15, that is 9 px a
        // frame.
        const float speed = (float)(24 - 0.15 * (r * r));
        StartParticle(e, EFFECT_FAN_PARTICLE, x, y, 24, speed, d, 16);
    });
}
void SpawnHitFan(EnemySlot* enemy, int direction) {
    SpawnHitFan(enemy->x, enemy->y, direction);
}
void SpawnHitFan(PlayerState* player, int direction) {
    SpawnHitFan(player->x, player->y, direction);
}
void SpawnHitFan(AttackObject* obj, int direction) {
    SpawnHitFan(obj->x, obj->y, direction);
}

void SpawnDirectedSpark(float x, float y, int direction) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // Subtracting 4 centres the jitter on direction.
    const int spread = GetRandomUpTo(8);
    StartEffectRecord(e, EFFECT_DIRECTED_SPARK, x, y, 0, 0, WrapDirection(direction + spread - 4), 16);
}
void SpawnDirectedSpark(EnemySlot* enemy, int direction) {
    SpawnDirectedSpark(enemy->x, enemy->y, direction);
}
void SpawnDirectedSpark(PlayerState* player, int direction) {
    SpawnDirectedSpark(player->x, player->y, direction);
}
void SpawnDirectedSpark(AttackObject* obj, int direction) {
    SpawnDirectedSpark(obj->x, obj->y, direction);
}

void SpawnImpactFlash(float x, float y, int extraLife) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // The variant is drawn before the record starts; an extraLife below -3 still gives a one-frame
    // life through the clamp in StartEffectRecord.
    const int variant = GetRandomUpTo(255);
    StartEffectRecord(e, EFFECT_IMPACT_FLASH, x, y, 0, 0, 0, extraLife + 4);
    e->variant = (uint16_t)variant;
}

void SpawnHitShockwave(float x, float y) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, EFFECT_HIT_SHOCKWAVE, x, y, 0, 0, 0, 32);
    // Reset because the update adds to variant2 every frame for this kind, and the record may hold
    // a previous occupant's value.
    e->variant2 = 0;
}
void SpawnHitShockwave(EnemySlot* enemy) {
    SpawnHitShockwave(enemy->x, enemy->y);
}
void SpawnHitShockwave(PlayerState* player) {
    SpawnHitShockwave(player->x, player->y);
}
void SpawnHitShockwave(AttackObject* obj) {
    SpawnHitShockwave(obj->x, obj->y);
}

// Eight heavy particles thrown up and out, then the centre.
void SpawnLargeHitRing(float x, float y) {
    StartBurst(9, [&](Effect* e, int n, int) {
        if (n < 8) {
            const int d = WrapDirection(32 * n + GetRandomUpTo(24));
            const int boost = GetRandomUpTo(16);
            // Boost 10 gives 8.8 px a frame, against the fixed 32 px of the small ring.
            const float speed = (float)(6.8 + 0.2 * boost);
            StartParticle(e, EFFECT_LARGE_RING_PARTICLE, x, y, 32, speed, d, 24);
            // Applied after the particle is aimed, so all eight share the same vertical bias of -3
            // on top of their spread.
            e->vy = e->vy - 3;
        } else {
            const int d = GetRandomUpTo(255);
            // The centre drifts at -0.1 vertically while its particles fly.
            StartEffectRecord(e, EFFECT_LARGE_RING_CENTRE, x, y, 0, -0.1f, d, 24);
        }
    });
}
void SpawnLargeHitRing(EnemySlot* enemy) {
    SpawnLargeHitRing(enemy->x, enemy->y);
}
void SpawnLargeHitRing(PlayerState* player) {
    SpawnLargeHitRing(player->x, player->y);
}
void SpawnLargeHitRing(AttackObject* obj) {
    SpawnLargeHitRing(obj->x, obj->y);
}

void SpawnImpactBlast(float x, float y, int where) {
    int kind;
    // Floor blasts sit 24 px below the point; the wall case below replaces both coordinates.
    float bx = x, by = y + 24;
    switch (where) {
    case 0: kind = EFFECT_FLOOR_BLAST; break;
    case 1:
        kind = EFFECT_WALL_BLAST;
        // The wall side follows which side of 320 the point is on: x 400 puts the blast at 800, x
        // 100 at 0.
        bx = x > 320 ? 800.0f : 0.0f;
        by = y;
        break;
    case 2: kind = EFFECT_FLOOR_BLAST_ALT; break;
    // An unknown place returns before a record is taken, so no sound plays.
    default: return;
    }
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, kind, bx, by, 0, 0, 0, 8);
    // The sound plays only when a record started.
    PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND);
}
void SpawnImpactBlast(EnemySlot* enemy, int where) {
    SpawnImpactBlast(enemy->x, enemy->y, where);
}
void SpawnImpactBlast(PlayerState* player, int where) {
    SpawnImpactBlast(player->x, player->y, where);
}
void SpawnImpactBlast(AttackObject* obj, int where) {
    SpawnImpactBlast(obj->x, obj->y, where);
}

// Eight particles of kind centreKind + 1, then the centre. Du's burst
// (centre 46) also scatters eight motes in the background pool, in a walk of
// their own after the main burst: they start even when the main pool is full.
void SpawnRingBurst(float x, float y, int centreKind) {
    StartBurst(9, [&](Effect* e, int n, int) {
        if (n < 8) {
            const int d = WrapDirection(32 * n + GetRandomUpTo(24));
            const int boost = GetRandomUpTo(8);
            const float speed = (float)(2.8 + 0.05 * boost);
            // The particle kind is centreKind + 1, so any centre kind passed here needs its
            // particle kind numbered right after it.
            StartParticle(e, centreKind + 1, x, y, 32, speed, d, 24);
        } else {
            const int d = GetRandomUpTo(255);
            StartEffectRecord(e, centreKind, x, y, 0, -0.1f, d, 24);
        }
    });
    if (centreKind != EFFECT_DU_RING_CENTRE) return;
    int n = 0;
    // This walk has its own counter and starts again at background slot 0, independent of how the
    // main burst went.
    for (Effect& e : g_backgroundEffects) {
        if (n == 8) break;
        if (e.active != 0) continue;
        const int d = WrapDirection(32 * n + GetRandomUpTo(31));
        const int boost = GetRandomUpTo(16);
        // n / 4 is integer division, so motes 4 to 7 get 1.5 px a frame more: n 5 with boost 8
        // gives 0.5 + 1.5 + 0.32 = 2.32.
        const float speed = (float)(0.5 + 1.5 * (n / 4) + 0.04 * boost);
        const float vx = speed * DirectionX(d);
        const float vy = speed * DirectionY(d);
        const int fade = GetRandomUpTo(16);
        const int size = GetRandomUpTo(16);
        // Motes start four steps out and live between 42 frames and 42 less the fade draw.
        StartEffectRecord(&e, BACKGROUND_EFFECT_RING_MOTE, x + 4 * vx, y + 4 * vy, vx, vy, d, 42 - fade);
        // The speed is kept for the motes' wander, which rebuilds velocity from it each move.
        e.speed = speed;
        e.variant2 = (uint16_t)size;
        n++;
    }
}
void SpawnRingBurst(EnemySlot* enemy, int centreKind) {
    SpawnRingBurst(enemy->x, enemy->y, centreKind);
}
void SpawnRingBurst(PlayerState* player, int centreKind) {
    SpawnRingBurst(player->x, player->y, centreKind);
}
void SpawnRingBurst(AttackObject* obj, int centreKind) {
    SpawnRingBurst(obj->x, obj->y, centreKind);
}

// Thirty-two particles thrown upward in two rings of sixteen.
void SpawnFountainBurst(float x, float y, int facing) {
    StartBurst(32, [&](Effect* e, int n, int) {
        // n % 16 picks one of sixteen sectors 16 steps wide, and n / 16 puts the second ring 5 px
        // a frame faster: n 20 aims at 64 plus a jitter with speed 11.8 plus 0.2 per boost.
        const int d = WrapDirection(16 * (n % 16) + GetRandomUpTo(14));
        const int boost = GetRandomUpTo(24);
        const float speed = (float)(6.8 + 5 * (n / 16) + 0.2 * boost);
        const int size = GetRandomUpTo(4);
        // Each particle starts two steps out, and its vertical velocity is lowered by 3 after
        // aiming.
        StartEffectRecord(e, EFFECT_FOUNTAIN_PARTICLE, x + 2 * speed * DirectionX(d),
                          y + 2 * speed * DirectionY(d), speed * DirectionX(d), speed * DirectionY(d) - 3, d,
                          32);
        e->speed = speed;
        e->variant2 = (uint16_t)size;
        // The update later pushes vx by (2 * variant - 1) * 3, so facings 0 and 1 push opposite
        // ways.
        e->variant = (uint16_t)facing;
    });
}
void SpawnFountainBurst(PlayerState* player) {
    SpawnFountainBurst(player->x, player->y, player->facing);
}
void SpawnFountainBurst(AttackObject* obj) {
    SpawnFountainBurst(obj->x, obj->y, obj->facing);
}

// ---------------------------------------------------------------- enemy spawners

void SpawnEnemyAppearEffect(EnemySlot* enemy) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    const int d = GetRandomUpTo(255);
    StartEffectRecord(e, EFFECT_APPEAR_FLASH, enemy->x, enemy->y, 0, 0, d, 32);
    // Set explicitly because StartEffectRecord leaves variant as the previous occupant had it.
    e->variant = 0;
}

void SpawnEnemyAppearSparks(EnemySlot* enemy) {
    const float x = enemy->x, y = enemy->y;
    StartBurst(16, [&](Effect* e, int n, int) {
        const int d = ScatterDirection();
        const int boost = GetRandomUpTo(16);
        // Speed grows by 0.5 per group of four: n 9 with boost 4 gives 1.0 + 0.08 + 0.15 = 1.23.
        const float speed = (float)(0.5 * (n / 4) + 0.02 * boost + 0.15);
        StartParticle(e, EFFECT_APPEAR_SPARK, x, y, 16, speed, d, 48);
        e->variant = 0;
    });
}

// Two flashes a quarter turn apart from one drawn start, then sixteen
// particles. The start is drawn once per call, before the walk.
void SpawnDefeatBurst(float x, float y) {
    // This draw is made even when no record is free.
    const int a = GetRandomUpTo(32);
    StartBurst(18, [&](Effect* e, int n, int) {
        if (n < 2) {
            // Flashes 0 and 1 sit 64 steps apart from the shared start, each with its own small
            // jitter.
            const int d = WrapDirection(a + 64 * n + GetRandomUpTo(8));
            StartEffectRecord(e, EFFECT_DEFEAT_FLASH, x, y, 0, 0, d, 24);
        } else {
            const int d = ScatterDirection();
            const int boost = GetRandomUpTo(16);
            // For particles n 2 to 17, n / 8 gives groups 0, 1 and 2, so the last two are fastest:
            // n 16 with boost 0 gives 3.5.
            const float speed = (float)(1.5 * (n / 8) + 0.1 * boost + 0.5);
            StartParticle(e, EFFECT_DEFEAT_PARTICLE, x, y, 24, speed, d, 48);
        }
        e->variant = 0;
    });
}
void SpawnDefeatBurst(EnemySlot* enemy) {
    SpawnDefeatBurst(enemy->x, enemy->y);
}
void SpawnDefeatBurst(PlayerState* player) {
    SpawnDefeatBurst(player->x, player->y);
}
void SpawnDefeatBurst(AttackObject* obj) {
    SpawnDefeatBurst(obj->x, obj->y);
}

void SpawnEnemyPopup(EnemySlot* enemy, int text) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    // Texts 4 to 11 and 13 onward rise from 32 px above; 0 to 3 and 12 stay still 64 px above.
    const bool rising = (text >= 4 && text <= 11) || text >= 13;
    const int life = text == 0 || text == 1 ? 57 : text == 12 ? 128 : 56;
    StartEffectRecord(e, EFFECT_POPUP, enemy->x, enemy->y - (rising ? 32 : 64), 0, rising ? -6.0f : 0.0f, 0,
                      life);
    e->variant = (uint16_t)text;
    // Only texts 0 to 3 and 12 keep the enemy's slot; the update reads this slot for text 12 to
    // cut the popup short.
    e->param2 = (text >= 0 && text <= 3) || text == 12 ? enemy->slotIndex : 99;
}

void SpawnBossAfterimage(EnemySlot* boss, int variant) {
    Effect* e = FirstFreeEffect();
    if (e == nullptr) return;
    StartEffectRecord(e, EFFECT_BOSS_AFTERIMAGE, boss->x, boss->y, 0, 0, 0, 12);
    // The value goes through a signed byte first, so a passed 255 or -1 is stored as 65535.
    e->variant = (uint16_t)(int8_t)variant; // the boss code passes a signed byte
    e->variant2 = boss->slotIndex;
}

// ---------------------------------------------------------------- special and trail spawners

// A head that floats up, and eight ribbons that orbit it (their trails all
// start where they start).
void SpawnTrailRibbonEffect(int x, int y) {
    // The first free slot becomes the head and is not counted, so the call can take up to nine
    // records; the ribbons keep the head's slot.
    int head = -1;
    int n = 0;
    for (int slot = 0; slot < EFFECT_POOL_SIZE && n < 8; slot++) {
        Effect* e = &g_effects[slot];
        if (e->active != 0) continue;
        if (head < 0) {
            head = slot;
            StartEffectRecord(e, EFFECT_TRAIL_HEAD, (float)x, (float)y, 0, 0, 0, 128);
            continue;
        }
        // Counted before use, so ribbons are numbered 1 to 8.
        n++;
        // The mode frame shifts the starting phase of the whole set, while 32 * n spreads the
        // ribbons around it.
        const int d = WrapDirection(FloorMod(g_modeFrame, 31) + 32 * n);
        const float rx = x + 24 * DirectionX(d);
        // The vertical radius is a fifth of the horizontal one, so the ribbons start on a
        // flattened ellipse.
        const float ry = (float)(y + 4.8 * DirectionY(d));
        StartEffectRecord(e, EFFECT_TRAIL_RIBBON, rx, ry, 12 * DirectionX(d), 12 * DirectionY(d), d, 128);
        e->speed = 12;
        // The ribbon's number sets its place on the orbit in RunRibbon.
        e->param = (int16_t)n;
        // RunRibbon reads the head through this slot number every frame.
        e->variant2 = (uint16_t)head;
        // Every trail entry is filled with the start, so the trail begins collapsed instead of
        // showing the previous occupant's positions.
        for (int k = 0; k < 8; k++) {
            e->xHistory[k] = (int16_t)(int32_t)rx;
            e->yHistory[k] = (int16_t)(int32_t)ry;
            e->directionHistory[k] = (uint16_t)d;
        }
    }
}

// Eight still sparks in four pairs a quarter turn apart, each pair turning
// at its own drawn rate.
void SpawnSpecialStartBurst(int x, int y, int) {
    StartBurst(8, [&](Effect* e, int n, int) {
        // n / 2 puts each pair on the same base direction, 64 steps from the next pair, with the
        // mode frame as the common phase.
        const int d = WrapDirection(64 * (n / 2) + FloorMod(g_modeFrame, 63));
        // The rate goes into param, and the update turns the direction by 248 + param / 2 each
        // frame.
        const int rate = GetRandomUpTo(16);
        StartEffectRecord(e, EFFECT_SPECIAL_START, (float)x, (float)y, 0, 0, d, 32);
        e->speed = 0;
        // variant2 tells the two members of a pair apart.
        e->variant2 = (uint16_t)(n % 2);
        e->param = (int16_t)rate;
    });
}

// ---------------------------------------------------------------- background spawner

void SpawnBackgroundEffect(int kind, int param, int firstSlot) {
    // A start slot outside the background pool starts nothing.
    if (firstSlot < 0 || firstSlot >= BACKGROUND_EFFECT_POOL_SIZE) return;
    // Kind 13 follows an enemy slot: a slot outside the table starts nothing.
    if (kind == 13 && (param < 0 || param >= ENEMY_SLOT_COUNT)) return;
    Effect* e = nullptr;
    // The search starts at firstSlot, so slots below it stay free for other callers.
    for (int slot = firstSlot; slot < BACKGROUND_EFFECT_POOL_SIZE && e == nullptr; slot++)
        if (g_backgroundEffects[slot].active == 0) e = &g_backgroundEffects[slot];
    if (e == nullptr) return;
    const int recordKind = BACKGROUND_EFFECT_KIND_BASE + kind;
    // Read only by kinds 17 to 19, which start at the boss's position.
    const EnemySlot& boss = g_enemySlots[0];
    switch (kind) {
    case 0:
    case 11: {
        // Motes drifting up and to the right (stage 1) or down and to the
        // right (stage 3); they steer by their stored speed.
        const int dx = GetRandomUpTo(199);
        // The draws run dx, dy, boost, direction, variant; stage 3 motes take a wider vertical
        // range.
        const int dy = kind == 0 ? GetRandomUpTo(200) : GetRandomUpTo(300);
        const int boost = GetRandomUpTo(8);
        const float speed = (float)(2 + 0.08 * boost);
        const int d = (kind == 0 ? 56 : 184) + GetRandomUpTo(16);
        const int variant = GetRandomUpTo(16);
        const float y = kind == 0 ? (float)(720 - dy) : (float)(dy - 120);
        // param picks a 200 px column: param 2 with dx 50 starts at x 450. Stage 1 motes live 192
        // frames, stage 3 motes 196.
        StartEffectRecord(e, recordKind, (float)(200 * param + dx), y, speed * DirectionX(d),
                          speed * DirectionY(d), d, kind == 0 ? 192 : 196);
        e->speed = speed;
        e->variant = (uint16_t)variant;
        break;
    }
    case 1: {
        // The band scrolls by its own rule, not along a direction.
        const float speed = (float)(2.5 - param);
        // Param 0 starts at x 0 moving -2.5 px a frame; param 1 starts at x 800 moving +1.5.
        StartEffectRecord(e, recordKind, (float)(800 * param), 536, (2 * param - 1) * speed, 0, 0, 99999);
        e->speed = speed;
        e->variant = (uint16_t)param;
        break;
    }
    case 2: StartEffectRecord(e, recordKind, 0, -600, 0, 0, 0, 99999); break;
    case 3: {
        const int variant = GetRandomUpTo(31);
        StartEffectRecord(e, recordKind, 0, 0, 0, 0, 0, 99999);
        e->variant = (uint16_t)variant;
        break;
    }
    case 5: StartEffectRecord(e, recordKind, 0, 0, 0, 0, 0, 64); break;
    case 6: StartEffectRecord(e, recordKind, 0, 0, 0, 0, 0, 96); break;
    case 7:
    case 8: StartEffectRecord(e, recordKind, 0, 0, 0, 0, 0, 70); break;
    case 9: StartEffectRecord(e, recordKind, 0, 0, 0, 0, 0, 32); break;
    case 10:
        StartEffectRecord(e, recordKind, 400, 220, 0, 0, 0, 99999);
        e->variant = 0;
        break;
    case 12: {
        // Six tiles per row: param 7 gives column 1 and row 1, so x 144 and y 449. Rows are offset
        // 32 px.
        const int column = FloorMod(param, 6), row = param / 6;
        StartEffectRecord(e, recordKind, (float)(128 * column + 32 * row - 16), (float)(224 * row + 225), 0,
                          0, 0, 99999);
        e->variant = 0;
        break;
    }
    case 13: {
        // param was range-checked on entry, so this index stays inside the table.
        const EnemySlot& s = g_enemySlots[param];
        const int boost = GetRandomUpTo(10);
        const float speed = (float)(1.5 + 0.35 * boost);
        // Each draw is made only after a record is found, so nothing is drawn when the pool is
        // full.
        const int d = 58 + GetRandomUpTo(12);
        StartEffectRecord(e, recordKind, s.x, s.y + 6, speed * DirectionX(d), speed * DirectionY(d), d, 8);
        e->variant = 0;
        break;
    }
    case 14:
    case 16:
    case 20:
    case 23: StartEffectRecord(e, recordKind, 400, 300, 0, 0, 0, 99999); break;
    case 17:
        StartEffectRecord(e, recordKind, boss.x, boss.y - 16, 0, 0, 0, 800);
        // variant2 keeps only the parity of the boss's work0.
        e->variant2 = boss.work0 % 2;
        break;
    case 18: StartEffectRecord(e, recordKind, boss.x, boss.y - 16, 0, 0, 0, 99999); break;
    case 19:
        StartEffectRecord(e, recordKind, boss.x, boss.y - 16, 0, 0, 0, 9000);
        e->variant2 = 0;
        break;
    case 21:
        StartEffectRecord(e, recordKind, 400, 300, 0, 0, 0, 99999);
        e->variant2 = 0;
        break;
    case 22: {
        // Half the mode frame, wrapped to a turn: frame 100 gives 50, and the record starts on an
        // 80 px circle around (400, 300).
        const int a = FloorMod(g_modeFrame / 2, 256);
        StartEffectRecord(e, recordKind, 400 + 80 * DirectionX(a), 300 + 80 * DirectionY(a), 0, 0, 0, 24);
        e->variant2 = 0;
        break;
    }
    case 24: StartEffectRecord(e, recordKind, 400, -200, 0, 0, 0, 10000); break;
    default: break; // 4 (started by Du's burst itself), 15 and unknown kinds start nothing
    }
}
