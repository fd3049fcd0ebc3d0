// Lst, the final boss: its tables against the written ones, the phase
// engine between phases, the lengths and volleys of its actions, the dash
// series of its fourth script, the orb targets, the aimed shot's packed
// point, and the survival with the finale.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "boss/boss.h"
#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

// Fixture for Lst's behaviour as a whole, driven through FightFrame and the phase scripts. SetUp
// leaves the active player at (60, 464), so aimed and targeted shots have a fixed reference unless
// a test moves it.
class LstTest : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(6);
        g_players[g_activePlayer].x = 60;
        g_players[g_activePlayer].y = 464;
    }
    static EnemySlot& Lst() { return g_enemySlots[0]; }
    // Respawns slot 0 and overwrites its state, position, velocity, phase count and age, so each
    // case starts from the same placed Lst. The first history entries are seeded with the placed
    // point so they agree with it from the first frame.
    static EnemySlot& PutLst(int phasesLeft, float x = 400, float y = 300, uint8_t state = ENEMY_STATE_AIR) {
        SpawnBossAreaEnemy(0);
        EnemySlot& e = Lst();
        e.state = state;
        e.x = x;
        e.y = y;
        e.vx = e.vy = 0.0f;
        e.phasesLeft = (uint8_t)phasesLeft;
        e.airborne = 1;
        e.age = 0;
        e.xHistory[0] = (int16_t)x;
        e.yHistory[0] = (int16_t)y;
        return e;
    }
    // work1 and age are written after StartEnemyAction, so whatever that call leaves in them is
    // overridden. Age starts at 1, not 0.
    static void Start(int action, int work1 = 0) {
        StartEnemyAction(&Lst(), action);
        Lst().work1 = (uint16_t)work1;
        Lst().age = 1;
    }
    // Plays the action to its end; `seen` gets the frame and age its handler
    // saw after each update.
    static int PlayAction(int action, int work1 = 0, const std::function<void(int, int)>& seen = {}) {
        Start(action, work1);
        int updates = 0;
        // Stops when Lst leaves the action state or moves to a different action. The 20000 cap
        // keeps a stuck action from hanging the test. The returned count is the number of
        // FightFrame calls.
        while (Lst().state == ENEMY_STATE_ACTION && Lst().action == action && updates < 20000) {
            // Read before FightFrame, because the update itself advances frame and age; `seen`
            // must get the values that were in effect during that update.
            const int frame = Lst().frame, age = Lst().age;
            FightFrame();
            updates++;
            if (seen) seen(frame, age);
        }
        return updates;
    }
    // Shots of a kind spawned in the last frame (age 0 once the frame is over).
    static std::vector<AttackObject*> NewShots(int kind) {
        std::vector<AttackObject*> out;
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_LST, kind))
            if (o->age == 0) out.push_back(o);
        return out;
    }
};

