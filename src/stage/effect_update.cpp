// The effect update and the stage scripts. Once a frame every live record
// of both pools is aged, moved and steered by its kind; a few kinds act on
// the game: emitters that fire enemy shots on a boss's behalf, the final
// fight's currents that push the active character, and its closing event
// that swaps the music and opens the last phase. The stage scripts start each
// stage's scheduled background effects.
#include <cmath>
#include <cstdint>
#include <utility>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effect_common.h"
#include "stage/effect_hooks.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

EffectCallHook s_callHook;

// What a behaviour leaves for the rest of the update.
enum Outcome { OUTCOME_GO_ON, OUTCOME_FREED, OUTCOME_END };

enum { KEEP_FIELD = -1 }; // a borrowed-slot field the emitter leaves as it is

EnemySlot& Boss() {
    return g_enemySlots[0];
}
bool BossDown() {
    return Boss().state >= ENEMY_STATE_HURT;
}
bool InAction(const EnemySlot& s, int action) {
    return s.state == ENEMY_STATE_ACTION && s.action == action;
}
int DifficultyIndex() {
    const int d = g_difficulty;
    return d > DIFFICULTY_EXTRA ? (int)DIFFICULTY_EXTRA : d;
}

Outcome Free(Effect& e) {
    e.active = 0;
    return OUTCOME_FREED;
}
Outcome FreeAndEnd(Effect& e) {
    e.active = 0;
    return OUTCOME_END;
}

void Steer(Effect& e) {
    e.vx = e.speed * DirectionX(e.direction);
    e.vy = e.speed * DirectionY(e.direction);
}

void SetMusicVolume(int volume) {
    if (s_callHook) s_callHook(EFFECT_CALL_MUSIC_VOLUME, nullptr, volume);
    SetSoundVolume(volume, g_bgmHandle);
}

// The emitters fire through the boss's own shot code by lending it slot 0:
// the slot is moved to the emitter and put into the shot's action, the shots
// are fired, and the slot is put back exactly as it was.
void FireThroughBossSlot(const Effect& e, int angle, int image, int work0, int work1, int firstParam,
                         int count) {
    BossSlotLoan loan;
    EnemySlot& s = *BorrowBossSlot(&loan);
    s.x = e.x;
    s.y = e.y;
    if (angle != KEEP_FIELD) s.angle = (uint8_t)angle;
    s.state = ENEMY_STATE_ACTION;
    s.image = (uint8_t)image;
    s.frame = 0;
    s.age = 0;
    if (work0 != KEEP_FIELD) s.work0 = (uint16_t)work0;
    if (work1 != KEEP_FIELD) s.work1 = (uint16_t)work1;
    for (int param = firstParam; param < firstParam + count; param++) {
        if (s_callHook) s_callHook(EFFECT_CALL_ENEMY_SHOT, &s, param);
        SpawnEnemyShot(&s, param);
    }
    ReturnBossSlot(&loan);
}

// Whether the player record `index` is in a move; a link outside the table
// counts as not attacking.
bool PlayerAttacking(int index, int move) {
    if (index < 0 || index >= 3) return false;
    const PlayerState& p = g_players[index];
    const bool attacking = p.state == PLAYER_STATE_ATTACK || p.state == PLAYER_STATE_AIR_ATTACK;
    return attacking && (move < 0 || p.move == move);
}

// ---------------------------------------------------------------- main-pool kinds

