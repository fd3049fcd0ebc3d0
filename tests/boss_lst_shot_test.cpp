// How Lst's shots move: the orbs taking turns to fire and all firing at once
// below a third of the life, the floor's throw, the turning rings braking
// and speeding up, the centre marker's burst, the aimed shot's bomb, the
// volleys of the last phase with their fling, and the survival's stream,
// rings and counter-stream in each of its stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "boss/boss.h"
#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

constexpr double kStep720 = 0.008726644444444445;

class LstShotTest : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(6);
        SpawnBossAreaEnemy(0);
        EnemySlot& e = Lst();
        e.state = ENEMY_STATE_AIR;
        e.x = 400.0f;
        e.y = 300.0f;
        e.vx = e.vy = 0.0f;
        Park(1, 60, 464); // the partner, out of the way
        Park(g_activePlayer, 700, 464);
    }
    static EnemySlot& Lst() { return g_enemySlots[0]; }
    static void Park(int k, float x, float y) {
        PlayerState& p = g_players[k];
        p.x = x;
        p.y = y;
        p.vx = p.vy = 0.0f;
    }
    // A shot of a kind as Lst (or a borrowing effect) fires it.
    static AttackObject* Spawn(int kind, int param) {
        EnemySlot& e = Lst();
        e.image = (uint8_t)kind;
        e.frame = 0;
        const std::vector<AttackObject*> before = ShotsOfKind(ENEMY_TYPE_LST, kind);
        SpawnEnemyShot(&e, param);
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_LST, kind))
            if (std::find(before.begin(), before.end(), o) == before.end()) return o;
        return nullptr;
    }
    // One frame of the shots alone: Lst and the players stand still.
    static void StepShots(int n = 1) {
        for (int i = 0; i < n; i++) {
            UpdateAttackObjects();
            g_modeFrame++;
        }
    }
    static int EffectsOfKind(int kind) {
        int n = 0;
        for (const Effect& f : g_effects)
            if (f.active && f.kind == kind) n++;
        return n;
    }
    static double Speed(const AttackObject* o) { return std::hypot((double)o->vx, (double)o->vy); }
    // Steps the shots until `o` leaves `state`; the age its mover saw then.
    static int AgeLeaving(const AttackObject* o, int state, int limit = 1000) {
        for (int n = 0; n < limit; n++) {
            const int age = o->age;
            StepShots();
            if (o->state != state) return age;
        }
        return -1;
    }
};

// At difficulty 0 four orbs fire one at a time, every 108 frames from age
// 192 (orb 2, 1, 0, 3, then orb 2 again); below a third of Lst's life they
// all fire together every 172 frames.
TEST_F(LstShotTest, OrbsTakeTurnsThenFireTogether) {
    g_difficulty = 0;
    RunPhase(2, 100);
    Lst().maxHp = 4800;
    Lst().hp = 4800;
    AttackObject* orbs[4];
    for (int p = 0; p < 4; p++) {
        orbs[p] = Spawn(LST_SHOT_ORB, p);
        ASSERT_NE(orbs[p], nullptr);
    }
    // Fires: (orb, the age its mover saw).
    auto play = [&](int untilAge) {
        std::vector<std::pair<int, int>> fired;
        while (orbs[0]->age <= untilAge) {
            for (int p = 0; p < 4; p++) {
                std::memset(g_effects, 0, sizeof g_effects);
                const int age = orbs[p]->age;
                UpdateEnemyShot(orbs[p]);
                if (EffectsOfKind(EFFECT_LST_TURRET) > 0) fired.push_back({p, age});
            }
            g_modeFrame++;
        }
        return fired;
    };
    const std::vector<std::pair<int, int>> turns = play(650);
    const std::vector<std::pair<int, int>> wantTurns = {{2, 216}, {1, 324}, {0, 432}, {3, 540}, {2, 648}};
    EXPECT_EQ(turns, wantTurns);
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(orbs[p]->state, 2) << "an orb never becomes hittable";

    // Below a third (hp x 3 < maxHp): every orb at ages 171 mod 172.
    for (AttackObject* o : orbs)
        o->age = 300;
    Lst().hp = 1599;
    const std::vector<std::pair<int, int>> together = play(700);
    std::vector<std::pair<int, int>> want;
    for (int age : {343, 515, 687})
        for (int p = 0; p < 4; p++)
            want.push_back({p, age});
    EXPECT_EQ(together, want);
    // At exactly a third they still take turns.
    Lst().hp = 1600;
    for (AttackObject* o : orbs)
        o->age = 340;
    EXPECT_TRUE(play(344).empty());
}