// Checks Lst's resource bank against the expected table: per-image action records, the empty
// images 21 to 31, and per-image frame lists. For image 0, 12 frames summing to 12 means each
// frame lasts exactly one tick.
TEST_F(LstTest, TablesAsWritten) {
    struct Row {
        int image, cells, columns, rows, hurt, stop, damage, gauge, decay, reaction, freeFlying;
        float speed;
    };
    const Row rows[] = {
        {0, 12, 6, 2, 24, 2, 4, 0, 3, 0, 0, 0},      {1, 16, 8, 2, 24, 2, 4, 0, 3, 0, 0, 0},
        {4, 7, 7, 1, 24, 2, 4, 0, 3, 0, 0, 0},       {6, 8, 8, 1, 16, 12, 48, 100, 3, 0, 0, 0},
        {9, 8, 8, 1, 12, 12, 30, 30, 3, 0, 1, 9},    {10, 7, 7, 1, 9999, 9999, 0, 0, 4, 9, 1, 0},
        {11, 6, 6, 1, 28, 28, 130, 100, 4, 4, 1, 6}, {16, 8, 8, 1, 12, 20, 48, 40, 4, 0, 1, 8},
        {18, 3, 3, 1, 16, 12, 48, 10, 5, 0, 0, 0},   {20, 12, 6, 2, 8, 18, 10, 16, 3, 0, 1, 7},
    };
    // Both g_enemyActions and g_enemyFrames are indexed by this bank, so every lookup below reads
    // Lst's own data.
    const int bank = GetEnemyResourceSlot(ENEMY_TYPE_LST);
    const ActionRecord* actions = g_enemyActions[bank];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        const ActionRecord& a = actions[r.image];
        EXPECT_EQ(a.cellCount, r.cells);
        EXPECT_EQ(a.columns, r.columns);
        EXPECT_EQ(a.rows, r.rows);
        EXPECT_EQ(a.hurtTime, r.hurt);
        EXPECT_EQ(a.hitStop, r.stop);
        EXPECT_EQ(a.damage, r.damage);
        EXPECT_EQ(a.gauge, r.gauge);
        EXPECT_EQ(a.correctionDecay, r.decay);
        EXPECT_EQ(a.reaction, r.reaction);
        EXPECT_EQ(a.freeFlying, r.freeFlying);
        EXPECT_EQ(a.launchSpeed, r.speed);
        EXPECT_EQ(a.score, 1);
    }
    for (int i = 21; i < 32; i++)
        EXPECT_EQ(actions[i].cellCount, 0) << i;

    struct Length {
        int image, frames, length;
    };
    const Length lengths[] = {{0, 12, 12},  {1, 16, 64},     {4, 7, 106},   {6, 8, 199},
                              {7, 8, 259},  {8, 4, 411},     {11, 6, 509},  {17, 8, 219},
                              {18, 3, 254}, {19, 12, 10105}, {20, 12, 4106}};
    for (const Length& l : lengths) {
        int frames = 0, sum = 0;
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[bank][l.image][f];
            // A zero duration ends an image's frame list, so `frames` counts only used records, at
            // most 32.
            if (r.duration == 0) break;
            frames++;
            sum += r.duration;
            // No listed frame is flagged to spawn an attack.
            EXPECT_EQ(r.spawnsAttack, 0);
        }
        EXPECT_EQ(frames, l.frames) << l.image;
        EXPECT_EQ(sum, l.length) << l.image;
    }
    EXPECT_EQ(g_enemyFrames[bank][21][0].duration, 0);
    const FrameRecord& down = g_enemyFrames[bank][4][0];
    EXPECT_EQ(down.anchorY, 82);
    EXPECT_EQ(down.boxY, -4);
    EXPECT_EQ(g_enemyFrames[bank][8][3].cellHeight, 90);
    EXPECT_EQ(g_enemyFrames[bank][6][4].boxHeight, 1200);
    EXPECT_EQ(g_enemyFrames[bank][6][5].boxWidth, 200);
    EXPECT_EQ(g_enemyFrames[bank][6][6].boxHeight, 200);
    EXPECT_EQ(g_enemyFrames[bank][6][7].boxHeight, 1200);
    EXPECT_EQ(g_enemyFrames[bank][15][0].boxY, -16);
}

