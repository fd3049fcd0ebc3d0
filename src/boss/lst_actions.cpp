// Lst's actions: the phase openings, the attacks of the first four phases,
// the volleys of the last phase, and the survival with the finale that
// frees the slot and starts the area end.
//
// Frame F, tick t: the handler's call with `frame` F and `age` t. Writing
// `age` holds a frame (below its duration) or ends it early (at or past it).
#include <cmath>

#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

enum { POPUP_OPEN_WINDOW = 12, POPUP_PHASE_END = 6 };
enum { STREAK_KIND = EFFECT_LST_BLAST, WARNING_KIND = EFFECT_LST_FLARE, AURA_KIND = EFFECT_LST_AURA };

int Table5(const int (&values)[5]) {
    return values[LstDifficulty()];
}

int FloorMod(int a, int m) {
    return ((a % m) + m) % m;
}

void Hover(EnemySlot* e) {
    BobBoss(e, 2 * e->age);
}

void ZeroBelow(EnemySlot* e, double floor) {
    if (std::fabs(e->vx) < floor) e->vx = 0.0f;
    if (std::fabs(e->vy) < floor) e->vy = 0.0f;
}

bool Stopped(const EnemySlot* e) {
    return e->vx == 0.0f && e->vy == 0.0f;
}

// The window opens at `hitWindow` 0; with the popup, the sign shows on the
// window's first tick.
void OpenWindow(EnemySlot* e, bool popupNow) {
    e->hitWindow = 0;
    if (popupNow) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
}

void FireParams(EnemySlot* e, int first, int count) {
    for (int p = first; p < first + count; p++)
        SpawnEnemyShot(e, p);
}

// A streak along the new velocity, drawn in the screen's direction.
void Streak(EnemySlot* e) {
    const int d = FloorMod(257 - GetDirectionBetween(0, 0, (int)(e->vx * 10), (int)(e->vy * 10)), 256);
    SpawnEffect(e->x, e->y - 12, STREAK_KIND, 24, d, 0);
}

// Gather sparks on even ticks up to `lastTick` while Lst stands still across.
void GatherWhileStill(EnemySlot* e, int lastTick) {
    if (e->age <= lastTick && e->age % 2 == 0 && e->vx == 0.0f) LstGatherSparks(e);
}

const int kBandCount[5] = {1, 3, 3, 5, 5};
const int kVolleyCount[5] = {4, 6, 6, 8, 8};

// ---------------------------------------------------------------- phases 1-4

// Action 0: rise toward y 300 and start the phase at frame 6, loading the
// phase's arena.
void Opening(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.9);
    e->hitWindow = 2;
    e->vy = (float)(e->vy * 0.9);
    if (e->y > 300) e->vy = (float)((300 - e->y) * 0.03125);
    ZeroBelow(e, 0.5);
    if (e->frame == 0 && e->age % 2 == 0 && e->vx == 0.0f) LstGatherSparks(e);
    if (e->frame == 6 && e->age == 1) {
        StartBossPhase(e, BossPhaseIndex(e, LST_PHASE_COUNT));
        switch (e->phasesLeft) {
        case 5: LoadTileMap("Resource\\Mpd\\54b.mpd"); break;
        case 4: LoadTileMap("Resource\\Mpd\\54c.mpd"); break;
        case 3: LoadTileMap("Resource\\Mpd\\54d.mpd"); break;
        case 2: LoadTileMap("Resource\\Mpd\\54e.mpd"); break;
        default: break;
        }
    }
}

// The common head of the armoured attacks: settle in the early frames,
// hover after them.
void SettleThenHover(EnemySlot* e, int lastSettleFrame) {
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->frame <= lastSettleFrame)
        LstSettle(e);
    else
        Hover(e);
}

// Action 1: the two orbit centres at tick 32 of frame 0.
void Orbit(EnemySlot* e) {
    SettleThenHover(e, 2);
    if (e->frame == 0) GatherWhileStill(e, 64);
    if (e->frame == 0 && e->age == 32) FireParams(e, 0, 2);
}

