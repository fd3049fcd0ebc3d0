// The stage-5 fights' timing on the boss-area fixture, frame by frame in the
// game's order: when Rv1's and Rv2's windows open, Rv1's satellites and the
// rhythm of their fire, Rv2's star patterns, jumps and roll-call, the aides'
// patterns by slot, and Rv3's emitter volleys, volley cycles, rays,
// satellite placements and bouncing orbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "boss/boss.h"
#include "boss/rv1.h"
#include "boss/rv2.h"
#include "boss/rv3.h"
#include "enemy/enemy_types.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/boss_world.h"

namespace {

constexpr int kHardFloorCode = 20; // lands whatever passPlatforms says

std::vector<int> Range(int first, int last, int step = 1) {
    std::vector<int> v;
    for (int i = first; i <= last; i += step)
        v.push_back(i);
    return v;
}

class Stage5Timing : public BossWorld {
  protected:
    static EnemySlot& Boss() { return g_enemySlots[0]; }
    // The boss of the pair past its entrance, hovering at (x, y).
    static EnemySlot& Put(int first, int second, int difficulty, int phasesLeft, float x = 400,
                          float y = 300) {
        EnterBossArea(5, first, second, difficulty);
        SpawnBossAreaEnemy(0);
        ClearShots();
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        EnemySlot& e = Boss();
        e.state = ENEMY_STATE_AIR;
        e.x = x;
        e.y = y;
        e.phasesLeft = (uint8_t)phasesLeft;
        e.age = 0;
        return e;
    }
    // Rv2 standing on the floor. The floor is one it cannot drop through, as
    // in its arena: the falls of phase 1 drop through the one-way floor
    // (code 1) the fixture lays.
    static EnemySlot& PutRv2(int difficulty, int phasesLeft, float x = 400) {
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_DU, difficulty, phasesLeft, x, 464);
        SetFloor(15, 0, MAP_COLUMNS - 1, kHardFloorCode);
        e.state = ENEMY_STATE_IDLE;
        e.airborne = 0;
        e.vx = e.vy = 0.0f;
        e.image = ENEMY_IMAGE_STAND;
        return e;
    }

    // What one frame showed: the phase tick the scripts and actions saw,
    // the hit window slot 0's step left, and the open-window signs raised.
    struct Note {
        int tick, window, popups;
    };
    static int Popups() {
        int n = 0;
        for (const Effect& f : g_effects)
            if (f.active && f.kind == EFFECT_POPUP && f.variant == 12) n++;
        return n;
    }
    // One frame in the game's order with the phase clock and the effects.
    static Note ClockFrame() {
        g_freezeTimer = 0;
        UpdateSpecialSlots();
        Note n{g_bossPhase.tick, 0, 0};
        UpdateAttackObjects();
        const int before = Popups();
        UpdateEnemies();
        n.popups = Popups() - before;
        n.window = Boss().prevHitWindow; // as the step left it, before it decays
        UpdateEffects();
        g_modeFrame++;
        return n;
    }
    // One frame without the clock, with the effects (the emitter).
    static void EffectFrame() {
        FightFrame();
        UpdateEffects();
    }
    // The live shots of a kind, freed once counted, so that the next count
    // holds only what the next frame spawned.
    static int TakeShots(int type, int kind, int state = ATTACK_STATE_ACTIVE,
                         std::vector<AttackObject>* out = nullptr) {
        int n = 0;
        for (AttackObject* o : ShotsOfKind(type, kind))
            if (o->state == state) {
                if (out) out->push_back(*o);
                o->state = ATTACK_STATE_FREE;
                n++;
            }
        return n;
    }
};

// ---------------------------------------------------------------- Rv1