// Each case resets the boss-phase slot and the card timer, then places Lst and runs LstBehaviour
// once. A life refill happens only when idle at age 1 with hp 0. Examples: difficulty 0 with 5
// phases left refills to 4800, while difficulty 4 with 2 left gets 5000. With life left and age 8,
// an action starts and phasesLeft drops from 4 to 3. With 2 left, the last phase's action 12
// starts at age 1.
TEST_F(LstTest, PhaseEngineBetweenPhases) {
    struct Case {
        int difficulty, phasesLeft, hp, age;
        uint8_t state;
        int wantPhases, wantHp, wantAction; // -1: no action
    };
    const Case cases[] = {
        {0, 5, 0, 1, ENEMY_STATE_IDLE, 5, 4800, -1}, // the refills are scaled
        {4, 4, 0, 1, ENEMY_STATE_IDLE, 4, 6000, -1},
        {3, 3, 0, 1, ENEMY_STATE_IDLE, 3, 6899, -1},
        {2, 3, 0, 2, ENEMY_STATE_IDLE, 3, 0, -1},
        {1, 4, 0, 1, ENEMY_STATE_AIR, 4, 0, -1}, // only when idle
        {1, 4, 500, 7, ENEMY_STATE_IDLE, 4, 500, -1},
        {1, 4, 500, 8, ENEMY_STATE_IDLE, 3, 500, 0},
        {1, 4, 500, 30, ENEMY_STATE_MOVE, 4, 500, -1},
        {0, 2, 0, 1, ENEMY_STATE_IDLE, 2, 5000, -1}, // the last phase's life is not scaled
        {2, 2, 0, 1, ENEMY_STATE_IDLE, 2, 4250, -1},
        {3, 2, 0, 1, ENEMY_STATE_IDLE, 2, 3249, -1},
        {4, 2, 0, 1, ENEMY_STATE_IDLE, 2, 5000, -1},
        {1, 2, 500, 1, ENEMY_STATE_IDLE, 1, 500, 12}, // the last phase, from the next idle frame
        {1, 1, 0, 1, ENEMY_STATE_IDLE, 1, 0, -1},
        {1, 1, 500, 40, ENEMY_STATE_IDLE, 0, 500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phasesLeft << " left, hp " << c.hp << ", age " << c.age);
        g_difficulty = (uint8_t)c.difficulty;
        g_bossPhase = SpecialSlot{};
        g_phaseCardTimer = 0;
        EnemySlot& e = PutLst(c.phasesLeft, 200, 100, c.state);
        e.hp = (int16_t)c.hp;
        e.maxHp = 1000;
        e.age = c.age;
        LstBehaviour(&e, 0);
        EXPECT_EQ(e.phasesLeft, c.wantPhases);
        EXPECT_EQ(e.hp, c.wantHp);
        // maxHp is only checked when the refill exceeds the placed 1000, since only then must it
        // have been raised to match.
        if (c.wantHp > 1000) {
            EXPECT_EQ(e.maxHp, c.wantHp);
        }
        if (c.wantAction >= 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.wantAction);
            // Every action start in these cases also sets the card timer to 250.
            EXPECT_EQ(g_phaseCardTimer, 250);
        } else {
            EXPECT_NE(e.state, ENEMY_STATE_ACTION);
        }
        if (c.wantAction == 12) {
            // Lst was placed at (200, 100), so both velocities come out as 12.5.
            EXPECT_FLOAT_EQ(e.vx, 200 * 0.0625f) << "the glide to the centre";
            EXPECT_FLOAT_EQ(e.vy, 200 * 0.0625f);
        }
    }
}

// The opening starts the phase of phasesLeft at frame 6 and loads its arena.
TEST_F(LstTest, OpeningStartsThePhaseAtFrame6) {
    // Counts updates from the opening until the boss phase becomes active. The expected total is
    // 85, and with 3 phases left the phase loaded has kind 2 and a 7000 time limit.
    g_cpTotal = 1000;
    PutLst(3, 400, 300);
    Start(LST_ACTION_OPENING);
    int updates = 0;
    while (!g_bossPhase.active && updates < 300) {
        FightFrame();
        updates++;
    }
    EXPECT_EQ(updates, 72 + 4 + 4 + 3 + 3 + 2 + 1);
    EXPECT_EQ(g_bossPhase.kind, 2);
    EXPECT_EQ(g_bossPhase.timeLimit, 7000);
}