// Action 3: one to three bursts of eight in frame 7, then a window.
void Bursts(EnemySlot* e) {
    e->hitWindow = -2;
    LstSettle(e);
    if (e->frame == 0) GatherWhileStill(e, 32);
    if (e->frame != 7) return;
    static const int kBursts[5] = {1, 2, 2, 3, 3};
    const int bursts = Table5(kBursts);
    for (int b = 0; b < bursts; b++)
        if (e->age == 1 + 8 * b) FireParams(e, 10, 8);
    if (e->age >= 32) OpenWindow(e, e->age == 32);
}

// Action 4: the screen-wide capture flash at frame 5.
void Capture(EnemySlot* e) {
    SettleThenHover(e, 3);
    if (e->frame <= 3) GatherWhileStill(e, 32);
    if (e->frame == 5 && e->age == 1) SpawnEnemyShot(e, 0);
}

// Action 5: the short variant drops one marker over the centre (237
// frames); the long one markers over the player and along the top (445).
void Markers(EnemySlot* e) {
    SettleThenHover(e, 3);
    const bool longer = e->work1 == 1;
    if (e->frame == 2) {
        if (!longer && e->age == 16) SpawnEnemyShot(e, 0);
        if (longer && e->age >= 32) e->age = 96;
    }
    if (e->frame != 5) return;
    if (!longer) {
        if (e->age >= 128) e->age = 400;
        return;
    }
    static const int kCount[5] = {1, 3, 4, 5, 5};
    static const int kSpacing[5] = {24, 18, 14, 10, 10};
    const int c = Table5(kCount), s = Table5(kSpacing);
    const int t = e->age;
    if (t >= 1 && (t - 1) % 32 == 0 && (t - 1) / 32 < c) SpawnEnemyShot(e, 100);
    if (t >= 128 && t < 280 && (t - 128) % s == 1) SpawnEnemyShot(e, 200 + (t - 128) / s);
    if (t >= 160 && t <= 200) OpenWindow(e, t == 160);
}

// Action 7: the orbs at frame 5.
void Orbs(EnemySlot* e) {
    SettleThenHover(e, 2);
    if (e->frame <= 3) GatherWhileStill(e, 40);
    if (e->frame == 5 && e->age == 1) {
        FireParams(e, 0, Table5(kVolleyCount));
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
    }
}

// Action 8: an aura at frame 2, the aimed shots at frame 4, a window late
// in the last frame.
void Bombs(EnemySlot* e) {
    SettleThenHover(e, 2);
    if (e->frame <= 2) GatherWhileStill(e, 56);
    if (e->frame == 2 && e->age == 1) SpawnEffect(e->x, e->y - 16, AURA_KIND, 108, 0, 0);
    if (e->frame == 4 && e->age == 1) FireParams(e, 0, Table5(kVolleyCount));
    if (e->frame == 6 && e->age >= 24) OpenWindow(e, e->age == 24);
}

// Action 9: the floor and the currents that push the player.
void Floor(EnemySlot* e) {
    SettleThenHover(e, 2);
    if (e->frame <= 2) GatherWhileStill(e, 40);
    if (e->frame == 5 && e->age == 1) {
        SpawnEnemyShot(e, 0);
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
        for (int i = 0; i < Table5(kBandCount); i++)
            SpawnEffect(10000, 10000, EFFECT_LST_CURRENT, 10000, i, 0);
        SpawnEffect(e->x, e->y - 16, EFFECT_GREEN_SHOCKWAVE, 32, 0, 0);
    }
}

