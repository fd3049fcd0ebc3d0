// The effect spawners: which records they take, where each random draw
// lands, the fields they leave alone, and the stage scripts.
#include <cstring>
#include <vector>

#include "stage/stage.h"
#include "support/effect_world.h"

namespace {

class EffectSpawners : public EffectWorld {};

float Cos(int d) {
    return g_cosTable[d & 255] / 256;
}
float Sin(int d) {
    return g_negSinTable[d & 255] / 256;
}

// The slots of the main pool holding `kind`, in slot order.
std::vector<int> SlotsOf(int kind) {
    std::vector<int> out;
    for (int i = 0; i < EFFECT_POOL_SIZE; i++)
        if (g_effects[i].active && g_effects[i].kind == kind) out.push_back(i);
    return out;
}

} // namespace

// A burst walks the pool once: with 5 free records the ring gets 5
// particles and no centre; with 9 it gets all 8 and the centre.
TEST_F(EffectSpawners, HitRingFillsTheFreeRecordsItFinds) {
    struct Case {
        const char* name;
        std::vector<int> freeSlots;
        int particles, centres, draws;
    };
    const Case cases[] = {
        {"5 free", {3, 40, 41, 200, 511}, 5, 0, 5},
        {"9 free", {0, 7, 8, 9, 100, 101, 300, 400, 511}, 8, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillMainPoolExcept(c.freeSlots);
        EXPECT_EQ(CountDraws([] { SpawnHitRing(300.0f, 200.0f); }), c.draws);
        const std::vector<int> particles = SlotsOf(EFFECT_RING_PARTICLE);
        ASSERT_EQ((int)particles.size(), c.particles);
        EXPECT_EQ((int)SlotsOf(EFFECT_RING_CENTRE).size(), c.centres);
        for (int n = 0; n < c.particles; n++) {
            const Effect& e = g_effects[particles[n]];
            EXPECT_EQ(particles[n], c.freeSlots[n]);
            EXPECT_GE(e.direction, 32 * n);
            EXPECT_LE(e.direction, 32 * n + 24);
            EXPECT_EQ(e.vx, 32 * Cos(e.direction));
            EXPECT_EQ(e.vy, 32 * Sin(e.direction));
            EXPECT_EQ(e.x, 300.0f);
            EXPECT_EQ(e.life, 16);
        }
        if (c.centres) {
            const Effect& centre = g_effects[c.freeSlots[8]];
            EXPECT_EQ(centre.vx, 0.0f);
            EXPECT_EQ(centre.vy, 0.0f);
        }
    }
}

// Each draw of the dash debris lands in its field: x, y, direction, speed,
// variant; the spread turns the other way every four frames.
TEST_F(EffectSpawners, DashDebrisDrawsInFieldOrder) {
    PlayerState& p = g_players[0];
    p.x = 400;
    p.y = 300;
    p.dashAngle = 10;
    for (int modeFrame : {0, 4}) {
        SCOPED_TRACE(modeFrame);
        std::memset(g_effects, 0, sizeof g_effects);
        g_modeFrame = modeFrame;
        p.dashKind = modeFrame == 0 ? DASH_KIND_HOMING : DASH_KIND_NONE;
        const std::vector<int> r = ScriptDraws(31, {24, 24, 16, 16, 2});
        ASSERT_NE(r[0], r[1]);
        ASSERT_NE(r[2], r[3]);
        SpawnDashDebris(&p);
        const Effect& e = g_effects[0];
        EXPECT_EQ(e.kind, EFFECT_DASH_DEBRIS);
        EXPECT_EQ(e.x, 400.0f + (r[0] - 12));
        EXPECT_EQ(e.y, 300.0f + (r[1] - 12));
        const int d = (10 + (modeFrame == 0 ? 1 : -1) * r[2]) & 255;
        EXPECT_EQ(e.direction, d);
        const float speed = (float)-(4 + 0.2 * r[3]);
        EXPECT_EQ(e.vx, speed * Cos(d));
        EXPECT_EQ(e.vy, speed * Sin(d));
        EXPECT_EQ(e.variant, r[4]);
        EXPECT_EQ(e.param, modeFrame == 0 ? 1 : 0);
        EXPECT_EQ(e.life, 16);
    }
}

// Du's burst: eight particles (direction, then speed), the centre, then
// eight motes in the background pool (direction, speed, life, size). The
// motes walk their own pool, so a full main pool still gets them, and they
// keep the `variant` their slot last held.
TEST_F(EffectSpawners, RingBurstWithMotes) {
    for (bool mainFull : {false, true}) {
        SCOPED_TRACE(mainFull ? "main pool full" : "main pool free");
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        if (mainFull) FillMainPoolExcept({});
        g_backgroundEffects[2].active = 1; // the motes skip a used record
        for (int slot = 0; slot < 9; slot++)
            g_backgroundEffects[slot].variant = (uint16_t)(100 + slot); // left by earlier records
        std::vector<int> maxes;
        if (!mainFull) {
            for (int n = 0; n < 8; n++) {
                maxes.push_back(24);
                maxes.push_back(8);
            }
            maxes.push_back(255);
        }
        for (int n = 0; n < 8; n++)
            for (int m : {31, 16, 16, 16})
                maxes.push_back(m);
        SeedRandom(8);
        std::vector<int> r;
        for (int m : maxes)
            r.push_back(GetRandomUpTo(m));
        const int after = GetRandomUpTo(1000);
        SeedRandom(8);
        SpawnRingBurst(200.0f, 100.0f, EFFECT_DU_RING_CENTRE);
        EXPECT_EQ(GetRandomUpTo(1000), after);
        size_t k = 0;
        if (!mainFull) {
            for (int n = 0; n < 8; n++, k += 2) {
                const Effect& e = g_effects[n];
                EXPECT_EQ(e.kind, EFFECT_DU_RING_PARTICLE);
                const int d = 32 * n + r[k];
                const float speed = (float)(2.8 + 0.05 * r[k + 1]);
                EXPECT_EQ(e.direction, d);
                EXPECT_EQ(e.x, 200 + 32 * Cos(d));
                EXPECT_EQ(e.vy, speed * Sin(d));
                EXPECT_EQ(e.life, 24);
            }
            EXPECT_EQ(g_effects[8].kind, EFFECT_DU_RING_CENTRE);
            EXPECT_EQ(g_effects[8].direction, r[k++]);
            EXPECT_EQ(g_effects[8].vy, -0.1f);
        }
        const int moteSlots[8] = {0, 1, 3, 4, 5, 6, 7, 8};
        for (int n = 0; n < 8; n++, k += 4) {
            const Effect& e = g_backgroundEffects[moteSlots[n]];
            EXPECT_EQ(e.kind, BACKGROUND_EFFECT_RING_MOTE);
            const int d = 32 * n + r[k];
            const float speed = (float)(0.5 + 1.5 * (n / 4) + 0.04 * r[k + 1]);
            EXPECT_EQ(e.direction, d & 255);
            EXPECT_EQ(e.speed, speed);
            EXPECT_EQ(e.vx, speed * Cos(d));
            EXPECT_EQ(e.x, 200 + 4 * e.vx);
            EXPECT_EQ(e.y, 100 + 4 * e.vy);
            EXPECT_EQ(e.life, 42 - r[k + 2]);
            EXPECT_EQ(e.variant2, r[k + 3]);
            EXPECT_EQ(e.variant, 100 + moteSlots[n]) << "the slot's variant stays";
        }
    }
}

// The defeat burst draws its start once, before the walk, even with no room;
// then the flashes (one draw each) and the particles (three each).
TEST_F(EffectSpawners, DefeatBurstDraws) {
    FillMainPoolExcept({});
    EXPECT_EQ(CountDraws([] { SpawnDefeatBurst(0.0f, 0.0f); }), 1);

    std::memset(g_effects, 0, sizeof g_effects);
    SeedRandom(3);
    const int a = GetRandomUpTo(32);
    const int flash0 = GetRandomUpTo(8), flash1 = GetRandomUpTo(8);
    std::vector<int> r;
    for (int n = 2; n < 18; n++)
        for (int m : {7, 32, 16})
            r.push_back(GetRandomUpTo(m));
    SeedRandom(3);
    SpawnDefeatBurst(500.0f, 300.0f);
    EXPECT_EQ(g_effects[0].kind, EFFECT_DEFEAT_FLASH);
    EXPECT_EQ(g_effects[0].direction, a + flash0);
    EXPECT_EQ(g_effects[1].direction, a + 64 + flash1);
    EXPECT_EQ(g_effects[1].x, 500.0f);
    EXPECT_EQ(g_effects[1].life, 24);
    for (int n = 2; n < 18; n++) {
        SCOPED_TRACE(n);
        const Effect& e = g_effects[n];
        const int* q = &r[3 * (n - 2)];
        const int d = (32 * q[0] + q[1]) & 255;
        const float speed = (float)(1.5 * (n / 8) + 0.1 * q[2] + 0.5);
        EXPECT_EQ(e.kind, EFFECT_DEFEAT_PARTICLE);
        EXPECT_EQ(e.direction, d);
        EXPECT_EQ(e.x, 500 + 24 * Cos(d));
        EXPECT_EQ(e.vx, speed * Cos(d));
        EXPECT_EQ(e.life, 48);
    }
}

// The fan leans by the parity of each record's own slot and starts 24 px
// out along the particle's own direction; sums wrap below 0.
TEST_F(EffectSpawners, HitFanSignFollowsTheSlot) {
    const std::vector<int> freeSlots = {2, 5, 6, 9, 10, 11, 20, 21, 30, 31, 33, 34, 40, 41, 43, 50};
    FillMainPoolExcept(freeSlots);
    SeedRandom(21);
    std::vector<int> r;
    for (int i = 0; i < 32; i++)
        r.push_back(GetRandomUpTo(12));
    SeedRandom(21);
    SpawnHitFan(100.0f, 50.0f, 2);
    bool wrapped = false;
    for (int n = 0; n < 16; n++) {
        SCOPED_TRACE(n);
        const int slot = freeSlots[n];
        const Effect& e = g_effects[slot];
        const int spread = r[2 * n], rr = r[2 * n + 1];
        const int d = (2 + (slot % 2 == 0 ? spread / 2 : -(spread / 2))) & 255;
        wrapped |= d > 128;
        EXPECT_EQ(e.kind, EFFECT_FAN_PARTICLE);
        EXPECT_EQ(e.direction, d);
        EXPECT_EQ(e.x, 100 + 24 * Cos(d));
        EXPECT_EQ(e.y, 50 + 24 * Sin(d));
        EXPECT_EQ(e.vx, (float)(24 - 0.15 * (rr * rr)) * Cos(d));
    }
    EXPECT_TRUE(wrapped);
}

// Direction 0 with a spread draw of 0 gives 252, not -4.
TEST_F(EffectSpawners, DirectionSumsWrap) {
    uint32_t seed = 1;
    for (;; seed++) {
        SeedRandom(seed);
        if (GetRandomUpTo(8) == 0) break;
    }
    SeedRandom(seed);
    SpawnDirectedSpark(10.0f, 10.0f, 0);
    SeedRandom(seed);
    SpawnHitEffect(10.0f, 10.0f, 1, 0);
    EXPECT_EQ(g_effects[0].direction, 252);
    EXPECT_EQ(g_effects[0].life, 16);
    EXPECT_EQ(g_effects[1].direction, 252);
    EXPECT_EQ(g_effects[1].life, 12);
}

// With no free record nothing is drawn and nothing plays (the defeat burst's
// one start draw is its own).
TEST_F(EffectSpawners, AFullPoolDrawsNothing) {
    FillMainPoolExcept({});
    EnemySlot enemy{};
    PlayerState& p = g_players[0];
    const std::function<void()> spawns[] = {
        [] { SpawnHitEffect(0.0f, 0.0f, 0, 0); },
        [] { SpawnShotEndEffect(0.0f, 0.0f); },
        [] { SpawnHitRing(0.0f, 0.0f); },
        [] { SpawnHitFan(0.0f, 0.0f, 0); },
        [] { SpawnDirectedSpark(0.0f, 0.0f, 0); },
        [] { SpawnImpactFlash(0.0f, 0.0f, 3); },
        [&] { SpawnEnemyAppearEffect(&enemy); },
        [&] { SpawnEnemyAppearSparks(&enemy); },
        [&] { SpawnDashDebris(&p); },
        [] { SpawnLargeHitRing(0.0f, 0.0f); },
        [] { SpawnRingBurst(0.0f, 0.0f, EFFECT_LARGE_RING_CENTRE); },
        [] { SpawnFountainBurst(0.0f, 0.0f, 0); },
        [] { SpawnSpecialStartBurst(0, 0, 0); },
        [] { SpawnImpactBlast(0.0f, 0.0f, 0); },
    };
    for (const auto& spawn : spawns)
        EXPECT_EQ(CountDraws(spawn), 0);
    EXPECT_EQ(g_sePlayed[SE_HIT02], 0);
    const int kinds[] = {EFFECT_HIT, EFFECT_RING_PARTICLE, EFFECT_FAN_PARTICLE, EFFECT_DASH_DEBRIS};
    for (int kind : kinds)
        EXPECT_EQ(CountActive(kind), 0);
}

// A spawner writes only its own fields; SpawnEffect keeps its variant in
// variant2 and its direction as passed; a life below 1 becomes 1.
TEST_F(EffectSpawners, SpawnersWriteOnlyTheirFields) {
    Effect& old = g_effects[0];
    old.speed = 7.5f;
    old.param = 33;
    old.param2 = 44;
    old.variant2 = 55;
    old.xHistory[3] = 66;
    SpawnHitEffect(10.0f, 20.0f, 2, 0);
    EXPECT_EQ(old.kind, EFFECT_HIT);
    EXPECT_EQ(old.variant, 2);
    EXPECT_EQ(old.speed, 7.5f);
    EXPECT_EQ(old.param, 33);
    EXPECT_EQ(old.param2, 44);
    EXPECT_EQ(old.variant2, 55);
    EXPECT_EQ(old.xHistory[3], 66);

    g_effects[1].variant = 9;
    SpawnEffect(1.0f, 2.0f, EFFECT_RV1_ANCHOR, 0, 321, 480);
    EXPECT_EQ(g_effects[1].variant2, 321);
    EXPECT_EQ(g_effects[1].variant, 9);
    EXPECT_EQ(g_effects[1].direction, 480);
    EXPECT_EQ(g_effects[1].life, 1);
    g_enemySlots[0].work0 = 1;
    UpdateEffects();
    EXPECT_EQ(g_effects[1].active, 0);
}

// A mover spawned inward starts life steps back and is freed in the update
// that reaches the point; outward it starts one step out; a life of 1 moves
// once, then the record is freed.
TEST_F(EffectSpawners, MovingEffectArrivesAsItExpires) {
    SpawnMovingEffect(100.0f, 50.0f, 2.0f, 0, EFFECT_SPARK_A, 24, false, 7);
    const Effect& e = g_effects[0];
    EXPECT_EQ(e.x, 52.0f);
    EXPECT_EQ(e.speed, 2.0f);
    EXPECT_EQ(e.variant2, 7);
    for (int i = 0; i < 23; i++)
        UpdateEffects();
    EXPECT_EQ(e.active, 1);
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.x, 100.0f);

    SpawnMovingEffect(100.0f, 50.0f, 2.0f, 64, EFFECT_SPARK_A, 1, true, 0);
    EXPECT_EQ(e.y, 48.0f);
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.y, 46.0f);
}