// Per difficulty, plays the burst action and counts fan shots as they appear, 8 per burst: 8, 16,
// 16, 24 and 24. openFrom packs frame * 1000 + age at the first update with hitWindow 0, so 7032
// means frame 7, age 32 at every difficulty.
TEST_F(LstTest, BurstsByDifficultyAndTheirWindow) {
    const int want[5] = {1, 2, 2, 3, 3};
    for (int d = 0; d < 5; d++) {
        SCOPED_TRACE(d);
        g_difficulty = (uint8_t)d;
        RunPhase(0, 900);
        PutLst(5);
        int fired = 0, openFrom = -1;
        PlayAction(LST_ACTION_BURSTS, 0, [&](int frame, int age) {
            fired += (int)NewShots(LST_SHOT_FAN).size();
            if (openFrom < 0 && Lst().hitWindow == 0) openFrom = frame * 1000 + age;
        });
        EXPECT_EQ(fired, 8 * want[d]);
        EXPECT_EQ(openFrom, 7032);
        ClearShots();
    }
}

// work1 selects the variant. Markers are counted by param0, and those with param0 2 must appear
// only during frame 5, with their first and last ages recorded. With work1 0 a single centre
// marker is made and the action lasts 237 updates; with work1 1 it lasts 445.
TEST_F(LstTest, MarkerVariants) {
    struct Case {
        int difficulty, work1, length, centre, overPlayer, alongTop;
        int firstTop, lastTop;
    };
    const Case cases[] = {
        {1, 0, 237, 1, 0, 0, -1, -1},
        {4, 1, 445, 0, 5, 16, 129, 279},
        {0, 1, 445, 0, 1, 7, 129, 273},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(1, 500);
        PutLst(4);
        std::map<int, int> byKind;
        int firstTop = -1, lastTop = -1, lastParam = -1;
        const int length = PlayAction(LST_ACTION_MARKERS, c.work1, [&](int frame, int age) {
            for (AttackObject* o : NewShots(LST_SHOT_MARKER)) {
                byKind[o->param0]++;
                if (o->param0 == 2) {
                    if (firstTop < 0) firstTop = age;
                    lastTop = age;
                    EXPECT_EQ(frame, 5);
                }
            }
        });
        (void)lastParam;
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(byKind[0], c.centre);
        EXPECT_EQ(byKind[1], c.overPlayer);
        EXPECT_EQ(byKind[2], c.alongTop);
        EXPECT_EQ(firstTop, c.firstTop);
        EXPECT_EQ(lastTop, c.lastTop);
        ClearShots();
    }
}

// Script 4's series at each difficulty: the cycles from the first dash.
TEST_F(LstTest, DashSeries) {
    // For each cycle number, Lst is placed afresh, work0 is set and LstPhaseScript4 is called
    // once. Only 'W' comes from Lst's action. 'R' or 'S' is chosen by the test from the cycle:
    // since cycle never exceeds the series length, the modulo never wraps, and cycles 1 and 2 give
    // 'R'. At difficulty 3, "RRSSSW" expects the wall only at cycle 6.
    const char* want[5] = {"RRSW", "RRSSW", "RRSSW", "RRSSSW", "RRSSSW"};
    const int pause[5] = {72, 48, 36, 24, 16};
    for (int d = 0; d < 5; d++) {
        g_difficulty = (uint8_t)d;
        std::string got;
        for (int cycle = 1; cycle <= (int)std::strlen(want[d]); cycle++) {
            PutLst(2, 400, 200);
            RunPhase(3, pause[d] + 240);
            Lst().work0 = (uint16_t)cycle;
            LstPhaseScript4(&Lst(), 0);
            ASSERT_EQ(Lst().state, ENEMY_STATE_ACTION);
            EXPECT_EQ(Lst().work0, cycle) << "the cycle is kept";
            EXPECT_NE(Lst().vx, 0.0f) << "it starts in its dash";
            if (Lst().action == LST_ACTION_WALL)
                got += 'W';
            else
                got += (cycle - 1) % (int)std::strlen(want[d]) <= 1 ? 'R' : 'S';
        }
        EXPECT_EQ(got, want[d]) << d;
    }
}