// The dash of actions 10 and 11: frame 0 is held at tick 2 until Lst has
// arrived (both velocity components exactly 0).
void Dash(EnemySlot* e, float targetX, float targetY) {
    e->vx = (float)((targetX - e->x) * 0.083333336);
    e->vy = (float)((targetY - e->y) * 0.1);
    ZeroBelow(e, 0.5);
    if (e->age == 1) {
        Streak(e);
        PlaySoundEffect(SE_SHOT11, SOUND_PLAY_BACKGROUND);
        LstRaiseShake(12);
    }
    if (e->age >= 2) e->age = 2;
}

// Action 10: a dash to the side, then a ring of shots or a spray.
void DashAndRing(EnemySlot* e) {
    static const int kCycles[5] = {4, 5, 5, 6, 6};
    const int r = FloorMod((int)e->work0 - 1, Table5(kCycles));
    e->airborne = 1;
    e->hitWindow = -2;
    if (Stopped(e)) {
        if (e->frame == 0 && r <= 1 && e->age < 32) e->age = 32;
        if (e->frame == 0 && e->age <= 52 && e->age % 2 == 0) LstGatherSparks(e);
    } else {
        const float tx = e->facing == 1 ? (r > 1 ? 770.0f : 600.0f) : (r > 1 ? 30.0f : 200.0f);
        Dash(e, tx, (float)e->work1);
    }
    if (e->frame == 5 && e->age == 1) {
        if (r > 1) {
            SpawnEffect(e->x + 48 - 96 * e->facing, e->y - 16, EFFECT_LST_SPINNER, 160, 128 * e->facing, 0);
            LstFlash(4, 16);
            PlaySoundEffect(SE_SHOT11, SOUND_PLAY_BACKGROUND);
        } else {
            static const int kRing[5] = {4, 6, 8, 12, 16};
            FireParams(e, 0, Table5(kRing));
        }
    }
    if (e->frame >= 7) {
        if (r <= 1 && e->age < 8) e->age = 8;
        static const int kOpenFrom[5] = {1, 2, 3, 4, 4};
        if (e->age > 16 && e->work0 > Table5(kOpenFrom)) e->hitWindow = 0;
    }
}

// Action 11: a dash to the side, then the wall.
void Wall(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = -2;
    if (Stopped(e)) {
        if (e->frame == 0 && e->age <= 64) {
            if (e->age % 4 == 1) LstRaiseShake(e->age / 6);
            if (e->age % 2 == 0) LstGatherSparks(e);
        }
    } else {
        Dash(e, e->facing == 1 ? 700.0f : 100.0f, 288.0f);
    }
    if (e->frame == 5 && e->age == 1) {
        FireParams(e, 0, 15);
        g_shakeTimer = 24;
        LstFlash(8, 32);
    }
    if (e->frame >= 7 && e->age > 56) e->hitWindow = 0;
}

// ---------------------------------------------------------------- the last phase

// Action 12: glide to the centre, then open the last phase.
void LastOpening(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = 2;
    if (Stopped(e)) {
        e->x = 400.0f;
        e->y = 300.0f;
        e->vx = e->vy = 0.0f;
        if (e->age % 2 == 0) LstGatherSparks(e);
        if (e->frame == 2 && e->age == 150) {
            StartBossPhase(e, BossPhaseIndex(e, LST_PHASE_COUNT));
            SpawnBackgroundEffect(20, 0, 0);
            SpawnBackgroundEffect(19, 0, 0);
            LoadTileMap("Resource\\Mpd\\54f.mpd");
        }
        if (e->frame == 2 && e->age >= 151) StartEnemyAction(e, LST_ACTION_LAST_PHASE);
    } else {
        e->vx = (float)((400 - e->x) * 0.0625);
        e->vy = (float)((300 - e->y) * 0.0625);
        ZeroBelow(e, 0.2);
        e->frame = 0;
        e->age = 0;
    }
}