TEST_F(EffectSpawners, ImpactBlastPlaces) {
    struct Case {
        int where;
        float x;
        int kind;
        float bx, by;
    };
    const Case cases[] = {
        {0, 320.0f, EFFECT_FLOOR_BLAST, 320.0f, 124.0f},
        {1, 320.0f, EFFECT_WALL_BLAST, 0.0f, 100.0f},
        {1, 320.5f, EFFECT_WALL_BLAST, 800.0f, 100.0f},
        {2, 10.0f, EFFECT_FLOOR_BLAST_ALT, 10.0f, 124.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        std::memset(g_effects, 0, sizeof g_effects);
        ClearSoundEffectFlags();
        SpawnImpactBlast(c.x, 100.0f, c.where);
        EXPECT_EQ(g_effects[0].kind, c.kind);
        EXPECT_EQ(g_effects[0].x, c.bx);
        EXPECT_EQ(g_effects[0].y, c.by);
        EXPECT_EQ(g_effects[0].life, 8);
        EXPECT_EQ(g_sePlayed[SE_HIT02], 1);
    }
}

// Pairs share a direction, the four pairs a quarter turn apart, offset by
// the mode frame mod 63.
TEST_F(EffectSpawners, SpecialStartBurstDirections) {
    for (int modeFrame : {0, 70}) {
        std::memset(g_effects, 0, sizeof g_effects);
        g_modeFrame = modeFrame;
        SpawnSpecialStartBurst(300, 200, 5);
        const int expected[8] = {0, 0, 64, 64, 128, 128, 192, 192};
        for (int n = 0; n < 8; n++) {
            const Effect& e = g_effects[n];
            EXPECT_EQ(e.kind, EFFECT_SPECIAL_START);
            EXPECT_EQ(e.direction, expected[n] + modeFrame % 63);
            EXPECT_EQ(e.variant2, n % 2);
            EXPECT_EQ(e.speed, 0.0f);
            EXPECT_LE(e.param, 16);
            EXPECT_EQ(e.life, 32);
        }
    }
}

TEST_F(EffectSpawners, PopupsRiseAndFollow) {
    PlayerState& p = g_players[1];
    p.x = 200;
    p.y = 300;
    EnemySlot& enemy = g_enemySlots[6];
    enemy.x = 500;
    enemy.y = 400;
    enemy.slotIndex = 6;
    struct Case {
        bool player;
        int text;
        float y, vy;
        int life, param2;
    };
    const Case cases[] = {
        {true, 0, 236, 0, 57, 1},    {true, 3, 236, 0, 56, 1},     {true, 5, 268, -9, 56, 99},
        {true, 6, 268, -9, 57, 99},  {true, 9, 268, -4, 56, 1},    {false, 1, 336, 0, 57, 6},
        {false, 3, 336, 0, 56, 6},   {false, 5, 368, -6, 56, 99},  {false, 11, 368, -6, 56, 99},
        {false, 12, 336, 0, 128, 6}, {false, 13, 368, -6, 56, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.player ? "player text " : "enemy text ") << c.text);
        std::memset(g_effects, 0, sizeof g_effects);
        if (c.player)
            SpawnPlayerPopup(&p, c.text);
        else
            SpawnEnemyPopup(&enemy, c.text);
        const Effect& e = g_effects[0];
        EXPECT_EQ(e.kind, EFFECT_POPUP);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.vy, c.vy);
        EXPECT_EQ(e.life, c.life);
        EXPECT_EQ(e.variant, c.text);
        EXPECT_EQ(e.param2, c.param2);
    }
}