// The final fight's currents: bands that push the active character along
// them while it stands in their reach, scrolling their marker as they go.
void RunCurrent(Effect& e) {
    const int L = e.life;
    if (L == 9999) {
        struct Place {
            float x, y;
            int direction;
        };
        static const Place kPlaces[5] = {
            {0, 288, 0}, {800, 448, 128}, {400, 128, 128}, {48, 0, 192}, {752, 400, 192}};
        if (e.variant2 < 5) {
            const Place& p = kPlaces[e.variant2];
            e.x = p.x;
            e.y = p.y;
            e.direction = (uint16_t)p.direction;
        }
    }
    if (L < 9999) {
        PlayerState& p = g_players[g_activePlayer];
        const bool specialIdle = g_specialSlots[g_activePlayer].active == 0;
        const int k = g_difficulty / 2 + 1;
        const bool ground = p.airborne == 0;
        switch (e.variant2) {
        case 0:
        case 1:
        case 2:
            if (std::fabs(e.y - p.y) < 64 && p.state < 9 && specialIdle) {
                const double push = ground ? 0.3 * k + 0.9 : 0.1 * k + 0.3;
                if (e.variant2 == 0) {
                    p.vx = (float)(p.vx + push);
                    if (p.vx > 15) p.vx = 15;
                } else {
                    p.vx = (float)(p.vx - push);
                    if (p.vx < -15) p.vx = -15;
                }
            }
            if (e.variant2 == 0)
                e.x = (float)FloorMod((int)(e.x + 32), 800);
            else
                e.x = (float)FloorMod((int)(e.x + 800 - 32), 800);
            break;
        case 3:
        case 4:
            if (std::fabs(e.x - p.x) < 64 && p.state < 8 && specialIdle) {
                p.vy = (float)(p.vy + (ground ? 0.3 * k + 0.8 : 0.1 * k + 0.3));
                if (p.vy > 14) p.vy = 14;
            }
            e.y = (float)FloorMod((int)(e.y + 32), 800);
            break;
        default: break;
        }
    }
}

// Kind 118 holds a caught character; when it lets go it bursts into sixteen
// particles. They take the first free records, this one's included.
Outcome RunBind(Effect& e) {
    if (e.variant2 >= 3) return Free(e); // no such player: freed without its burst
    if (e.life < 2000) e.life = 5000;
    if (g_players[e.variant2].reaction == PLAYER_REACTION_HELD) return OUTCOME_GO_ON;
    const float x = e.x, y = e.y;
    e.active = 0;
    for (int i = 0; i < 16; i++) {
        const int d = 64 * i + GetRandomUpTo(63);
        const int boost = GetRandomUpTo(24);
        const float speed = (float)(2 * (i / 8) + 0.05 * boost + 4);
        SpawnMovingEffect(x, y, speed, d, EFFECT_LST_PARTICLE, 40, true, 0);
    }
    return OUTCOME_FREED;
}

// Kind 76: a ribbon orbiting its head, widening as it ages.
Outcome RunRibbon(Effect& e) {
    if (e.variant2 >= EFFECT_POOL_SIZE) return Free(e); // a head outside the pool frees the ribbon
    const Effect& head = g_effects[e.variant2];
    const int L = e.life;
    const int a = FloorMod(4 * (8 * e.param + 128 - L), 256);
    const int r = L > 80 ? 128 - L + 24 : 2 * (80 - L) + 72;
    e.x = head.x + r * g_cosTable[a] / 256;
    e.y = (float)(head.y + 0.2 * r * g_negSinTable[a] / 256);
    const int along = GetDirectionBetween(e.xHistory[0], e.yHistory[0], (int)e.x, (int)e.y);
    e.direction = (uint16_t)FloorMod(257 - along, 256);
    // Quirk: the spawn velocity still moves the ribbon on top of the orbit.
    return OUTCOME_GO_ON;
}

// Kind 104: a beacon that marks itself for the boss, glides to the point
// (variant2, direction) and then back to the boss.
Outcome RunBeacon(Effect& e, int slot) {
    const int L = e.life;
    EnemySlot& boss = Boss();
    if (L >= 479) {
        boss.work1 = (uint16_t)slot;
    } else {
        if (L > 80) {
            e.vx = (e.variant2 - e.x) / 18;
            e.vy = (e.direction - e.y) / 18;
        } else {
            e.vx = (boss.x - e.x) / 24;
            e.vy = (boss.y - e.y) / 24;
        }
        if (std::fabs(e.vx) < 0.2 && std::fabs(e.vy) < 0.2) e.vx = e.vy = 0;
    }
    if (boss.work0 != 1) return Free(e);
    return OUTCOME_GO_ON;
}