// The first volley of phase 0 is aimed and stays closed; the second, a fan,
// holds the window from tick 177 to 257 with the sign at 177. The beam of
// phase 1 holds it from tick 556 to 596.
TEST_F(Stage5Timing, Rv1WindowsOfTheVolleysAndTheBeam) {
    EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, 1, 3);
    e.work0 = 0;
    RunPhase(0, 0);
    std::vector<int> open[3], signs[3];
    for (int f = 0; f < 640 && e.work0 <= 2; f++) {
        const Note n = ClockFrame();
        const int volley = std::min<int>(e.work0, 2);
        if (n.window == 0) open[volley].push_back(n.tick);
        if (n.popups > 0) signs[volley].push_back(n.tick);
    }
    EXPECT_TRUE(open[0].empty());
    EXPECT_TRUE(open[1].empty()) << "the aimed volley has no window";
    EXPECT_TRUE(signs[1].empty());
    EXPECT_EQ(open[2], Range(177, 257));
    EXPECT_EQ(signs[2], std::vector<int>{177});

    Put(CHARACTER_VE, CHARACTER_DU, 1, 2);
    RunPhase(1, 0);
    std::vector<int> beamOpen, beamSigns;
    for (int f = 0; f < 620; f++) {
        const Note n = ClockFrame();
        if (n.window == 0) beamOpen.push_back(n.tick);
        if (n.popups > 0) beamSigns.push_back(n.tick);
    }
    EXPECT_EQ(beamOpen, Range(556, 596));
    EXPECT_EQ(beamSigns, std::vector<int>{556});
}

// Action 6 releases its satellites on its 111th frame: 4, 5 or 6 at angles
// spread evenly by difficulty, the same set in every third, 8 px out from
// the boss's middle, each in the pattern of its third.
TEST_F(Stage5Timing, Rv1SatellitesSetOutByDifficulty) {
    struct Case {
        int difficulty;
        std::vector<int> angles;
    };
    const Case cases[] = {
        {0, {0, 64, 128, 192}},          {1, {0, 51, 102, 153, 204}},     {2, {0, 51, 102, 153, 204}},
        {3, {0, 42, 85, 128, 170, 213}}, {4, {0, 42, 85, 128, 170, 213}},
    };
    const int thirds[3] = {RV1_THIRD_TOP, RV1_THIRD_MIDDLE, RV1_THIRD_BOTTOM};
    for (const Case& c : cases)
        for (int k = 0; k < 3; k++) {
            SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " third " << thirds[k]);
            EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, c.difficulty, 1);
            RunPhase(2, 200);
            StartEnemyAction(&e, RV1_ACTION_SATELLITES);
            e.age = 1; // as the frame that starts it leaves it
            e.work0 = (uint16_t)thirds[k];
            int frames = 0;
            while (ShotsOfKind(ENEMY_TYPE_RV1, RV1_SHOT_SATELLITE).empty() && frames < 300) {
                FightFrame();
                frames++;
            }
            EXPECT_EQ(frames, 111);
            std::vector<int> angles;
            for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV1, RV1_SHOT_SATELLITE)) {
                EXPECT_EQ(o->state, 2);
                EXPECT_EQ(o->param0, k) << "top 0, middle 1, bottom 2";
                EXPECT_FLOAT_EQ(o->x, e.x + 8 * g_cosTable[o->angle] / 256);
                EXPECT_FLOAT_EQ(o->y, e.y + 8 * g_negSinTable[o->angle] / 256 - 16);
                angles.push_back(o->angle);
            }
            std::sort(angles.begin(), angles.end());
            EXPECT_EQ(angles, c.angles);
        }
}