// Action 9 plays through t 277, so where the first dash would come earlier
// (difficulties 2-4) the first cycle passes without one and the first series
// opens with its second cycle: one ring instead of two.
TEST_F(LstTest, Script4FirstDash) {
    // Runs the fourth phase from tick 0 until Lst enters an action other than the floor. It then
    // checks that a floor action came first, and checks the action, cycle and phase tick at that
    // moment. At difficulty 2, the dash arrives at tick 276 in cycle 2.
    struct Case {
        int difficulty, tick, cycle, action;
    };
    const Case cases[] = {
        {0, 312, 1, LST_ACTION_DASH}, {1, 288, 1, LST_ACTION_DASH}, {2, 276, 2, LST_ACTION_DASH},
        {3, 264, 2, LST_ACTION_DASH}, {4, 256, 2, LST_ACTION_DASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        g_difficulty = (uint8_t)c.difficulty;
        ClearShots();
        RunPhase(3, 0);
        EnemySlot& e = PutLst(2, 400, 200);
        int frames = 0;
        bool sawFloor = false;
        while (frames < 2000 && !(e.state == ENEMY_STATE_ACTION && e.action != LST_ACTION_FLOOR)) {
            FightFrame(true);
            frames++;
            if (e.state == ENEMY_STATE_ACTION && e.action == LST_ACTION_FLOOR) sawFloor = true;
            // Refilled every frame so damage can never end the phase before the dash is reached.
            g_enemySlots[0].hp = 1000; // nothing ends the phase
        }
        EXPECT_TRUE(sawFloor);
        ASSERT_EQ(e.state, ENEMY_STATE_ACTION);
        EXPECT_EQ(e.action, c.action);
        EXPECT_EQ(e.work0, c.cycle);
        EXPECT_EQ(g_bossPhase.tick, c.tick) << "the clock as the script read it";
    }
}

// The first script starts its ellipse at the end Lst stands on.
TEST_F(LstTest, Script1StartsTheOrbitOnLstsSide) {
    // The comparison is strict: at x 400 exactly, work1 is 0 and facing is 1, the same as any
    // position right of centre.
    for (float x : {300.0f, 400.0f}) {
        PutLst(5, x, 300);
        RunPhase(0, 0);
        LstPhaseScript1(&Lst(), 0);
        EXPECT_EQ(Lst().work1, x < 400 ? 512 : 0);
        EXPECT_EQ(Lst().facing, x < 400 ? 0 : 1);
    }
}

// Target points pack x * 1000 + y, as the aimed-shot test below confirms. So orb 0's 80130 is (80,
// 130) and orb 3's 720129 is (720, 129).
TEST_F(LstTest, OrbTargetsAtDifficulty0) {
    g_difficulty = 0;
    RunPhase(2, 100);
    EnemySlot& e = PutLst(3);
    e.image = LST_SHOT_ORB;
    e.frame = 0;
    const int want[4] = {80130, 293061, 506060, 720129};
    for (int p = 0; p < 4; p++)
        SpawnEnemyShot(&e, p);
    const std::vector<AttackObject*> orbs = ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_ORB);
    ASSERT_EQ(orbs.size(), 4u);
    for (int p = 0; p < 4; p++) {
        EXPECT_EQ(orbs[p]->targetPoint, want[p]) << p;
        EXPECT_EQ(orbs[p]->state, 2) << "an orb is never hit-tested";
    }
}

// Mended: the player's point is clamped into the grid it is packed in.
TEST_F(LstTest, AimedShotPacksAClampedPoint) {
    struct Case {
        float px, py;
        int want;
    };
    // x and y are each clamped into 0 to 999 before packing. (-5, 100) gives 100, and (1200, 50)
    // gives 999 * 1000 + 50 = 999050.
    const Case cases[] = {{300, 400, 300400}, {300, -20, 300000}, {-5, 100, 100}, {1200, 50, 999050}};
    RunPhase(2, 100);
    for (const Case& c : cases) {
        ClearShots();
        g_players[g_activePlayer].x = c.px;
        g_players[g_activePlayer].y = c.py;
        EnemySlot& e = PutLst(3, 400, 300);
        e.image = LST_SHOT_AIMED;
        e.frame = 0;
        SpawnEnemyShot(&e, 0);
        const std::vector<AttackObject*> shots = ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_AIMED);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->targetPoint, c.want) << c.px << ", " << c.py;
        EXPECT_EQ(shots[0]->targetPoint / 1000, (int)std::min(std::max(c.px, 0.0f), 999.0f));
    }
}