// The orb's fire aims at the active player from where the orb stands.
TEST_F(LstShotTest, OrbFireAimsAtThePlayer) {
    g_difficulty = 0;
    RunPhase(2, 100);
    AttackObject* orb = Spawn(LST_SHOT_ORB, 2);
    ASSERT_NE(orb, nullptr);
    orb->age = 215;
    orb->x = 506.0f;
    orb->y = 60.0f;
    Park(g_activePlayer, 200, 464);
    std::memset(g_effects, 0, sizeof g_effects);
    UpdateEnemyShot(orb);
    ASSERT_EQ(EffectsOfKind(EFFECT_LST_TURRET), 0);
    UpdateEnemyShot(orb);
    const Effect* fire = nullptr;
    for (const Effect& f : g_effects)
        if (f.active && f.kind == EFFECT_LST_TURRET) fire = &f;
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->life, 128);
    EXPECT_EQ(fire->direction, (257 - GetDirectionBetween(506, 60, 200, 464)) % 256);
}

// The floor warns for 80 frames, then throws the players whose feet are low
// in the arena up at vy -20, toward the middle from the sides.
TEST_F(LstShotTest, FloorThrowsLowPlayersUp) {
    struct Case {
        float x, feet;
        bool thrown;
        float vx; // after the throw from a side (the hit's own push between them)
    };
    const Case cases[] = {
        {400, 640, false, 0.0f}, {400, 660, true, NAN},   {150, 700, true, 1.5f},
        {650, 770, true, -1.5f}, {400, 790, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "feet at " << c.feet << ", x " << c.x);
        ClearShots();
        RunPhase(3, 100);
        AttackObject* floor = Spawn(LST_SHOT_FLOOR, 0);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->x, 400.0f);
        EXPECT_EQ(floor->y, 700.0f);
        PlayerState& p = g_players[g_activePlayer];
        p.state = PLAYER_STATE_STAND;
        p.hp = MAX_PLAYER_HP;
        p.invulnerableTimer = 0;
        Park(g_activePlayer, c.x, c.feet);
        StepShots(80);
        EXPECT_EQ(floor->state, 2) << "the warning";
        EXPECT_EQ(p.vy, 0.0f);
        StepShots();
        EXPECT_EQ(floor->state, ATTACK_STATE_ACTIVE);
        EXPECT_EQ(p.vy, c.thrown ? -20.0f : 0.0f);
        if (!std::isnan(c.vx)) {
            EXPECT_EQ(p.vx, c.vx);
        }
        if (c.thrown) {
            EXPECT_EQ(p.hitStop, 0);
        }
    }
}

// A ring spreads from the aim at the player, turns two steps a frame,
// brakes over ages 3-11 and speeds up by 5% a frame over 13-47.
TEST_F(LstShotTest, RingsBrakeThenSpeedUp) {
    const int sizes[5] = {4, 6, 8, 12, 16};
    for (int d = 0; d < 5; d++) {
        SCOPED_TRACE(d);
        ClearShots();
        g_difficulty = (uint8_t)d;
        RunPhase(3, 500);
        Park(g_activePlayer, 700, 464);
        std::vector<AttackObject*> ring;
        for (int p = 0; p < sizes[d]; p++)
            ring.push_back(Spawn(LST_SHOT_RING, p));
        ASSERT_EQ(std::count(ring.begin(), ring.end(), nullptr), 0);
        std::set<int> angles;
        for (AttackObject* o : ring)
            angles.insert(o->angle);
        EXPECT_EQ((int)angles.size(), sizes[d]) << "no two alike";
        EXPECT_EQ(ring[0]->angle, (257 - GetDirectionBetween(400, 300, 700, 464)) % 256)
            << "the first is aimed at the player";
        if (d == 4) {
            for (int k = 1; k < 16; k++)
                EXPECT_EQ((ring[k]->angle - ring[0]->angle + 256) % 256, 16 * k);
        }
    }
    // The difficulty-4 ring's speed over its life.
    AttackObject* o = Spawn(LST_SHOT_RING, 0);
    ASSERT_NE(o, nullptr);
    std::map<int, double> speedAfter; // the age its mover saw -> speed
    std::map<int, int> angleAfter;
    while (o->state != ATTACK_STATE_FREE && o->age < 200) {
        const int age = o->age;
        StepShots();
        speedAfter[age] = o->speed;
        angleAfter[age] = o->angle;
        if (o->state != ATTACK_STATE_FREE) {
            EXPECT_NEAR(Speed(o) / o->speed, 1.0, 0.01) << age;
        }
    }
    EXPECT_FLOAT_EQ(speedAfter[2], 12.0f);
    EXPECT_NEAR(speedAfter[11], 12 * std::pow(0.95, 9), 1e-4); // about 7.6
    EXPECT_NEAR(speedAfter[11], 7.56, 0.01);
    EXPECT_EQ(speedAfter[12], speedAfter[11]);
    EXPECT_NEAR(speedAfter[47], 12 * std::pow(0.95, 9) * std::pow(1.05, 35), 1e-3); // about 42
    EXPECT_NEAR(speedAfter[47], 41.7, 0.1);
    EXPECT_EQ(speedAfter[80], speedAfter[47]);
    EXPECT_EQ((angleAfter[10] - angleAfter[9] + 256) % 256, 2);
    EXPECT_EQ(speedAfter.rbegin()->first, 108) << "it ends at age 108";
}