Outcome RunMainBehaviour(Effect& e, int slot) {
    const int L = e.life;
    EnemySlot& boss = Boss();
    switch (e.kind) {
    case EFFECT_RING_PARTICLE:
        e.vx = (float)(e.vx * 0.98);
        e.vy = (float)(e.vy * 0.98);
        break;
    case EFFECT_DASH_DEBRIS:
        if (L % 3 == 0) {
            e.variant = (uint16_t)GetRandomUpTo(2);
            e.direction = (uint16_t)GetRandomUpTo(255);
        }
        break;
    case EFFECT_DEFEAT_PARTICLE:
        e.vx = (float)(e.vx * 0.98);
        e.vy = (float)(e.vy * 0.98 - 0.1);
        break;
    case EFFECT_POPUP:
        if (e.vy < 0) e.vy = (float)(e.vy * 0.93);
        if (e.vy > -0.5) e.vy = 0;
        // The open-window sign goes once its enemy can be hit or is hurt.
        if (e.variant == 12 && e.param2 < ENEMY_SLOT_COUNT) {
            const EnemySlot& s = g_enemySlots[e.param2];
            if ((s.hitWindow != 0 || s.state >= ENEMY_STATE_HURT) && e.life > 8) e.life = 8;
        }
        break;
    case EFFECT_HIT_SHOCKWAVE: {
        const int64_t cube = (int64_t)L * L * L;
        e.variant2 = (uint16_t)(e.variant2 + (int64_t)((double)cube * 0.0008));
        break;
    }
    case EFFECT_BURST_PARTICLE:
        e.vx = (float)(e.vx * 0.98);
        e.vy = (float)(e.vy * 0.98 - 0.15);
        break;
    case EFFECT_LARGE_RING_PARTICLE:
        if (L < 20) e.vy = (float)(e.vy + 0.3);
        if (e.vy > 12) e.vy = 12;
        break;
    case EFFECT_BOSS_SHOCKWAVE:
        if (L == 56) e.speed = 48;
        e.speed = (float)(e.speed * 0.8);
        e.variant2 = (uint16_t)(e.variant2 + (int)e.speed);
        break;
    case EFFECT_DRU_STRIKE:
        if (L == 6) e.variant2 = (uint16_t)GetRandomUpTo(24);
        break;
    case EFFECT_DU_PILLAR: {
        // The owner's record number rides in y.
        const int owner = e.y > -1.0f && e.y < 3.0f ? (int)e.y : -1;
        if (!PlayerAttacking(owner, -1)) {
            if (L > 96) return Free(e);
            if (e.life > 8) e.life = 8;
        }
        break;
    }
    case EFFECT_DU_PUFF:
        e.vx = (float)(e.vx * 0.92);
        e.vy = (float)(e.vy - 0.4);
        break;
    case EFFECT_FOUNTAIN_PARTICLE:
        if (L < 12) {
            e.vx = e.vx + (2 * e.variant - 1) * 3;
            e.vy = (float)(e.vy * 0.98);
        } else {
            e.speed = (float)(e.speed * 0.98);
            if (L % 2 != 0) {
                const int turn = GetRandomUpTo(1);
                e.direction = (uint16_t)WrapDirection(e.direction + (turn == 1 ? 1 : -1));
                Steer(e);
            }
        }
        break;
    case EFFECT_DU_BURST:
        if (L == 11) {
            e.variant2 = (uint16_t)GetRandomUpTo(2);
            e.direction = (uint16_t)GetRandomUpTo(255);
        }
        break;
    case EFFECT_DU_LOCK: {
        if (e.variant2 >= ENEMY_SLOT_COUNT) return Free(e); // a slot outside the table frees the lock
        const EnemySlot& s = g_enemySlots[e.variant2];
        e.x = s.x;
        e.y = s.y;
        // Without a chain target the hold counts as run out, so the lock fades.
        const int hold = g_chainTarget < ENEMY_SLOT_COUNT ? g_enemySlots[g_chainTarget].chainHoldTimer : 0;
        if (L > 8 && L < 48 && hold == 0) e.life = 8;
        break;
    }
    case EFFECT_REVIVE:
        if (L == 95) SpawnEffect(e.x, e.y + 250, EFFECT_REVIVE_GLOW, 80, 0, 0);
        if (L == 95 || L == 87 || L == 79) SpawnTrailRibbonEffect((int)e.x, (int)(e.y + 258));
        break;
    case EFFECT_TRAIL_HEAD:
        if (L > 80)
            e.vy = -0.25f;
        else if (L > 32)
            e.vy = (float)(e.vy - 0.5);
        break;
    case EFFECT_TRAIL_RIBBON: return RunRibbon(e);
    case EFFECT_SPECIAL_START: e.direction = (uint16_t)WrapDirection(e.direction + 248 + e.param / 2); break;
    case EFFECT_DU_SPECIAL:
        if (L >= 12 && L <= 168 && !PlayerAttacking(e.variant2, 20)) e.life = 12;
        break;
    case EFFECT_VE_CURTAIN:
        // An object outside the pool frees the record, as does a finished one.
        if (e.variant2 >= ATTACK_OBJECT_COUNT || g_attackObjects[e.variant2].state != ATTACK_STATE_SPENT)
            return Free(e);
        break;
    case EFFECT_VAU_ORB: {
        const bool slowing = e.variant2 == 1 ? L > 68 : L > 1140;
        if (slowing) e.speed = (float)(e.speed * 0.93);
        if (L % 2 != 0) e.direction = (uint16_t)WrapDirection(e.direction + GetRandomUpTo(2) - 1);
        Steer(e);
        break;
    }
    case EFFECT_VAU_MARKER:
        if (boss.work1 == INDEX_NONE) boss.work1 = (uint16_t)slot;
        break;
    case EFFECT_RED_ORB:
        e.vx = (float)(e.vx * 0.95);
        e.vy = (float)(e.vy * 0.95);
        break;
    case EFFECT_RV1_ANCHOR: return RunBeacon(e, slot);
    case EFFECT_RV1_SHOT_GLOW: {
        // An object outside the pool frees the glow.
        if (e.variant2 >= ATTACK_OBJECT_COUNT) return Free(e);
        const AttackObject& obj = g_attackObjects[e.variant2];
        e.x = obj.x;
        e.y = obj.y;
        if (e.life < 1000) e.life = 9000;
        if (obj.state == ATTACK_STATE_FREE) return Free(e);
        break;
    }
    case EFFECT_RV3_CORE:
        if (boss.hp < 1) return Free(e);
        break;
    case EFFECT_RV2_TURRET: {
        // Quirk: a turret that goes with its boss ends the whole update.
        if (BossDown()) return FreeAndEnd(e);
        const int period = g_difficulty == 0 ? 4 : 3;
        if (L > 16 && L < 64) {
            e.direction = (uint16_t)WrapDirection(e.direction + 4);
            if (L % period == 0) FireThroughBossSlot(e, e.direction, 10, 0, KEEP_FIELD, slot, 1);
        }
        break;
    }
    case EFFECT_INTRO_EMBLEM:
        if (L > 8000) e.vy = 0;
        e.vy = (float)(e.vy + 0.5 * DirectionY(2 * L));
        if (g_bossIntroFrame > 1200) return Free(e);
        break;
    case EFFECT_STAGE6_SCENERY:
        if (g_bossIntroFrame > 1200) return Free(e);
        break;
    case EFFECT_LST_BIND: return RunBind(e);
    case EFFECT_LST_TURRET: {
        // Quirk: as kind 111, the turret's end ends the whole update.
        if (BossDown()) return FreeAndEnd(e);
        const int period = g_difficulty == 0 ? 4 : 3;
        if (L == 64) {
            PlaySoundEffect(SE_SHOT03, SOUND_PLAY_BACKGROUND);
            g_flashTimer = 4;
            g_flashLength = 20;
            if (g_shakeTimer < 16) g_shakeTimer = 16;
        }
        if (L > 12 && L < 64 && L % period == 0)
            FireThroughBossSlot(e, e.direction, 13, e.variant2, KEEP_FIELD, slot + 100, 1);
        break;
    }
    case EFFECT_LST_RING:
        e.vx = (float)(e.vx * 0.97);
        e.vy = (float)(e.vy * 0.97);
        break;
    case EFFECT_LST_CURRENT:
        RunCurrent(e);
        if (e.life < 100) e.life = 9000;
        if (BossDown()) return Free(e);
        break;
    case EFFECT_LST_SPINNER: {
        static const int kPeriod[5] = {12, 8, 5, 3, 3};
        const int period = kPeriod[DifficultyIndex()];
        if (BossDown() && e.life > 16) e.life = 16;
        const int life = e.life; // the window reads the life as cut
        if (life > 16 && life < 150 && life % period == 0)
            FireThroughBossSlot(e, e.variant2, 16, KEEP_FIELD, KEEP_FIELD, (life / period) % 100 + 100, 1);
        break;
    }
    case EFFECT_INTRO_FIGURE:
        e.vx = (float)((400 - e.x) * 0.01923077);
        e.vy = (float)((200 - e.y) * 0.015625);
        if (g_bossIntroFrame > 1200) return Free(e);
        break;
    case EFFECT_FAD_EMBER: e.vy = (float)(e.vy + 0.5); break;
    default: break;
    }
    return OUTCOME_GO_ON;
}