// Background spawns: the band's velocity, the stage-3 panels' grid, the
// start slot, and links checked before anything is drawn.
TEST_F(EffectSpawners, BackgroundSpawns) {
    SpawnBackgroundEffect(1, 0, 0);
    SpawnBackgroundEffect(1, 1, 0);
    EXPECT_EQ(g_backgroundEffects[0].kind, BACKGROUND_EFFECT_STAGE1_BAND);
    EXPECT_EQ(g_backgroundEffects[0].vx, -2.5f);
    EXPECT_EQ(g_backgroundEffects[1].vx, 1.5f);
    EXPECT_EQ(g_backgroundEffects[1].x, 800.0f);
    EXPECT_EQ(g_backgroundEffects[1].variant, 1);

    std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    for (int p = 0; p < 12; p++)
        SpawnBackgroundEffect(12, p, 4);
    for (int p = 0; p < 12; p++) {
        const Effect& e = g_backgroundEffects[4 + p];
        EXPECT_EQ(e.kind, BACKGROUND_EFFECT_STAGE3_TILE);
        EXPECT_EQ(e.x, 128 * (p % 6) + 32 * (p / 6) - 16);
        EXPECT_EQ(e.y, 224 * (p / 6) + 225);
    }
    EXPECT_EQ(g_backgroundEffects[0].active, 0);

    std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    EXPECT_EQ(CountDraws([] { SpawnBackgroundEffect(13, 40, 0); }), 0);
    SpawnBackgroundEffect(2, 0, 128);
    SpawnBackgroundEffect(15, 0, 0);
    SpawnBackgroundEffect(4, 0, 0);
    for (const Effect& e : g_backgroundEffects)
        EXPECT_EQ(e.active, 0);
    g_enemySlots[5].x = 70;
    g_enemySlots[5].y = 80;
    EXPECT_EQ(CountDraws([] { SpawnBackgroundEffect(13, 5, 0); }), 2);
    EXPECT_EQ(g_backgroundEffects[0].y, 86.0f);
}

