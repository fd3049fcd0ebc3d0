// The stage-5 aides: the tables the stage-5 loader writes for them (the
// frame table also serves the stage-3 aide), Rv2's type-21 aides that chase,
// drift or close in and then strike, and Rv3's type-20 satellites that
// circle it and fire. Neither has pictures or shots of its own: they fire
// the boss's shots by lending themselves to slot 0 for the call, and the
// renderer draws them with code of its own.
#include <cmath>

#include "boss/rv2.h"
#include "boss/rv3.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/effects.h"

using namespace stage5;

namespace {

// Like Rv3Pose, a single-cell picture with hurt time 24, hit stop 2, damage 4, no gauge, decay 3
// and score 1; the aides take no launch and no free flight from it.
constexpr ActionRow AidePose(uint8_t image) {
    return {image, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f};
}
constexpr ActionRow AIDE_ACTION_ROWS[] = {AidePose(0), AidePose(1), AidePose(2),
                                          AidePose(3), AidePose(4), AidePose(5)};

// A row may name several images, which then share its durations, cell, anchor and box.
constexpr FrameRow AIDE_FRAME_ROWS[] = {
    {"0, 1, 2", "4", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"3", "3", "80 x 80, (40, 80)", "same"},
    {"4", "9999", "80 x 80, (40, 80)", "same"},
    {"5", "3", "80 x 80, (40, 80)", "same"},
    {"6, 7", "400", "160 x 96, (116, 92)", "0, 0, 12 x 12"},
    {"8, 9", "9999", "80 x 80, (40, 80)", "0, 32, 32 x 1200"},
};

constexpr ActionTable AIDE_ACTIONS = ExpandActionRows(AIDE_ACTION_ROWS);
constexpr FrameTable AIDE_FRAMES = ExpandFrameRows(AIDE_FRAME_ROWS);

// Aides get knocked away or broken by falling to a fixed hp, not by reaching zero: type-20
// satellites break 100 below AIDE_HP, and type-21 aides are knocked away at 8950.
enum { KNOCK_AWAY_HP = 8950, BREAK_HP = 8900, AIDE_HP = 9000 };
enum { PATTERN_CHASE = 0, PATTERN_DRIFT = 1, PATTERN_CLOSE_IN = 2, PATTERN_RING = 3 };
enum { SATELLITE_ACTIVE = 0, SATELLITE_BROKEN = 1, SATELLITE_WAITING = 2 };
enum { NEAR_SQUARED = 16384 }; // 128 px

constexpr double kStep1024 = 0.006135921875;

// Maps any int onto the 0..255 byte angle, negatives included: Wrap(-3) = ((-3 % 256) + 256) % 256
// = 253.
int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

void Leave(EnemySlot* e) {
    e->state = ENEMY_STATE_FREE;
}

void Spark(const EnemySlot* e) {
    const int variant = GetRandomUpTo(255);
    SpawnEffect(e->x, e->y, EFFECT_RV2_SPARK, 8, variant, 0);
}

void AimAt(EnemySlot* e, float x, float y) {
    e->angle = (uint8_t)Wrap(257 - GetDirectionBetween((int)e->x, (int)e->y, (int)x, (int)y));
}

int32_t DistanceToPlayer(const EnemySlot* e) {
    const PlayerState& p = ActivePlayer();
    return GetDistanceSquared((int)e->x, (int)e->y, (int)p.x, (int)p.y);
}

// Applied once a frame, so 0.95 keeps about 60% of the speed after ten frames.
void Slow(EnemySlot* e, double f) {
    e->vx = (float)(e->vx * f);
    e->vy = (float)(e->vy * f);
}

// A wobble of up to 14 steps either way, then a pull of 2 px a frame along
// the angle.
void Swerve(EnemySlot* e) {
    // The wobble is drawn fresh on every call, so the heading jitters each frame instead of
    // holding one offset.
    const int wobble = GetRandomUpTo(28);
    e->angle = (uint8_t)Wrap(e->angle + wobble - 14);
}
void Pull(EnemySlot* e) {
    BlendVector(&e->vx, &e->vy, 2 * g_cosTable[e->angle] / 256, 2 * g_negSinTable[e->angle] / 256, 32, 1);
}

// Fires one of Rv2's shots (the image's kind) on its behalf.
void FireForRv2(const EnemySlot* aide, int image) {
    // Slot 0 carries only the fields written below while it fires. The loan is handed back
    // straight after the one SpawnEnemyShot call, so the aide's position, angle and image sit in
    // slot 0 only for that call.
    BossSlotLoan loan;
    EnemySlot* s = BorrowBossSlot(&loan);
    s->x = aide->x;
    s->y = aide->y;
    s->angle = aide->angle;
    s->work0 = aide->slotIndex;
    s->state = ENEMY_STATE_ACTION;
    s->image = (uint8_t)image;
    s->frame = 0;
    s->age = 0;
    SpawnEnemyShot(s, aide->age);
    ReturnBossSlot(&loan);
}

void KnockAway(EnemySlot* e) {
    e->work0 = AIDE21_KNOCKED_AWAY;
    const int push = GetRandomUpTo(16);
    // Thrown away from the side the active player faces: facing 0 gives +1.0 to +2.6 px a frame,
    // facing 1 the same leftward. Then 7.2 to 8 px upward, which Aide21Behaviour's 0.3 a frame of
    // gravity bends back down.
    e->vx = (float)((1 + 0.1 * push) * (1 - 2 * ActivePlayer().facing));
    const int lift = GetRandomUpTo(8);
    e->vy = (float)(0.1 * lift - 8);
    Spark(e);
}

void Approach(EnemySlot* e) {
    const int age = e->age;
    const EnemySlot& boss = g_enemySlots[0];
    const PlayerState& p = ActivePlayer();
    // The first 80 frames of every approach, including each restart after age is reset to 0, only
    // brake.
    if (age < 80) {
        Slow(e, 0.95);
        return;
    }
    switch (e->work1) {
    case PATTERN_CHASE:
        if (age < 180) {
            AimAt(e, p.x, p.y);
            Swerve(e);
            e->facing = e->x > p.x ? 1 : 0;
            Pull(e);
        } else {
            // The linger is redrawn each frame, so the end of the wait is a fresh roll every
            // frame, not a fixed time. Resetting age to 0 sends the aide back through the braking
            // and chasing stages.
            const int linger = GetRandomUpTo(128);
            if (age < 240 + linger)
                Slow(e, 0.95);
            else
                e->age = 0;
            if (DistanceToPlayer(e) < NEAR_SQUARED) {
                e->work0 = AIDE21_ATTACK;
                e->age = 0;
            }
        }
        break;
    case PATTERN_DRIFT: {
        // The drift is set once, at age 80: away from an edge within 150 px, else either way, at
        // 1.5 to 2.3 px a frame, with a small vertical drift that turns back from the top and
        // bottom bands.
        if (age == 80) {
            if (e->x > 650) {
                e->facing = 1;
            } else if (e->x < 150) {
                e->facing = 0;
            } else {
                e->facing = GetRandomUpTo(1) == 1 ? 1 : 0;
            }
            const int speed = GetRandomUpTo(8);
            e->vx = (float)((1.5 + 0.1 * speed) * (1 - 2 * e->facing));
            if (e->y < 100) {
                const int r = GetRandomUpTo(8);
                e->vy = (float)(0.1 * r);
            } else if (e->y > 350) {
                const int r = GetRandomUpTo(8);
                e->vy = (float)(-0.1 * r);
            } else {
                const bool up = GetRandomUpTo(1) != 0;
                const int r = GetRandomUpTo(8);
                e->vy = (float)(up ? -0.1 * r : 0.1 * r);
            }
        }
        if (age >= 160 && age <= 207) Slow(e, 0.95);
        const int wait = GetRandomUpTo(128);
        if (age > 232 + wait) {
            e->work0 = AIDE21_ATTACK;
            e->age = 0;
        }
        break;
    }
    case PATTERN_CLOSE_IN:
        if (age < 180) {
            const int dy = GetRandomUpTo(40);
            const int dx = GetRandomUpTo(80);
            // Each slot gets its own target box around the boss. For slot 6, 6 % 4 = 2 and 6 % 2 =
            // 0, so x = boss.x + 0..80 and y = boss.y - 128 + 0..40.
            AimAt(e, boss.x - 160 + dx + 80 * (e->slotIndex % 4),
                  boss.y - 128 + dy + 40 * (e->slotIndex % 2));
            Swerve(e);
            if (e->vx < 0.0f) e->facing = 1;
            if (e->vx > 0.0f) e->facing = 0;
            Pull(e);
        } else {
            const int linger = GetRandomUpTo(64);
            if (age < 200 + linger)
                Slow(e, 0.95);
            else
                e->age = 0;
        }
        // Unlike the chase, this check runs both while steering and while lingering, from age 60.
        if (age >= 60 && DistanceToPlayer(e) < NEAR_SQUARED) {
            e->work0 = AIDE21_ATTACK;
            e->age = 0;
            e->facing = e->x > p.x ? 1 : 0;
        }
        break;
    // The ring pattern skips the approach and attacks on its first frame, with hitWindow set to 2.
    default:
        e->hitWindow = 2;
        e->work0 = AIDE21_ATTACK;
        e->age = 0;
        break;
    }
}

void Dash(EnemySlot* e) {
    e->vx = 20 * g_cosTable[e->angle] / 256;
    e->vy = 20 * g_negSinTable[e->angle] / 256;
    FireForRv2(e, RV2_SHOT_AIDE_DASH);
}

// Returns false when the aide left.
bool Attack(EnemySlot* e) {
    const int age = e->age;
    const PlayerState& p = ActivePlayer();
    switch (e->work1) {
    case PATTERN_CHASE:
        if (age == 1) FireForRv2(e, RV2_SHOT_AIDE_BOX);
        if (age >= 96) {
            e->work0 = AIDE21_APPROACH;
            e->age = 0;
        }
        break;
    case PATTERN_DRIFT:
        Slow(e, 0.8);
        if (age <= 42 && age % 8 == 2) e->facing = p.x > e->x ? 0 : 1;
        if (age == 4) {
            const int variant = GetRandomUpTo(255);
            SpawnEffect(e->x, e->y, EFFECT_RV2_FLASH, 16, variant, 0);
        }
        // Fires on every even age from 42 to 72, giving 16 bullets, all along the aim taken at age
        // 42.
        if (age >= 42 && age <= 72 && age % 2 == 0) {
            if (age == 42) AimAt(e, p.x, p.y);
            FireForRv2(e, RV2_SHOT_AIDE_BULLET);
        }
        if (age >= 128) {
            e->work0 = AIDE21_APPROACH;
            e->age = 0;
        }
        break;
    case PATTERN_CLOSE_IN:
        if (age < 10) {
            AimAt(e, p.x, p.y);
            Slow(e, 0.8);
        }
        if (age == 24) Dash(e);
        // Halving the speed each frame for 28 frames all but stops the dash.
        if (age >= 28 && age <= 55) Slow(e, 0.5);
        if (age >= 96) {
            e->work0 = AIDE21_APPROACH;
            e->age = 0;
        }
        break;
    default:
        e->hitWindow = 2;
        if (age < 10) Slow(e, 0.8);
        if (age == 24) Dash(e);
        if (age >= 32 && age <= 63) Slow(e, 0.5);
        // The ring aide ends by leaving after its dash. The false return tells Aide21Behaviour to
        // skip Fly and the edge clamp on a freed slot.
        if (age >= 96) {
            SpawnEffect(e->x, e->y, EFFECT_RV2_TURRET, 72, 0, e->angle);
            PlaySoundEffect(SE_SHOT20, SOUND_PLAY_BACKGROUND);
            Leave(e);
            return false;
        }
        break;
    }
    return true;
}

// Step 5 of both aides: out of the appear state after a frame, then in
// flight by their velocity.
void Fly(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->age >= 1) {
            e->image = ENEMY_IMAGE_AIR;
            e->state = ENEMY_STATE_AIR;
            e->age = 0;
        }
        break;
    // An idle or moving aide is moved once and forced into the air state with age restarted.
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_MOVE:
        Move(e);
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
        break;
    case ENEMY_STATE_AIR: Move(e); break;
    default: break;
    }
}

} // namespace

void AideInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], AIDE_ACTIONS);
}

void AideInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], AIDE_FRAMES);
}

void Aide21Behaviour(EnemySlot* e, int) {
    // hitWindow and noMapCollision are rewritten every frame, and the branches below override
    // hitWindow where an aide should be open.
    e->hitWindow = -2;
    e->noMapCollision = 2;
    const EnemySlot& boss = g_enemySlots[0];
    if (boss.hp <= 0) {
        Leave(e);
        return;
    }
    // Ring aides are the only ones that outlast the boss's bottom third.
    if (boss.work0 == RV2_THIRD_BOTTOM && e->work1 != PATTERN_RING) {
        Spark(e);
        Leave(e);
        return;
    }
    switch (e->work0) {
    case AIDE21_KNOCKED_AWAY:
        // A knocked-away aide only falls. At y > 700 its slot is freed.
        e->vy = (float)(e->vy + 0.3);
        e->hitWindow = 2;
        if (e->y > 700) {
            Leave(e);
            return;
        }
        break;
    case AIDE21_APPROACH:
        if (e->hp <= KNOCK_AWAY_HP)
            KnockAway(e);
        else
            Approach(e);
        break;
    case AIDE21_ATTACK:
        if (e->hp <= KNOCK_AWAY_HP) {
            KnockAway(e);
        } else if (!Attack(e)) {
            return;
        }
        break;
    default: break;
    }
    Fly(e);
    // The clamp keeps x within 16..784 after the move.
    if (e->x < 16.0f) e->x = 16.0f;
    if (e->x > 784.0f) e->x = 784.0f;
}