// ---------------------------------------------------------------- background kinds

// The final fight's closing event: it eases down into place, fades the
// stage music out over 240 frames, and 300 frames in swaps the music and
// opens the closing phase.
void RunStage6Event(Effect& e) {
    const int L = e.life;
    const int v = g_bgmVolume;
    const int level = VolumeLevel(v);
    if (L > 9700) {
        e.vy = (284 - e.y) / 86;
    } else {
        e.vy = 0;
        e.y = 284;
    }
    if (L > 9760) SetMusicVolume(v == 1 ? 0 : level * (L - 9760) / 240);
    if (L == 9760) SetMusicVolume(0);
    if (L == 9700) {
        ReleaseSound(g_bgmHandle, 0);
        g_bgmHandle = LoadSoundWithLoop("Resource\\BGM\\06_3.bgm", "Resource\\BGM\\06_3b.bgm");
        // A music file that failed to load is neither played nor set.
        if (v > 0 && g_bgmHandle != -1) {
            PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
            SetMusicVolume(level);
        }
        if (s_callHook) s_callHook(EFFECT_CALL_BOSS_PHASE, &g_enemySlots[0], 5);
        StartBossPhase(&g_enemySlots[0], 5);
        g_enemySlots[0].work0 = 1;
    }
}

// Kind 517: a battery that fires volleys from the boss's shot code.
Outcome RunBattery(Effect& e) {
    struct Setting {
        int limit, period, volley;
    };
    static const Setting kSettings[5] = {{400, 14, 4}, {300, 10, 4}, {200, 10, 6}, {100, 8, 8}, {0, 8, 8}};
    const Setting& b = kSettings[DifficultyIndex()];
    const int L = e.life;
    if (L == 720) e.variant = (uint16_t)g_activePlayer;
    if (L > 16 && L < 720) {
        if (L % b.period == 1) FireThroughBossSlot(e, KEEP_FIELD, 7, e.variant, e.variant2, 0, b.volley);
        if (L % (2 * b.period) == 1) PlaySoundEffect(SE_SHOT18, SOUND_PLAY_BACKGROUND);
    }
    // The battery stops early on the lower difficulties.
    if (L > 16 && L < b.limit) e.life = 16;
    return OUTCOME_GO_ON;
}