// A top-third satellite fires homing bullets in a cycle: at difficulty 1
// three single shots 128 frames apart, six rapid ones 16 apart, then 288
// quiet frames (768 in all); at difficulty 4 two shots each 80 frames,
// then ten rapid ones, over 720 frames. Counted from age 128.
TEST_F(Stage5Timing, Rv1TopThirdFireCycle) {
    struct Case {
        int difficulty, cycle;
        std::vector<int> fire; // ages past 128 within one cycle
    };
    const Case cases[] = {
        {1, 768, {1, 129, 257, 385, 401, 417, 433, 449, 465}},
        {4, 720, {1,   8,   81,  88,  161, 168, 241, 248, 321, 328, 401,
                  408, 481, 491, 501, 511, 521, 531, 541, 551, 561, 571}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, c.difficulty, 1);
        RunPhase(2, 200);
        e.image = RV1_SHOT_SATELLITE;
        e.frame = 0;
        SpawnEnemyShot(&e, 0); // a top-third satellite
        std::vector<AttackObject*> sats = ShotsOfKind(ENEMY_TYPE_RV1, RV1_SHOT_SATELLITE);
        ASSERT_EQ(sats.size(), 1u);
        AttackObject* sat = sats[0];
        std::vector<int> fired;
        while (sat->age < 128 + 2 * c.cycle) {
            const int age = sat->age;
            FightFrame();
            const int n = TakeShots(ENEMY_TYPE_RV1, RV1_SHOT_SATELLITE);
            for (int i = 0; i < n; i++)
                fired.push_back(age - 128);
        }
        std::vector<int> want = c.fire;
        for (int u : c.fire)
            want.push_back(u + c.cycle);
        EXPECT_EQ(fired, want);
    }
}

// ---------------------------------------------------------------- Rv2

// Phase 0 at difficulties 0 and 1: the star pattern alternates 0, 2, 0
// from the first volley on; difficulty 0 fires no ring; every cycle stands
// open from tick 410 (with the sign) until it wraps at 480.
TEST_F(Stage5Timing, Rv2PhaseZeroStarsRingAndWindow) {
    struct Case {
        int difficulty, ring;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 8}}) {
        SCOPED_TRACE(c.difficulty);
        EnemySlot& e = PutRv2(c.difficulty, 3);
        e.work0 = 1; // as the entrance leaves it
        RunPhase(0, 0);
        std::vector<int> patterns, rings;
        std::vector<int> open[4], signs[4];
        for (int f = 0; f < 1400 && patterns.size() < 3; f++) {
            const Note n = ClockFrame();
            const int volleys = std::min<int>(e.work0 - 1, 3);
            if (n.window == 0) open[volleys].push_back(n.tick);
            if (n.popups > 0) signs[volleys].push_back(n.tick);
            if (e.state == ENEMY_STATE_ACTION && e.action == RV2_ACTION_STARS && e.frame == 2 && e.age == 2) {
                std::set<int> v;
                int stars = 0;
                for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV2, RV2_SHOT_STAR))
                    if (o->state == 2 && o->age == 0) {
                        v.insert(o->param0);
                        stars++;
                    }
                EXPECT_EQ(stars, 7);
                ASSERT_EQ(v.size(), 1u);
                patterns.push_back(*v.begin());
                rings.push_back(TakeShots(ENEMY_TYPE_RV2, RV2_SHOT_RING, 2));
            }
        }
        EXPECT_EQ(patterns, (std::vector<int>{0, 2, 0}));
        EXPECT_EQ(rings, std::vector<int>(3, c.ring));
        EXPECT_TRUE(open[0].empty());
        for (int v = 1; v <= 2; v++) {
            EXPECT_EQ(open[v], Range(410, 480)) << "after volley " << v;
            EXPECT_EQ(signs[v], std::vector<int>{410});
        }
    }
}