// The capture flash catches the active player anywhere on the screen and
// holds it (reaction 9) under a marker effect; Lst caught out (hurt) lets it
// go, and the marker ends with its sparks.
TEST_F(LstShotTest, CaptureFlashHoldsThePlayerUntilLstIsHurt) {
    RunPhase(1, 200);
    PlayerState& p = g_players[g_activePlayer];
    p.state = PLAYER_STATE_STAND;
    p.hp = MAX_PLAYER_HP;
    p.invulnerableTimer = 0;
    Park(g_activePlayer, 730, 464);
    Lst().hitStop = 5;
    AttackObject* flash = Spawn(LST_SHOT_CAPTURE, 0);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->width, 800);
    EXPECT_EQ(flash->height, 600);
    std::memset(g_effects, 0, sizeof g_effects);
    StepShots();
    EXPECT_EQ(p.state, PLAYER_STATE_DOWN);
    EXPECT_EQ(p.reaction, PLAYER_REACTION_HELD);
    EXPECT_EQ(Lst().hitStop, 0) << "Lst does not freeze";
    EXPECT_EQ(flash->state, ATTACK_STATE_ACTIVE) << "it lives on";
    Effect* bind = nullptr;
    for (Effect& f : g_effects)
        if (f.active && f.kind == EFFECT_LST_BIND) bind = &f;
    ASSERT_EQ(bind, &g_effects[0]);
    EXPECT_EQ(bind->variant2, p.index);
    EXPECT_EQ(EffectsOfKind(EFFECT_LST_PARTICLE), 8);

    // Held, the marker keeps itself alive.
    EXPECT_EQ(g_freezeTimer, 0);
    bind->life = 1500;
    UpdateEffects();
    EXPECT_EQ(bind->kind, EFFECT_LST_BIND);
    EXPECT_EQ(bind->life, 4999) << "back to 5000 under 2000, then a frame older";
    p.hitStop = 9000; // past the hit's first frames
    // Lst hurt: the hold is released and the marker bursts.
    Lst().state = ENEMY_STATE_HURT;
    UpdatePlayerDown(&p);
    EXPECT_NE(p.reaction, PLAYER_REACTION_HELD);
    std::memset(g_effects + 1, 0, sizeof(Effect) * (EFFECT_POOL_SIZE - 1)); // the hit's sparks
    UpdateEffects();
    EXPECT_EQ(EffectsOfKind(EFFECT_LST_BIND), 0);
    EXPECT_EQ(EffectsOfKind(EFFECT_LST_PARTICLE), 16);
}

// The centre marker warms up for 72 frames, falls still for 32 and bursts
// into rings of 32 directions, each 32 shots faster than the last.
TEST_F(LstShotTest, CentreMarkerBursts) {
    struct Case {
        int difficulty, shots;
        std::map<int, int> bySpeed;
    };
    const Case cases[] = {
        {0, 32, {{8, 32}}},
        {1, 48, {{8, 32}, {12, 16}}},
        {4, 80, {{8, 32}, {12, 32}, {16, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ClearShots();
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(1, 500);
        AttackObject* marker = Spawn(LST_SHOT_MARKER, 0);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->state, 2);
        EXPECT_EQ(AgeLeaving(marker, 2), 72) << "warming up";
        // It ends as it bursts, and its first shot may take its place in the
        // pool: follow it by kind.
        int burstAge = -1;
        for (int n = 0; n < 100 && !ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_MARKER).empty(); n++) {
            burstAge = marker->age;
            StepShots();
        }
        EXPECT_EQ(burstAge, 32);
        const std::vector<AttackObject*> burst = ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_MARKER_BURST);
        ASSERT_EQ((int)burst.size(), c.shots);
        std::map<int, int> bySpeed;
        std::set<int> directions;
        for (const AttackObject* o : burst) {
            bySpeed[(int)o->speed]++;
            EXPECT_NEAR(o->x, 400.0 + (2 + o->age) * o->vx, 1e-3) << "from the marker, two steps out";
            directions.insert((int)std::lround(std::atan2(-o->vy, o->vx) / (2 * M_PI) * 256 + 256) % 256);
        }
        EXPECT_EQ(bySpeed, c.bySpeed);
        EXPECT_EQ(directions.size(), 32u);
    }
}