// The ribbon: a head, then eight ribbons around it whose trails all hold
// their start, linked to the head's slot.
TEST_F(EffectSpawners, TrailRibbon) {
    g_effects[0].active = 1;
    g_effects[2].active = 1;
    g_modeFrame = 40;
    SpawnTrailRibbonEffect(300, 200);
    EXPECT_EQ(g_effects[1].kind, EFFECT_TRAIL_HEAD);
    const int slots[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    for (int n = 1; n <= 8; n++) {
        const Effect& e = g_effects[slots[n - 1]];
        const int d = (9 + 32 * n) & 255;
        EXPECT_EQ(e.kind, EFFECT_TRAIL_RIBBON);
        EXPECT_EQ(e.direction, d);
        EXPECT_EQ(e.param, n);
        EXPECT_EQ(e.variant2, 1);
        EXPECT_EQ(e.x, 300 + 24 * Cos(d));
        EXPECT_EQ(e.y, (float)(200 + 4.8 * Sin(d)));
        EXPECT_EQ(e.vx, 12 * Cos(d));
        for (int k = 0; k < 8; k++) {
            EXPECT_EQ(e.xHistory[k], (int)e.x);
            EXPECT_EQ(e.yHistory[k], (int)e.y);
            EXPECT_EQ(e.directionHistory[k], d);
        }
    }
    EXPECT_EQ(g_effects[11].active, 0);
}

// Stage 1's motes come four at a time every 16 frames, and while the stage
// card holds the mode frame at 2 they follow the card's countdown.
TEST_F(EffectSpawners, StageOneMotesKeepComingDuringTheCard) {
    g_stage = 1;
    int starts = 0;
    for (int m = 1; m <= 64; m++) {
        g_modeFrame = m;
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        SpawnStageAmbientEffects();
        const int n = CountActive(BACKGROUND_EFFECT_STAGE1_MOTE);
        EXPECT_EQ(n, m % 16 == 1 ? 4 : 0) << m;
        starts += n;
    }
    EXPECT_EQ(starts, 16);
    g_modeFrame = 2;
    starts = 0;
    for (int countdown = 209; countdown > 60; countdown--) {
        g_stageCardCountdown = countdown;
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        SpawnStageAmbientEffects();
        const int n = CountActive(BACKGROUND_EFFECT_STAGE1_MOTE);
        EXPECT_EQ(n, countdown % 16 == 1 ? 4 : 0) << countdown;
        starts += n;
    }
    EXPECT_EQ(starts, 4 * 10); // 209, 193, ..., 65
}

// Stage 3's boss area: the core at frame 3, the panels and motes from slot 4.
TEST_F(EffectSpawners, StageThreeScripts) {
    g_stage = 3;
    g_bossStage = 3;
    g_modeFrame = 3;
    SpawnStageAmbientEffects();
    EXPECT_EQ(g_backgroundEffects[0].kind, BACKGROUND_EFFECT_STAGE3_CORE);
    for (int i = 4; i < 16; i++)
        EXPECT_EQ(g_backgroundEffects[i].kind, BACKGROUND_EFFECT_STAGE3_TILE);
    g_modeFrame = 25;
    SpawnStageAmbientEffects();
    for (int i = 16; i < 20; i++)
        EXPECT_EQ(g_backgroundEffects[i].kind, BACKGROUND_EFFECT_STAGE3_MOTE);
    EXPECT_EQ(g_backgroundEffects[1].active, 0);
}

// Stage 6 starts its scenery on frame 1, its variant by the pair.
TEST_F(EffectSpawners, StageSixScenery) {
    struct Case {
        uint8_t a, b;
        int variant;
    };
    const Case cases[] = {
        {CHARACTER_KO, CHARACTER_VE, 2}, {CHARACTER_DU, CHARACTER_KO, 1}, {CHARACTER_VE, CHARACTER_DU, 0}};
    for (const Case& c : cases) {
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        g_stage = 6;
        g_modeFrame = 1;
        g_players[0].character = c.a;
        g_players[1].character = c.b;
        SpawnStageAmbientEffects();
        EXPECT_EQ(g_effects[0].kind, EFFECT_STAGE6_SCENERY);
        EXPECT_EQ(g_effects[0].x, 520.0f);
        EXPECT_EQ(g_effects[0].variant2, c.variant);
        EXPECT_EQ(g_backgroundEffects[0].kind, BACKGROUND_EFFECT_STAGE6_ORBIT);
    }
}