// A star pattern fired facing right is the mirror of the one fired facing
// left.
TEST_F(Stage5Timing, Rv2StarPatternsMirrorWithTheFacing) {
    EnemySlot& e = PutRv2(2, 3);
    RunPhase(0, 200);
    e.image = RV2_SHOT_STAR;
    e.frame = 0;
    for (int v = 0; v < 4; v++) {
        int places[2][7];
        for (int facing = 0; facing < 2; facing++) {
            ClearShots();
            e.facing = (uint8_t)facing;
            for (int j = 0; j < 7; j++)
                SpawnEnemyShot(&e, 500 + 10 * v + j);
            for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV2, RV2_SHOT_STAR))
                places[facing][o->param1] = o->targetPoint;
        }
        for (int j = 0; j < 7; j++) {
            EXPECT_EQ(places[0][j] / 1000, 800 - places[1][j] / 1000) << v << "/" << j;
            EXPECT_EQ(places[0][j] % 1000, places[1][j] % 1000);
        }
    }
    // Pattern 2 facing left: a zigzag from x 700 leftward.
    ClearShots();
    e.facing = 1;
    SpawnEnemyShot(&e, 523);
    EXPECT_EQ(ShotsOfKind(ENEMY_TYPE_RV2, RV2_SHOT_STAR)[0]->targetPoint, 400 * 1000 + 100);
}

// Phase 1 at difficulty 0: the falls open up from the third attack on, each
// with one sign.
TEST_F(Stage5Timing, Rv2PhaseOneFallsOpenFromTheThirdAttack) {
    EnemySlot& e = PutRv2(0, 2);
    e.work0 = 0;
    RunPhase(1, 0);
    std::vector<int> openFrames(6, 0), signs(6, 0);
    for (int f = 0; f < 2000 && e.work0 <= 4; f++) {
        const Note n = ClockFrame();
        const int attacks = std::min<int>(e.work0, 5);
        if (n.window == 0) openFrames[attacks]++;
        signs[attacks] += n.popups;
    }
    EXPECT_EQ(openFrames[1], 0);
    EXPECT_EQ(openFrames[2], 0);
    EXPECT_GT(openFrames[3], 0);
    EXPECT_GT(openFrames[4], 0);
    EXPECT_EQ(signs, (std::vector<int>{0, 0, 0, 1, 1, 0}));
}

// A jump of the scripts waits 10 frames on the ground before it leaves, and
// stands up 12 frames after its landing in phases 0 and 1, 16 in phase 2.
TEST_F(Stage5Timing, Rv2JumpWindUpAndLanding) {
    struct Case {
        int phasesLeft, landing;
    };
    for (const Case& c : {Case{3, 12}, Case{1, 16}}) {
        SCOPED_TRACE(c.phasesLeft);
        EnemySlot& e = PutRv2(1, c.phasesLeft, 600);
        RunPhase(3 - c.phasesLeft, c.phasesLeft == 3 ? 0 : 1);
        int ground = 0, landed = -1, idleAfter = -1;
        for (int f = 0; f < 400 && idleAfter < 0; f++) {
            ClockFrame();
            if (f == 0) {
                ASSERT_EQ(e.state, ENEMY_STATE_AIR) << "the leap";
            }
            if (landed < 0 && e.airborne == 0 && e.y == 464.0f && ground == f) ground++;
            if (landed < 0 && f > ground && e.airborne == 0) landed = f;
            if (landed >= 0 && e.state == ENEMY_STATE_IDLE) idleAfter = f - landed;
        }
        EXPECT_EQ(ground, 10);
        EXPECT_EQ(idleAfter, c.landing);
    }
}