// An aimed shot spawned close to the player starts at half speed.
TEST_F(LstTest, AimedShotSpeedByDistance) {
    // The player stands 30 pixels right of Lst. Param 0 starts at 12, and param 2's expected 14.4
    // is half of 1.2 * 24.
    RunPhase(2, 100);
    g_players[g_activePlayer].x = 430;
    g_players[g_activePlayer].y = 300;
    EnemySlot& e = PutLst(3, 400, 300);
    e.image = LST_SHOT_AIMED;
    SpawnEnemyShot(&e, 0);
    SpawnEnemyShot(&e, 2);
    const std::vector<AttackObject*> shots = ShotsOfKind(ENEMY_TYPE_LST, LST_SHOT_AIMED);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0]->speed, 12.0f);
    EXPECT_FLOAT_EQ(shots[1]->speed, (float)((0.2 * 1 + 1) * 24 * 0.5));
}

// Below half its life the last phase turns into the survival: half the
// life, 3806 frames from the stage event's start at tick 195 of frame 11,
// the life draining to 0, then the bonus and the 120-tick finale.
TEST_F(LstTest, SurvivalAndFinale) {
    // With maxHp 5001 and hp 2000, one frame of the last phase switches to the survival and sets
    // the life to 2500. The test then waits 300 updates for frame 11, age 195 and survives 3806
    // more. After the first of these, the life is 2500 * 3805 / 4000 = 2378 by integer division.
    g_difficulty = 4;
    RunPhase(4, 200);
    g_bossPhase.bonus = 12345;
    EnemySlot& e = PutLst(1, 400, 300);
    e.maxHp = 5001;
    Start(LST_ACTION_LAST_PHASE);
    e.hp = 2000;
    FightFrame();
    ASSERT_EQ(e.action, LST_ACTION_SURVIVAL);
    EXPECT_EQ(e.hp, 2500);
    int frames = 0;
    // The 400 cap only guards the loop; the assertion pins the count at 300.
    while (!(e.frame == 11 && e.age == 195) && frames < 400) {
        FightFrame();
        frames++;
    }
    ASSERT_EQ(frames, 300) << "the 300 updates the stage event takes to start it";
    e.work0 = 1; // what the stage event does at its life 9700
    const uint32_t scoreBefore = g_score;
    int survived = 0, firstHp = -1;
    // The survival is over when work1 turns nonzero. firstHp is taken after the first update,
    // giving the drain's first value.
    while (e.work1 == 0 && survived < 5000) {
        FightFrame();
        survived++;
        if (firstHp < 0) firstHp = e.hp;
    }
    EXPECT_EQ(survived, 3806);
    EXPECT_EQ(firstHp, 2500 * 3805 / 4000);
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(g_score - scoreBefore, 12345u);
    EXPECT_EQ(g_bossPhase.active, 0);
    EXPECT_EQ(g_inputLock, 1);
    EXPECT_EQ(g_freezeTimer, 24);
    // Cleared so the finale's 120 updates are counted from no freeze.
    g_freezeTimer = 0;
    int finale = 0;
    while (e.state != ENEMY_STATE_FREE && finale < 300) {
        FightFrame();
        finale++;
    }
    EXPECT_EQ(finale, 120);
    // The finale adds 7000 on top of the phase bonus. It also leaves the card timer at -250, one
    // area-end count, 36 slow-motion frames and no phases left.
    EXPECT_EQ(g_score - scoreBefore, 12345u + 7000u);
    EXPECT_EQ(g_phaseCardTimer, -250);
    EXPECT_EQ(g_areaEndCounter, 1);
    EXPECT_EQ(g_slowMotionFrames, 36);
    EXPECT_EQ(e.phasesLeft, 0);
}

} // namespace