void Aide20Behaviour(EnemySlot* e, int) {
    e->hitWindow = -2;
    e->noMapCollision = 2;
    EnemySlot& boss = g_enemySlots[0];
    if (boss.hp <= 0) {
        Leave(e);
        return;
    }
    // The orbit only advances on odd ages, and it freezes during the rays action. work1 counts
    // down modulo 1024 (0 becomes 1023), and kStep1024 turns that count into the angle given to
    // cos and sin. The satellite is placed 230 px from the boss, centred 16 px above it.
    if (boss.age >= 128 && e->age % 2 == 1 && boss.action != RV3_ACTION_RAYS) {
        e->work1 = (uint16_t)((e->work1 + 1024 - 1) % 1024);
        const double a = e->work1 * kStep1024;
        e->x = (float)(boss.x + 230 * std::cos(a));
        e->y = (float)(boss.y + 230 * std::sin(a) - 16);
    }
    switch (e->work0) {
    case SATELLITE_ACTIVE:
        if (e->hp <= BREAK_HP) {
            e->work0 = SATELLITE_BROKEN;
        } else if (boss.action == RV3_ACTION_RAYS) {
            e->work0 = SATELLITE_WAITING;
        } else if (boss.work0 == 0 && e->age > 64 && boss.age >= 128 && e->age % 128 > 64 &&
                   e->age % 4 == 1) {
            // Only the position, frame and age are lent to slot 0, so every other field
            // FireFromBossSlot reads is the boss's own.
            BossSlotLoan loan;
            EnemySlot* s = BorrowBossSlot(&loan);
            s->x = e->x;
            s->y = e->y;
            s->frame = 0;
            s->age = 0;
            FireFromBossSlot(0, 4);
            ReturnBossSlot(&loan);
        }
        break;
    // Nothing in this switch moves a satellite out of the broken state.
    case SATELLITE_BROKEN:
        e->hitWindow = 2;
        // A broken satellite shelters a character near it from every shot.
        if (DistanceToPlayer(e) <= NEAR_SQUARED && g_tagFlashTimer < 8) g_tagFlashTimer = 8;
        break;
    case SATELLITE_WAITING:
        if (e->hp <= BREAK_HP) {
            e->work0 = SATELLITE_BROKEN;
        } else if (boss.action == RV3_ACTION_SATELLITES || boss.age >= 520) {
            e->work0 = SATELLITE_ACTIVE;
            e->hp = AIDE_HP;
        }
        break;
    default: break;
    }
    // Fly runs in every state, broken included, so satellites keep leaving the appear state and
    // moving by their velocity.
    Fly(e);
}