// In the middle third at difficulty 0 the roll-call of action 4 places the
// free slots 1-7 at ages 9i + 1 and of the second group only 16-19 before
// the action ends at age 179; an occupied slot is passed over.
TEST_F(Stage5Timing, Rv2RollCallAtEasy) {
    EnemySlot& e = PutRv2(0, 1);
    RunPhase(2, 200);
    StartEnemyAction(&e, RV2_ACTION_AIDES);
    e.work0 = RV2_THIRD_MIDDLE;
    EnemySlot& taken = g_enemySlots[3];
    taken.type = ENEMY_TYPE_AIDE21;
    taken.state = ENEMY_STATE_AIR;
    taken.hp = 9000;
    taken.x = 123.0f;
    taken.y = 200.0f;
    std::vector<int> placed, ages;
    int endedAt = -1;
    for (int f = 0; f < 400 && endedAt < 0; f++) {
        bool wasFree[ENEMY_SLOT_COUNT];
        for (int s = 0; s < ENEMY_SLOT_COUNT; s++)
            wasFree[s] = g_enemySlots[s].state == ENEMY_STATE_FREE;
        const int frame = e.frame, age = e.age;
        FightFrame();
        for (int s = 1; s < ENEMY_SLOT_COUNT; s++)
            if (wasFree[s] && g_enemySlots[s].state != ENEMY_STATE_FREE) {
                placed.push_back(s);
                EXPECT_EQ(frame, 5);
                ages.push_back(age);
            }
        if (e.state != ENEMY_STATE_ACTION) endedAt = age;
    }
    EXPECT_EQ(placed, (std::vector<int>{1, 2, 4, 5, 6, 7, 16, 17, 18, 19}));
    EXPECT_EQ(ages, (std::vector<int>{10, 19, 37, 46, 55, 64, 145, 154, 163, 172}));
    EXPECT_EQ(endedAt, 9999) << "age 179 jumps to the frame's end, which comes on the next frame";
}

// The aides' patterns come from their slots: 1-8 chase, 9-16 drift, 17-24
// close in near the boss, 25-31 chase again.
TEST_F(Stage5Timing, Aide21PatternBySlot) {
    struct Case {
        int slot, pattern;
    };
    const Case cases[] = {{1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}, {24, 2}, {25, 0}, {31, 0}};
    EnemySlot& e = PutRv2(1, 1);
    e.work0 = RV2_THIRD_TOP;
    for (const Case& c : cases) {
        SpawnBossAreaEnemy(c.slot);
        EXPECT_EQ(g_enemySlots[c.slot].type, ENEMY_TYPE_AIDE21);
        EXPECT_EQ(g_enemySlots[c.slot].work1, c.pattern) << "slot " << c.slot;
    }
}

// ---------------------------------------------------------------- Rv3

// The emitter left by action 1 fires 23, 42, 52, 77 or 88 volleys of 4, 4,
// 6, 8 or 8 darts, one volley a period, each from wherever the boss stands
// then (56 px out from its middle).
TEST_F(Stage5Timing, Rv3EmitterVolleys) {
    struct Case {
        int difficulty, volleys, darts, period;
    };
    const Case cases[] = {{0, 23, 4, 14}, {1, 42, 4, 10}, {2, 52, 6, 10}, {3, 77, 8, 8}, {4, 88, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, c.difficulty, 3);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        RunPhase(0, 200);
        StartEnemyAction(&e, RV3_ACTION_EMITTER);
        e.work0 = 2;
        std::vector<int> volleyFrames;
        for (int f = 0; f < 1000; f++) {
            if (f == 300) e.x = 150.0f; // the boss moves off: the darts follow it
            EffectFrame();
            std::vector<AttackObject> darts;
            const int n = TakeShots(ENEMY_TYPE_RV3, RV3_SHOT_DART, ATTACK_STATE_ACTIVE, &darts);
            if (n == 0) continue;
            volleyFrames.push_back(f);
            EXPECT_EQ(n, c.darts);
            for (const AttackObject& d : darts) {
                const double dx = d.x - e.x, dy = d.y - (e.y - 16);
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 56.0, 1.5) << "frame " << f;
            }
        }
        EXPECT_EQ((int)volleyFrames.size(), c.volleys);
        for (size_t i = 1; i < volleyFrames.size(); i++)
            EXPECT_EQ(volleyFrames[i] - volleyFrames[i - 1], c.period);
    }
}