// A mote's wander: one draw, a unit step either way.
void Wander(Effect& e, int low, int high) {
    if (e.life % 2 != 0) {
        const int turn = GetRandomUpTo(1);
        int d = e.direction + (turn == 1 ? 1 : -1);
        if (low >= 0) d = d < low ? low : d > high ? high : d;
        e.direction = (uint16_t)WrapDirection(d);
    }
    Steer(e);
}

Outcome RunBackgroundBehaviour(Effect& e) {
    EnemySlot& boss = Boss();
    switch (e.kind) {
    case BACKGROUND_EFFECT_STAGE1_MOTE:
    case BACKGROUND_EFFECT_RING_MOTE:
    case BACKGROUND_EFFECT_STAGE3_MOTE:
        // Quirk: on even mode frames the first mote reached ends the pass,
        // so motes and every record after one move on odd frames only.
        if (g_modeFrame % 2 == 0) return OUTCOME_END;
        if (e.kind == BACKGROUND_EFFECT_STAGE1_MOTE)
            Wander(e, 40, 88);
        else if (e.kind == BACKGROUND_EFFECT_STAGE3_MOTE)
            Wander(e, 168, 216);
        else
            Wander(e, -1, -1);
        break;
    case BACKGROUND_EFFECT_STAGE1_BAND:
        if (e.x < -800)
            e.x = 800;
        else if (e.x > 1600)
            e.x = 0;
        break;
    case BACKGROUND_EFFECT_STAGE2_FLICKER: e.variant = (uint16_t)GetRandomUpTo(31); break;
    case BACKGROUND_EFFECT_STAGE3_CORE:
        switch (e.variant) {
        case 0:
            if (boss.work0 == 255) {
                e.life = 100;
                e.variant = 1;
                boss.work0 = 1;
            }
            break;
        case 1:
            if (e.life < 40) {
                e.variant = 2;
                e.life = 99999;
            }
            break;
        case 2:
            if (boss.state == ENEMY_STATE_FREE) return Free(e);
            e.vy = (float)(0.2 * DirectionY((int)((99999 - e.life) * 2.6666666)));
            if (e.life < 100) e.life = 99999;
            break;
        default: break;
        }
        break;
    case BACKGROUND_EFFECT_STAGE3_TILE:
        if (e.variant == 0) {
            e.life = 99999;
            const EnemySlot& partner = g_enemySlots[1];
            if (InAction(partner, 2) && partner.frame >= 2 && std::fabs(partner.x - e.x) < 96 &&
                std::fabs(partner.y - e.y) < 128) {
                e.variant = 1;
                e.life = 128;
            }
        } else if (e.variant == 1) {
            // The fall runs its 128 frames; on the last it settles.
            if (e.life <= 1) {
                e.variant = 2;
                e.life = 99999;
            }
        } else {
            e.life = 99999;
        }
        break;
    case BACKGROUND_EFFECT_STAGE4_LAYER:
    case BACKGROUND_EFFECT_STAGE5_LAYER:
        if (e.life % 2 != 0) e.variant = (uint16_t)GetRandomUpTo(8);
        break;
    // Quirk: the boss's batteries, marks, wheels and fields end the whole
    // background pass when they go with their boss.
    case BACKGROUND_EFFECT_RV3_BATTERY:
        if (BossDown()) return FreeAndEnd(e);
        return RunBattery(e);
    case BACKGROUND_EFFECT_RV3_MARK:
    case BACKGROUND_EFFECT_FIELD:
        if (BossDown()) return FreeAndEnd(e);
        break;
    case BACKGROUND_EFFECT_WHEEL:
        if (BossDown()) return FreeAndEnd(e);
        if (e.variant2 == 0) {
            e.direction = (uint16_t)WrapDirection(e.direction - 1);
            if (InAction(boss, 5) && boss.frame >= 2) e.variant2 = 1;
        } else if (e.variant2 == 1) {
            e.direction = (uint16_t)WrapDirection(e.direction - 8);
            if (InAction(boss, 4)) e.variant2 = 0;
        }
        if (e.life < 1000) e.life = 8000;
        break;
    case BACKGROUND_EFFECT_STAGE4_BOSS_LAYER: {
        if (g_bossIntroFrame >= 820) return FreeAndEnd(e); // Quirk: ends the pass as it goes
        const EnemySlot& partner = g_enemySlots[1];
        if (partner.state == ENEMY_STATE_APPEAR && partner.age == 1)
            e.variant2 = 1;
        else if (g_bossIntroFrame == 760)
            e.variant2 = 2;
        else if (g_bossIntroFrame == 800)
            e.variant2 = 3;
        break;
    }
    case BACKGROUND_EFFECT_INTRO_LAYER:
        if (g_bossIntroFrame >= 1200) return FreeAndEnd(e); // Quirk: ends the pass as it goes
        break;
    case BACKGROUND_EFFECT_STAGE6_EVENT: RunStage6Event(e); break;
    default: break;
    }
    return OUTCOME_GO_ON;
}