// An aimed shot makes its bomb only once it is within 32 pixels of the
// point it was fired at; the bomb burns 56 frames and fades 8.
TEST_F(LstShotTest, AimedShotBombsOnlyCloseToItsPoint) {
    struct Case {
        int dx, dy;
    };
    const Case cases[] = {{31, 0}, {32, 0}, {20, 20}, {23, 23}, {0, -31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const bool wantBomb = c.dx * c.dx + c.dy * c.dy < 1024;
        ClearShots();
        RunPhase(2, 400);
        Park(g_activePlayer, 300, 200);
        AttackObject* shot = Spawn(LST_SHOT_AIMED, 0);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->targetPoint, 300200);
        Park(g_activePlayer, 60, 464); // the player moves away; the point stays
        // Stopped next to its point (a shot of speed 0 keeps still).
        shot->x = (float)(300 + c.dx);
        shot->y = (float)(200 + c.dy);
        shot->vx = shot->vy = 0.0f;
        shot->speed = 0.0f;
        shot->age = 5;
        StepShots();
        std::vector<AttackObject*> aimed = ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_AIMED);
        AttackObject* bomb = nullptr;
        for (AttackObject* o : aimed)
            if (o->param0 == 1) bomb = o;
        EXPECT_EQ(bomb != nullptr, wantBomb);
        if (!wantBomb) {
            EXPECT_EQ(shot->state, ATTACK_STATE_ACTIVE);
            shot->age = 96;
            StepShots();
            EXPECT_EQ(shot->state, ATTACK_STATE_FREE) << "it ends at age 96 without one";
            continue;
        }
        EXPECT_EQ(shot->state, 2);
        EXPECT_EQ(bomb->x, shot->x);
        EXPECT_EQ(bomb->width, 128);
        EXPECT_EQ(bomb->state, ATTACK_STATE_ACTIVE);
        EXPECT_EQ(AgeLeaving(bomb, ATTACK_STATE_ACTIVE), 56) << "its fuse";
        EXPECT_EQ(AgeLeaving(bomb, 2), 8) << "its fade";
        EXPECT_EQ(shot->state, ATTACK_STATE_FREE) << "the aimed shot lingered 16 frames";
    }
}

// A volley of the last phase: three groups 240 steps of 720 apart (half a
// group turned in the second volley), each a fan at +-6, 18, 30, 42 steps
// and a line at speeds 7.5 to 15; braked to 4%, then flung at age 300.
TEST_F(LstShotTest, LastPhaseVolleys) {
    g_difficulty = 0;
    RunPhase(4, 200);
    std::vector<AttackObject*> shots;
    for (int volley = 0; volley < 2; volley++) {
        SCOPED_TRACE(volley);
        ClearShots();
        Lst().work0 = (uint16_t)volley;
        shots.clear();
        for (int p = 0; p < 36; p++)
            shots.push_back(Spawn(LST_SHOT_VOLLEY, p));
        ASSERT_EQ(std::count(shots.begin(), shots.end(), nullptr), 0);
        for (int g = 0; g < 3; g++) {
            const int base = (volley * 120 + 240 * g + 60) % 720;
            const int fan[8] = {6, 18, 30, 42, -6, -18, -30, -42};
            for (int k = 0; k < 12; k++) {
                const AttackObject* o = shots[12 * g + k];
                const int want = k < 8 ? (base + fan[k] + 720) % 720 : base;
                const double speed = k < 8 ? (k % 2 == 0 ? 11.5 : 9.0) : 7.5 + 2.5 * (k - 8);
                EXPECT_EQ(o->param1, want) << g << " " << k;
                EXPECT_EQ(o->vx, (float)(speed * std::cos(want * kStep720)));
                EXPECT_EQ(o->vy, (float)(speed * std::sin(want * kStep720)));
                EXPECT_EQ(o->x, 400 + o->vx);
                EXPECT_EQ(o->y, 284 + o->vy);
            }
        }
    }
    // The last line shot of the second volley, at speed 15.
    AttackObject* o = shots[35];
    const double launched = Speed(o);
    EXPECT_NEAR(launched, 15.0, 1e-4);
    while (o->age < 32)
        StepShots();
    EXPECT_NEAR(Speed(o) / launched, std::pow(0.9, 30), 1e-4) << "about 4% of its speed";
    while (o->age < 300)
        StepShots();
    const double still = Speed(o);
    EXPECT_NEAR(still / launched, std::pow(0.9, 30), 1e-4) << "hanging until the fling";
    g_shakeTimer = 0;
    StepShots(); // the mover sees age 300
    EXPECT_NEAR(Speed(o) / still, 32.0, 1e-3);
    EXPECT_EQ(o->width, 77);
    EXPECT_EQ(g_shakeTimer, 36);
    g_flashTimer = 0;
    EXPECT_EQ(AgeLeaving(o, ATTACK_STATE_ACTIVE), 340);
    EXPECT_EQ(g_flashTimer, 4);
    EXPECT_EQ(g_flashLength, 16);
}