// Phase 1: action 2 plays in cycles 1, 5, 9 at difficulty 0 (its window
// from the second volley on) and in cycles 1, 4, 7, 10 otherwise (from the
// third); only the first volley brings the core.
TEST_F(Stage5Timing, Rv3VolleyCyclesAndWindows) {
    struct Case {
        int difficulty;
        std::vector<int> cycles;
        std::vector<int> opened; // per volley
    };
    const Case cases[] = {{0, {1, 5, 9}, {0, 1, 1}}, {1, {1, 4, 7, 10}, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, c.difficulty, 2);
        RunPhase(1, 0);
        std::vector<int> cycles, opened, cores;
        int volley = -1;
        for (int f = 0; f < 6000 && e.work0 <= c.cycles.back(); f++) {
            const Note n = ClockFrame();
            if (e.state == ENEMY_STATE_ACTION && e.action == RV3_ACTION_VOLLEY && e.frame == 0 &&
                e.age == 1) {
                cycles.push_back(e.work0);
                opened.push_back(0);
                cores.push_back(0);
                volley++;
            }
            if (volley >= 0 && n.window == 0) opened[volley] = 1;
            for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV3, RV3_SHOT_ORB))
                if (o->param0 == 0 && o->age <= 1 && volley >= 0) cores[volley] = 1;
        }
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(opened, c.opened);
        std::vector<int> firstOnly(c.cycles.size(), 0);
        firstOnly[0] = 1;
        EXPECT_EQ(cores, firstOnly);
    }
}

// Action 4 places the six satellites at ages 20 to 100 of its last frame on
// their circle, clears slot 0's work0 every frame while the clock is below
// 1000 (so the third charge sound's hold lasts one frame) and hands over to
// action 5 at age L; from tick 1000 it places none and the hold stays.
// Action 5 fires 246 rays (odd ages 9-499), then mends the first broken
// satellite as it hands back to action 4 at age 628.
TEST_F(Stage5Timing, Rv3ChargeAndRays) {
    struct Case {
        int tick;
        std::vector<int> placedAt;
        std::vector<int> holdAt;
    };
    const Case cases[] = {{200, Range(20, 100, 16), {466}}, {1200, {}, Range(466, 557)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 1);
        RunPhase(2, c.tick);
        StartEnemyAction(&e, RV3_ACTION_SATELLITES);
        std::vector<int> placedAt, holdAt, works;
        int raysFrom = -1;
        for (int f = 0; f < 700 && raysFrom < 0; f++) {
            bool wasFree[7];
            for (int s = 1; s <= 6; s++)
                wasFree[s] = g_enemySlots[s].state == ENEMY_STATE_FREE;
            const int frame = e.frame, age = e.age;
            FightFrame();
            for (int s = 1; s <= 6; s++)
                if (wasFree[s] && g_enemySlots[s].state != ENEMY_STATE_FREE) {
                    EXPECT_EQ(frame, 2);
                    EXPECT_EQ((int)placedAt.size(), s - 1) << "slots in order";
                    placedAt.push_back(age);
                    works.push_back(g_enemySlots[s].work1);
                }
            if (e.work0 == 1 && e.action == RV3_ACTION_SATELLITES) holdAt.push_back(age);
            if (e.action == RV3_ACTION_RAYS) raysFrom = age;
        }
        EXPECT_EQ(placedAt, c.placedAt);
        if (!c.placedAt.empty()) {
            EXPECT_EQ(works, (std::vector<int>{256, 426, 597, 768, 938, 85}));
        }
        EXPECT_EQ(holdAt, c.holdAt);
        EXPECT_EQ(raysFrom, 558) << "L at difficulty 1";
    }

    EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 1);
    RunPhase(2, 200);
    for (int s = 1; s <= 6; s++)
        SpawnBossAreaEnemy(s);
    for (int s : {3, 5}) {
        g_enemySlots[s].work0 = 1; // broken
        g_enemySlots[s].hp = 8000;
    }
    StartEnemyAction(&e, RV3_ACTION_RAYS);
    std::vector<int> rayAges;
    int backAt = -1;
    for (int f = 0; f < 800 && backAt < 0; f++) {
        const int frame = e.frame, age = e.age;
        FightFrame();
        const int n = TakeShots(ENEMY_TYPE_RV3, RV3_SHOT_RAY);
        if (n > 0) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(frame, 5);
            rayAges.push_back(age);
        }
        if (e.action == RV3_ACTION_SATELLITES) backAt = age;
    }
    EXPECT_EQ(rayAges.size(), 246u);
    EXPECT_EQ(rayAges, Range(9, 499, 2));
    EXPECT_EQ(backAt, 628);
    EXPECT_EQ(g_enemySlots[3].work0, 0);
    EXPECT_EQ(g_enemySlots[3].hp, 9000);
    EXPECT_EQ(g_enemySlots[5].work0, 1) << "only the first broken one is mended";
}