void AgeAndMove(Effect& e) {
    e.life--;
    e.x += e.vx;
    e.y += e.vy;
    if (e.life == 0) e.active = 0;
}

void ShiftTrail(Effect& e) {
    for (int k = 7; k > 0; k--) {
        e.xHistory[k] = e.xHistory[k - 1];
        e.yHistory[k] = e.yHistory[k - 1];
        e.directionHistory[k] = e.directionHistory[k - 1];
    }
    e.xHistory[0] = (int16_t)(int32_t)e.x;
    e.yHistory[0] = (int16_t)(int32_t)e.y;
    e.directionHistory[0] = e.direction;
}

} // namespace

void SetEffectCallHookForTest(EffectCallHook hook) {
    s_callHook = std::move(hook);
}

void UpdateEffects() {
    // A freeze stops everything but the special's start burst.
    const bool frozen = g_freezeTimer > 0;
    // Effects a behaviour starts take free slots and, when those come later,
    // are updated in this same pass.
    for (int slot = 0; slot < EFFECT_POOL_SIZE; slot++) {
        Effect& e = g_effects[slot];
        if (e.active != 1) continue;
        if (frozen && e.kind != EFFECT_SPECIAL_START) continue;
        ShiftTrail(e);
        const Outcome outcome = RunMainBehaviour(e, slot);
        if (outcome == OUTCOME_END) return;
        if (outcome == OUTCOME_GO_ON) AgeAndMove(e);
    }
    if (frozen) return;
    for (Effect& e : g_backgroundEffects) {
        if (e.active != 1) continue;
        const Outcome outcome = RunBackgroundBehaviour(e);
        if (outcome == OUTCOME_END) return;
        if (outcome == OUTCOME_GO_ON) AgeAndMove(e);
    }
}