// The survival fires, on frame 11's ticks: the 6-tick stream in stages 1, 2,
// 3 and 5, rings of the stage's size in stages 2 to 4 (on their own period
// in stage 4), and the counter-stream between the stream's ticks in stage 5.
TEST_F(LstShotTest, SurvivalStagesOfFire) {
    struct Case {
        int difficulty, tick;
        int stream, rings, counter;
    };
    const Case cases[] = {
        {4, 996, 8, 0, 0},   {4, 997, 0, 0, 0},   {4, 1000, 0, 64, 0}, {0, 1090, 0, 32, 0},
        {1, 1002, 6, 0, 0},  {2, 1800, 6, 32, 0}, {0, 1800, 4, 24, 0}, {0, 2004, 4, 0, 0},
        {3, 2600, 0, 32, 0}, {3, 2604, 0, 0, 0},  {3, 2640, 0, 32, 0}, {4, 2630, 0, 32, 0},
        {0, 2660, 0, 0, 0},  {0, 2690, 0, 24, 0}, {4, 3402, 8, 0, 0},  {4, 3405, 0, 0, 8},
        {2, 3405, 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " tick " << c.tick);
        ClearShots();
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(5, 300);
        EnemySlot& e = Lst();
        StartEnemyAction(&e, LST_ACTION_SURVIVAL);
        e.maxHp = 5000;
        e.frame = 11;
        e.work0 = 1;
        e.work1 = 0;
        e.age = c.tick;
        LstActionHandler(&e);
        EXPECT_EQ(e.hp, 2500 * (4000 - c.tick) / 4000);
        const int d = c.difficulty;
        const int around = d == 0 ? 4 : d <= 2 ? 6 : 8, lead = d == 0 ? 90 : 0;
        int got[3] = {0, 0, 0};
        for (const AttackObject* o : ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_SURVIVAL)) {
            ASSERT_GE(o->param0, 0);
            ASSERT_LE(o->param0, 2);
            const int k = got[o->param0]++;
            int want;
            const int a = c.tick;
            if (o->param0 == 0) {
                const int offset = a < 500 ? 0 : a < 1000 ? a - 500 : a < 1800 ? 0 : a - 3400;
                want = ((k * 720 / around + offset + lead) % 720 + 720) % 720; // taken into 0-719
            } else if (o->param0 == 1) {
                want = k * 720 / (d == 0 ? 24 : 32) % 720;
            } else {
                want = (k * 720 / around + (4000 - a) + lead) % 720;
            }
            EXPECT_EQ(o->param1, want) << o->param0 << " " << k;
            const double speed = d <= 2 ? 9.5 : d == 3 ? 10.5 : 12.5;
            EXPECT_NEAR(Speed(o), speed, 1e-4);
        }
        EXPECT_EQ(got[0], c.stream);
        EXPECT_EQ(got[1], c.rings);
        EXPECT_EQ(got[2], c.counter);
    }
}

// The survival's shots brake, then are flung at age 60 and end at 100.
TEST_F(LstShotTest, SurvivalShotsFlungAtAge60) {
    g_difficulty = 4;
    RunPhase(5, 300);
    Lst().age = 1000;
    AttackObject* o = Spawn(LST_SHOT_SURVIVAL, 103);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->param0, 1);
    const double launched = Speed(o);
    while (o->age < 60)
        StepShots();
    const double still = Speed(o);
    EXPECT_NEAR(still / launched, std::pow(0.9, 30), 1e-4);
    StepShots();
    EXPECT_NEAR(Speed(o) / still, 28.0, 1e-3);
    EXPECT_EQ(o->width, 44);
    EXPECT_EQ(AgeLeaving(o, ATTACK_STATE_ACTIVE), 100);
}

} // namespace