// A broken satellite within 128 px of the active character keeps every
// shot off it, the rays whose box covers the arena included; one farther
// away does not.
TEST_F(Stage5Timing, Rv3BrokenSatelliteShelters) {
    struct Case {
        float distance;
        bool sheltered;
    };
    for (const Case& c : {Case{100, true}, Case{200, false}}) {
        SCOPED_TRACE(c.distance);
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 1);
        RunPhase(2, 200);
        g_tagFlashTimer = 0;
        PutTarget(300.0f, 464.0f);
        PlayerState& p = g_players[g_activePlayer];
        SpawnBossAreaEnemy(1);
        EnemySlot& sat = g_enemySlots[1];
        sat.work0 = 1; // broken
        sat.hp = 8000;
        sat.x = p.x + c.distance;
        sat.y = p.y;
        FightFrame(); // the satellite's step
        EXPECT_EQ(g_tagFlashTimer >= 8, c.sheltered);
        e.image = RV3_SHOT_RAY;
        e.frame = 0;
        SpawnEnemyShot(&e, 0);
        const int before = g_players[0].hp + g_players[1].hp;
        FightFrame(); // the ray's pass
        EXPECT_EQ(g_players[0].hp + g_players[1].hp == before, c.sheltered);
    }
}

// A bouncing orb of action 2 reflects off the lines x 40 and 760, y 40 and
// 444, with a spark at the arena's edge.
TEST_F(Stage5Timing, Rv3OrbsReflectOffTheArenaLines) {
    struct Case {
        float x, y, vx, vy;
        float lineX, lineY; // where it is put back
        float sparkX, sparkY;
    };
    const Case cases[] = {
        {42, 200, -5, 0, 40, 200, 10, 200},
        {758, 200, 5, 0, 760, 200, 790, 200},
        {300, 42, 0, -5, 300, 40, 300, 10},
        {300, 442, 0, 5, 300, 444, 300, 474},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 2);
        RunPhase(1, 200);
        std::memset(g_effects, 0, sizeof g_effects);
        e.image = RV3_SHOT_ORB;
        e.frame = 0;
        SpawnEnemyShot(&e, 10);
        AttackObject* orb = ShotsOfKind(ENEMY_TYPE_RV3, RV3_SHOT_ORB)[0];
        orb->age = 100;
        // One step before the line; the move crosses it.
        orb->x = c.x;
        orb->y = c.y;
        orb->vx = c.vx;
        orb->vy = c.vy;
        FightFrame(); // crosses
        FightFrame(); // reflects
        EXPECT_FLOAT_EQ(orb->x, c.lineX - c.vx);
        EXPECT_FLOAT_EQ(orb->y, c.lineY - c.vy);
        EXPECT_FLOAT_EQ(orb->vx, -c.vx);
        EXPECT_FLOAT_EQ(orb->vy, -c.vy);
        int sparks = 0;
        for (const Effect& f : g_effects)
            if (f.active && f.kind == EFFECT_RV3_SHOT_FLASH) {
                sparks++;
                EXPECT_EQ(f.x, c.sparkX);
                EXPECT_EQ(f.y, c.sparkY);
            }
        EXPECT_EQ(sparks, 1);
    }
}

} // namespace