// ---------------------------------------------------------------- stage scripts

void SpawnStageAmbientEffects() {
    const int m = g_modeFrame;
    // While the stage card runs the mode frame is held at 2; the schedules
    // then follow the card's countdown instead.
    const bool held = m == 2;
    const bool bossArea = g_bossStage > 0;
    switch (g_stage) {
    case 1:
        if (bossArea) {
            if (m == 3) {
                SpawnBackgroundEffect(1, 0, 0);
                SpawnBackgroundEffect(1, 1, 0);
            }
        } else if (m % 16 == 1 || (held && g_stageCardCountdown % 16 == 1)) {
            for (int p = 0; p < 4; p++)
                SpawnBackgroundEffect(0, p, 0);
        }
        break;
    case 2:
        if (m == 3) {
            SpawnBackgroundEffect(2, 0, 0);
            SpawnBackgroundEffect(3, 0, 0);
        }
        break;
    case 3:
        // Kinds 11 and 12 start from slot 4, leaving slots 0-3 to the others.
        if (bossArea && m == 3) {
            SpawnBackgroundEffect(10, 0, 0);
            for (int p = 0; p < 12; p++)
                SpawnBackgroundEffect(12, p, 4);
        }
        if (m % 24 == 1 || (held && g_stageCardCountdown % 24 == 1)) {
            for (int p = 0; p < 4; p++)
                SpawnBackgroundEffect(11, p, 4);
        }
        break;
    case 4:
        if (m == 3) SpawnBackgroundEffect(bossArea ? 21 : 14, 0, 0);
        break;
    case 5:
        if (m == 3) SpawnBackgroundEffect(16, 0, 0);
        break;
    case 6: {
        if (m % 16 == 1) SpawnBackgroundEffect(22, 0, 0);
        if (m == 1) {
            const int a = g_players[0].character, b = g_players[1].character;
            int pair = 0;
            if ((a == CHARACTER_KO && b == CHARACTER_VE) || (a == CHARACTER_VE && b == CHARACTER_KO))
                pair = 2;
            else if ((a == CHARACTER_KO && b == CHARACTER_DU) || (a == CHARACTER_DU && b == CHARACTER_KO))
                pair = 1;
            SpawnEffect(520, 454, EFFECT_STAGE6_SCENERY, 10000, pair, 0);
        }
        break;
    }
    default: break;
    }
}