// The warning before a volley, and the shake that builds up to it.
void VolleyWarning(EnemySlot* e, int warnTick, int fireTick, int which) {
    const int t = e->age;
    if (t == warnTick) {
        PlaySoundEffect(SE_CHRG07, SOUND_PLAY_BACKGROUND);
        SpawnEffect(400, 284, WARNING_KIND, 72, 0, 0);
    }
    if (t > warnTick && t < fireTick && t % 4 == 1) LstRaiseShake((t - warnTick) / 6);
    if (t == fireTick) {
        LstFlash(8, 16);
        e->work0 = (uint16_t)which;
        FireParams(e, 0, LstDifficulty() <= 2 ? 36 : 72);
    }
}

// Action 13: two volleys per 600-tick cycle, armoured, until a hit takes the
// life below half; then the survival begins.
void LastPhase(EnemySlot* e) {
    e->vx = 0.0f;
    e->x = 400.0f;
    e->vy = (float)(g_negSinTable[(2 * g_bossPhase.tick) % 256] * 0.00078125);
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->age % 6 == 0) LstGatherSparks(e);
    if (e->hp < e->maxHp / 2) {
        StartEnemyAction(e, LST_ACTION_SURVIVAL);
        e->work1 = 0;
        e->hp = (int16_t)(e->maxHp / 2);
        SpawnBackgroundEffect(24, 0, 0);
        ConvertEnemyShotsToItems();
        AttractAllItems();
        LstFlash(16, 24);
        return;
    }
    if (e->frame != 11) return;
    VolleyWarning(e, 64, 128, 0);
    VolleyWarning(e, 368, 428, 1);
    if (e->age >= 600) e->age = 0;
}

// The finale: slow motion throughout, the defeat at tick 120.
void Finale(EnemySlot* e) {
    const int t = e->age;
    g_slowMotionFrames = 2;
    if (t == 8) AttractAllItems();
    if (t % 2 == 0 && std::abs(g_shakeTimer) < t / 24 + 4) g_shakeTimer = t / 24 + 4;
    if (t == 80) SpawnEffect(400, 284, EFFECT_LST_GLARE, 48, 0, 0);
    if (t == 110) SpawnEffect(400, 284, EFFECT_SHOT_FLARE, 12, 0, 0);
    if (t != 120) return;
    g_shakeTimer = 40;
    SpawnDefeatBurst(e);
    SpawnEffect(400, 284, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
    PlaySoundEffect(SE_EDEAD, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_CHRG06, SOUND_PLAY_BACKGROUND);
    e->state = ENEMY_STATE_FREE;
    e->age = 0;
    e->phasesLeft = 0;
    LstFlash(32, 28);
    g_phaseCardTimer = -250;
    g_score += e->scoreValue;
    if (g_areaEndCounter == 0) {
        StoreAreaClearTime();
        g_slowMotionFrames = 36;
        g_areaEndCounter = 1;
        // The music only stops here: the ending brings its own.
        StopSoundHandle(g_bgmHandle);
    }
}

// Tick 4000: the survival is over; the phase ends with its bonus.
void EndSurvival(EnemySlot* e) {
    g_bossPhase.active = 0;
    g_bossPhase.tick = 0;
    LstFlash(15, 16);
    PlayerState& p = g_players[g_activePlayer];
    if (p.invulnerableTimer < 8) p.invulnerableTimer = 8;
    if (g_bossPhase.bonus > 0) {
        g_score += g_bossPhase.bonus;
        for (int i = 0; i < 64; i++)
            SpawnItem(e->x, e->y, 999);
        g_phaseBonusPopupTimer = 120;
        g_phaseBonusPopupValue = (int32_t)g_bossPhase.bonus;
        PlaySoundEffect(SE_SPEL01, SOUND_PLAY_BACKGROUND);
    }
    ConvertEnemyShotsToItems();
    SpawnEnemyPopup(e, POPUP_PHASE_END);
    g_freezeTimer = 24;
    LoadTileMap("Resource\\Mpd\\54a.mpd");
    g_inputLock = 1;
    g_zoomPulseTimer = 96;
    g_cameraMode = CAMERA_MODE_ENEMY;
    g_cameraEnemy = 0;
    e->work1 = 1;
    e->hp = 0;
    e->age = 0;
}

// The stages of fire over the survival's frame 11.
void SurvivalFire(EnemySlot* e) {
    const int t = e->age;
    const int n = Table5(kVolleyCount);
    const int d = LstDifficulty();
    if (t == 940 || t == 1740 || t == 2540 || t == 3340) {
        PlaySoundEffect(SE_CHRG07, SOUND_PLAY_BACKGROUND);
        SpawnEffect(400, 284, WARNING_KIND, 72, 0, 0);
    }
    if (t == 999 || t == 1799 || t == 2599 || t == 3399) {
        ConvertEnemyShotsToItems();
        AttractAllItems();
    }
    static const int kRing2[5] = {32, 48, 56, 64, 64};
    static const int kRing3[5] = {24, 32, 32, 32, 32};
    static const int kPeriod4[5] = {90, 60, 50, 40, 30};
    if (t >= 61 && t <= 999) {
        if (t % 6 == 0) FireParams(e, 0, n);
    } else if (t >= 1000 && t <= 1799) {
        if (t % 6 == 0) FireParams(e, 0, n);
        if ((t - 1000) % 90 == 0) FireParams(e, 100, kRing2[d]);
    } else if (t >= 1800 && t <= 2599) {
        if (t % 6 == 0) FireParams(e, 0, n);
        if ((t - 1800) % 90 == 0) FireParams(e, 100, kRing3[d]);
    } else if (t >= 2600 && t <= 3399) {
        if ((t - 2600) % kPeriod4[d] == 0) FireParams(e, 100, kRing3[d]);
    } else if (t >= 3400 && t <= 3999) {
        if (t % 6 == 0) FireParams(e, 0, n);
        if (t % 6 == 3) FireParams(e, 200, n);
    }
}

// Action 14: Lst waits at half life, unhittable, for the stage event; the
// survival drains its life over 4000 ticks of frame 11; then the finale.
void Survival(EnemySlot* e) {
    e->vy = (float)((300 - e->y) * 0.0625);
    e->vx = 0.0f;
    e->x = 400.0f;
    e->airborne = 1;
    e->hitWindow = 2;
    if (e->work1 == 1) {
        Finale(e);
        return;
    }
    if (e->work0 == 0) return;
    const int t = e->age;
    if (t % 6 == 0) LstGatherSparks(e);
    if (t % 2 == 0) {
        const int level = t < 1000 ? 2 : t < 2000 ? 4 : t < 3000 ? 6 : 8;
        if (std::abs(g_shakeTimer) < level) g_shakeTimer = level;
    }
    e->hp = (int16_t)((e->maxHp / 2) * (LST_SURVIVAL_TICKS - t) / LST_SURVIVAL_TICKS);
    if (e->frame != 11) return;
    if (t < LST_SURVIVAL_TICKS)
        SurvivalFire(e);
    else
        EndSurvival(e);
}

} // namespace

void LstActionHandler(EnemySlot* e) {
    e->passPlatforms = 1;
    switch (e->action) {
    case LST_ACTION_OPENING: Opening(e); break;
    case LST_ACTION_ORBIT: Orbit(e); break;
    case LST_ACTION_BURSTS: Bursts(e); break;
    case LST_ACTION_CAPTURE: Capture(e); break;
    case LST_ACTION_MARKERS: Markers(e); break;
    case LST_ACTION_ORBS: Orbs(e); break;
    case LST_ACTION_BOMBS: Bombs(e); break;
    case LST_ACTION_FLOOR: Floor(e); break;
    case LST_ACTION_DASH: DashAndRing(e); break;
    case LST_ACTION_WALL: Wall(e); break;
    case LST_ACTION_LAST_OPENING: LastOpening(e); break;
    case LST_ACTION_LAST_PHASE: LastPhase(e); break;
    case LST_ACTION_SURVIVAL: Survival(e); break;
    default: break; // actions 2 and 6 do not exist
    }
}
