// Wix, the stage-1 boss: its tables against the written ones, the entrance
// volley and the opening, the phase engine between phases, the length and
// the open windows of its actions, its pillar counts and patterns, the
// closing fan, the harmless pillar stages, the barrage waiting on Hul, and
// the frame the drawing shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "stage/tiles.h"
#include "support/boss_world.h"

namespace {

// Fixture for every Wix test: the boss world with boss area 1 entered, and helpers that place Wix
// in enemy slot 0, start its actions and play them through.
class WixTest : public BossWorld {
  protected:
    // Runs the base setup before entering the area, so each test starts from a fresh world already
    // inside the boss arena.
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(1);
    }
    // Wix always sits in enemy slot 0; every helper and test reaches it through this reference.
    static EnemySlot& Wix() { return g_enemySlots[0]; }
    // Wix past its entrance, hovering at (x, y).
    static EnemySlot& PutWix(int phasesLeft, float x = 400, float y = 300, uint8_t state = ENEMY_STATE_AIR) {
        // Spawns first so that the fields set below overwrite what the spawn chose; reversing the
        // order would undo the placement.
        SpawnBossAreaEnemy(0);
        EnemySlot& e = Wix();
        e.state = state;
        e.x = x;
        e.y = y;
        e.phasesLeft = (uint8_t)phasesLeft;
        e.airborne = 1;
        // A zero age makes the next behaviour call see the state as freshly entered.
        e.age = 0;
        // Seeds the newest history entry with the placed position, so code reading the history
        // sees the placed point and not the spawn point.
        e.xHistory[0] = (int16_t)x;
        e.yHistory[0] = (int16_t)y;
        return e;
    }
    // Starts an action as a behaviour does within an update (the update
    // then raises the age to 1).
    static void Start(int action) {
        StartEnemyAction(&Wix(), action);
        // Age 1 matches what the update's own increment would leave after a behaviour starts an
        // action.
        Wix().age = 1;
    }
    // Runs the action from its start to its end; after each update, calls
    // `seen` with the frame and age its handler saw.
    static int PlayAction(int action, const std::function<void(int frame, int age)>& seen = {}) {
        Start(action);
        int updates = 0;
        // The 2000-update cap stops the loop if an action never leaves ENEMY_STATE_ACTION; the
        // returned count is then 2000.
        while (Wix().state == ENEMY_STATE_ACTION && updates < 2000) {
            // Frame and age are read before FightFrame so that `seen` gets the values the handler
            // worked with, not the ones it left.
            const int frame = Wix().frame, age = Wix().age;
            FightFrame();
            updates++;
            if (seen) seen(frame, age);
        }
        return updates;
    }
};

// Checks each listed image's action record field by field; images not listed but below 18 are left
// unchecked.
TEST_F(WixTest, ActionTableAsWritten) {
    struct Case {
        int image, cells, hurt, stop, damage, gauge, decay, reaction, freeFlying, angle, speed;
    };
    const Case cases[] = {
        {0, 6, 24, 2, 4, 0, 3, 0, 0, 0, 0},       {4, 9, 24, 2, 4, 0, 3, 0, 0, 0, 0},
        {5, 1, 24, 2, 4, 0, 3, 0, 0, 0, 0},       {6, 9, 16, 12, 48, 100, 3, 2, 1, 0, 0},
        {7, 9, 28, 28, 100, 100, 3, 2, 1, 0, 0},  {9, 9, 16, 12, 48, 100, 3, 0, 1, 0, 0},
        {11, 9, 24, 12, 2, 2, 4, 1, 1, 224, 32},  {12, 9, 24, 12, 2, 2, 4, 0, 1, 224, 8},
        {14, 8, 8, 12, 18, 30, 3, 0, 1, 64, 16},  {15, 8, 24, 20, 2, 2, 4, 0, 1, 64, 32},
        {17, 9, 16, 20, 100, 100, 3, 2, 1, 0, 0},
    };
    // The action rows are indexed by Wix's resource slot, then by image number.
    const ActionRecord* rows = g_enemyActions[GetEnemyResourceSlot(ENEMY_TYPE_WIX)];
    for (const Case& c : cases) {
        const ActionRecord& a = rows[c.image];
        EXPECT_EQ(a.cellCount, c.cells) << c.image;
        // Columns equal to the cell count with a single row means each image is one horizontal
        // strip.
        EXPECT_EQ(a.columns, c.cells) << c.image;
        EXPECT_EQ(a.rows, 1) << c.image;
        EXPECT_EQ(a.hurtTime, c.hurt) << c.image;
        EXPECT_EQ(a.hitStop, c.stop) << c.image;
        EXPECT_EQ(a.damage, c.damage) << c.image;
        EXPECT_EQ(a.gauge, c.gauge) << c.image;
        EXPECT_EQ(a.correctionDecay, c.decay) << c.image;
        EXPECT_EQ(a.reaction, c.reaction) << c.image;
        EXPECT_EQ(a.freeFlying, c.freeFlying) << c.image;
        EXPECT_EQ(a.launchAngle, c.angle) << c.image;
        EXPECT_EQ(a.launchSpeed, (float)c.speed) << c.image;
        EXPECT_EQ(a.score, 1) << c.image;
        EXPECT_EQ(a.chainHold + a.hitsMap, 0) << c.image;
    }
    // Images 18 to 31 must be empty, so the table holds nothing past image 17.
    for (int i = 18; i < 32; i++)
        EXPECT_EQ(rows[i].cellCount, 0) << i;
}

// Compares per-frame durations, cell sizes, anchors and boxes for the listed images against the
// written values.
TEST_F(WixTest, FrameTableAsWritten) {
    struct Case {
        int image;
        std::vector<int> durations;
        int w, h, ax, ay, bx, by, bw, bh;
    };
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1, 1}, 96, 96, 48, 96, 32, 32, 32, 32},
        {4, {3, 3, 3, 3, 3, 3, 3, 3, 3}, 96, 96, 48, 96, 32, 32, 32, 32},
        {5, {1}, 80, 80, 40, 80, 32, 32, 32, 32},
        {7, {3, 3, 16, 2, 3, 3, 3, 3, 290}, 96, 90, 48, 90, 0, 32, 32, 1200},
        {10, {3, 3, 160, 2, 3, 3, 3, 3, 360}, 96, 90, 48, 90, 32, 20, 42, 42},
        {11, {3, 3, 160, 2, 3, 3, 3, 3, 420}, 96, 90, 48, 90, 32, 20, 16, 16},
        {12, {3, 3, 160, 2, 3, 3, 3, 3, 420}, 96, 90, 48, 90, 32, 32, 24, 24},
        {14, {3, 3, 90, 2, 3, 3, 3, 9999}, 96, 90, 48, 90, 0, -64, 12, 12},
        {15, {3, 3, 16, 2, 3, 3, 3, 9999}, 96, 90, 48, 90, 0, -76, 16, 16},
        {16, {6, 6, 6, 36, 6, 6, 6, 6, 6}, 96, 90, 48, 90, 0, 32, 32, 1200},
        {17, {3, 3, 16, 2, 3, 3, 3, 3, 150}, 96, 90, 48, 90, 0, 32, 32, 1200},
    };
    const int bank = GetEnemyResourceSlot(ENEMY_TYPE_WIX);
    for (const Case& c : cases) {
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[bank][c.image][f];
            // A frame past the case's duration list must be zero; for image 5, with one frame,
            // frames 1 to 31 have duration and cell width 0.
            const bool used = f < (int)c.durations.size();
            EXPECT_EQ(r.duration, used ? c.durations[f] : 0) << c.image << "/" << f;
            EXPECT_EQ(r.cellWidth, used ? c.w : 0) << c.image << "/" << f;
            // Unused frames are checked only for duration and width; the geometry checks apply to
            // used frames.
            if (!used) continue;
            EXPECT_EQ(r.cellHeight, c.h);
            EXPECT_EQ(r.anchorX, c.ax);
            EXPECT_EQ(r.anchorY, c.ay);
            EXPECT_EQ(r.boxX, c.bx);
            EXPECT_EQ(r.boxY, c.by);
            EXPECT_EQ(r.boxWidth, c.bw);
            EXPECT_EQ(r.boxHeight, c.bh);
        }
    }
    // Every frame of all 32 images has spawnsAttack 0, so any shot Wix fires comes from behaviour
    // code rather than a frame mark.
    for (int i = 0; i < 32; i++)
        for (int f = 0; f < 32; f++)
            EXPECT_EQ(g_enemyFrames[bank][i][f].spawnsAttack, 0) << "no frame fires by itself";
    EXPECT_EQ(g_enemyFrames[bank][18][0].cellWidth, 0) << "the sheets end with image 17";
}

// Placed while the intro runs, Wix rains nine pillars (drawn positions),
// a triple pillar at its own x, then shows itself; it opens the fight when
// the play frame reaches 260 and phase 0 starts 23 frames later.
TEST_F(WixTest, EntranceVolleyAndTheOpening) {
    // The play frame is g_modeFrame minus g_bossIntroFrame, so placing the intro clock 100 behind
    // puts the play frame at 100.
    g_bossIntroFrame = g_modeFrame - 100; // play frame 100: the intro runs
    SpawnBossAreaEnemy(0);
    // The expected x positions are found by replaying the same seed: x = 200 * (i % 2 + 1) + r %
    // 300, so a draw of 450 gives 350 for even i and 550 for odd i.
    SeedRandom(99);
    std::vector<float> want;
    for (int i = 0; i < 9; i++) {
        const int r = GetRandomUpTo(999);
        want.push_back((float)(200 * (i % 2 + 1) + r % 300));
    }
    // The triple pillar stands at 640 with two more 36 to either side.
    want.insert(want.end(), {640.0f, 604.0f, 676.0f});
    // Reseeding makes Wix's own draws repeat the sequence used for the expected positions.
    SeedRandom(99);
    // Effects are cleared so ActiveEffects counts only the sparks of the appearance.
    std::memset(g_effects, 0, sizeof g_effects);
    for (int age = 0; age <= 330; age++) {
        const bool shows = age == 248;
        // These timers are zeroed every frame so the checks at age 248 see only what that one
        // frame set.
        g_slowMotionFrames = g_shakeTimer = g_flashTimer = g_flashLength = 0;
        Frame();            // the enemies only: the pillars stay where they were placed
        g_bossIntroFrame++; // the intro's clock keeps the play frame still
        if (shows) {
            EXPECT_EQ(g_slowMotionFrames, 24);
            EXPECT_EQ(g_shakeTimer, 24);
            EXPECT_EQ(g_flashTimer, 16);
            EXPECT_EQ(g_flashLength, 16);
            EXPECT_EQ(ActiveEffects(EFFECT_APPEAR_SPARK), 16);
        }
        // Image 6 is held from at least age 216 through 321, and image 0 takes over at 322.
        if (age == 216 || age == 321) {
            EXPECT_EQ(Wix().image, 6) << age;
        }
        if (age == 322) {
            EXPECT_EQ(Wix().image, 0);
        }
    }
    std::vector<float> got;
    // Kind 7 selects the pillars of image 7; their order must match firing order for the vector
    // comparison below.
    for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_WIX, 7)) {
        got.push_back(o->x);
        EXPECT_EQ(o->state, 2) << "a warning first";
        EXPECT_EQ(o->y, 264.0f);
        EXPECT_EQ(o->persistsOnHit, 1);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(Wix().state, ENEMY_STATE_APPEAR) << "waits for the play frame";
    EXPECT_EQ(Wix().x, 640.0f);

    // The play frame reaches 260: the opening starts, and phase 0 with it
    // at the opening's frame 3.
    g_bossIntroFrame = g_modeFrame - 260;
    int phaseAt = -1;
    // The 40-frame cap ends the search if no phase starts.
    for (int n = 0; n < 40 && phaseAt < 0; n++) {
        const int pf = g_modeFrame - g_bossIntroFrame;
        FightFrame(true);
        if (pf == 260) {
            EXPECT_EQ(Wix().state, ENEMY_STATE_ACTION);
            EXPECT_EQ(Wix().action, 0);
        }
        if (g_bossPhase.active) phaseAt = pf;
    }
    // 283 is 260 plus 23 updates: 3 + 3 + 16 for the opening's frames 0 to 2, then one update at
    // frame 3.
    EXPECT_EQ(phaseAt, 283);
    EXPECT_EQ(g_bossPhase.kind, 0);
    EXPECT_EQ(g_bossPhase.timeLimit, 5400);
    EXPECT_EQ(g_bossPhase.hold, 128);
}

TEST_F(WixTest, HiddenUntilAppearAge250) {
    const int bank = GetEnemyResourceSlot(ENEMY_TYPE_WIX);
    for (int i = 0; i < 32; i++)
        for (int f = 0; f < 32; f++)
            g_enemySprites[bank][i][f] = {7000 + i * 32 + f, 96, 96};
    SpawnBossAreaEnemy(0);
    Wix().image = 0;
    EnableDrawLog(true);
    for (int age : {250, 251}) {
        Wix().age = age;
        ClearDrawLog();
        DrawEnemies();
        int drawn = 0;
        for (const DrawLogEntry& e : GetDrawLog())
            drawn += e.handle >= 7000 && e.handle < 7000 + 1024;
        if (age == 250) {
            EXPECT_EQ(drawn, 0);
        } else if (!GetDrawLog().empty()) {
            EXPECT_GT(drawn, 0);
        }
    }
    EnableDrawLog(false);
    // The fake handles are zeroed so later tests draw from a clean sprite table.
    std::memset(g_enemySprites, 0, sizeof g_enemySprites);
}

// Between phases: refill at idle age 1, advance at idle age 8 into the
// second phase and at 1 into the last, and Wix idles once nothing is left.
TEST_F(WixTest, PhaseEngineBetweenPhases) {
    struct Case {
        int phasesLeft, hp, age;
        uint8_t state;
        // wantAction -1 means the call must leave Wix out of ENEMY_STATE_ACTION.
        int wantPhases, wantHp, wantAction; // -1: no action
        bool attracts;
    };
    const Case cases[] = {
        {3, 0, 1, ENEMY_STATE_IDLE, 3, 3449, -1, true}, // refill (difficulty 3)
        {3, -40, 2, ENEMY_STATE_IDLE, 3, -40, -1, false},
        {3, 0, 1, ENEMY_STATE_AIR, 3, 0, -1, false}, // only when idle
        {3, 500, 7, ENEMY_STATE_IDLE, 3, 500, -1, false},
        {3, 500, 8, ENEMY_STATE_IDLE, 2, 500, 0, false}, // phase 1 next
        {3, 500, 30, ENEMY_STATE_MOVE, 3, 500, -1, false},
        {2, 0, 1, ENEMY_STATE_IDLE, 2, 3449, -1, true},
        {2, 500, 1, ENEMY_STATE_IDLE, 1, 500, 7, false}, // the last phase, from idle age 1
        {1, 0, 1, ENEMY_STATE_IDLE, 1, 0, -1, true},     // no refill for a lost last phase
        {1, 500, 40, ENEMY_STATE_IDLE, 0, 500, -1, false},
        {0, 500, 8, ENEMY_STATE_IDLE, 0, 500, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phasesLeft << " left, hp " << c.hp << ", age " << c.age);
        g_difficulty = 3;
        // Only item 0 is active, so its homing flag shows whether the phase engine attracted items
        // in that call.
        std::memset(g_items, 0, sizeof g_items);
        g_items[0].active = 1;
        // A blank phase slot makes each case independent of the one before.
        g_bossPhase = SpecialSlot{};
        EnemySlot& e = PutWix(c.phasesLeft, 400, 300, c.state);
        e.hp = (int16_t)c.hp;
        e.maxHp = 1000;
        e.age = c.age;
        // The behaviour is called once directly, so the outcome depends only on the placed state,
        // hp and age.
        WixBehaviour(&e, 0);
        EXPECT_EQ(e.phasesLeft, c.wantPhases);
        EXPECT_EQ(e.hp, c.wantHp);
        // A refill sets maxHp as well as hp, both to the same value.
        if (c.wantHp == 3449) {
            EXPECT_EQ(e.maxHp, 3449);
        }
        if (c.wantAction >= 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.wantAction);
        } else {
            EXPECT_NE(e.state, ENEMY_STATE_ACTION);
        }
        EXPECT_EQ(g_items[0].homing, c.attracts ? 1 : 0);
    }
}

// The opening of each phase starts the phase numbered by phasesLeft; the
// last one places Hul first.
TEST_F(WixTest, OpeningsStartPhaseCountMinusPhasesLeft) {
    for (SpecialParam& p : g_bossPhaseTable)
        p = SpecialParam{};
    g_cpTotal = 1000;
    // With two phases left the opening starts phase kind 1, the phase count minus phasesLeft.
    PutWix(2);
    int updates = 0;
    Start(0);
    while (!g_bossPhase.active && updates < 100) {
        FightFrame();
        updates++;
    }
    EXPECT_EQ(updates, 23) << "frame 3, age 1";
    EXPECT_EQ(g_bossPhase.kind, 1);
    EXPECT_EQ(g_bossPhase.bonus, 10000u);

    g_bossPhase = SpecialSlot{};
    PutWix(1);
    // With one phase left, action 7 is the opening; it places Hul in slot 1 before the phase
    // starts.
    Start(7);
    int hulAt = -1;
    updates = 0;
    while (!g_bossPhase.active && updates < 400) {
        FightFrame();
        updates++;
        if (hulAt < 0 && g_enemySlots[1].type == ENEMY_TYPE_HUL) hulAt = updates;
    }
    // Hul appears after the durations of frames 0 to 7 plus one update at frame 8, which is 37
    // updates.
    EXPECT_EQ(hulAt, 3 + 3 + 16 + 2 + 3 + 3 + 3 + 3 + 1) << "frame 8, age 1";
    // The phase starts 79 updates later, at frame 8, age 80, so 116 updates in all.
    EXPECT_EQ(updates, hulAt + 79) << "frame 8, age 80";
    EXPECT_EQ(g_bossPhase.kind, 2);
    EXPECT_EQ(g_bossPhase.timeLimit, 7200);
    EXPECT_EQ(g_bossPhase.bonus, 15000u);
}

TEST_F(WixTest, ActionLengths) {
    // Phase 0 at tick 200 gives the actions the phase clock they read.
    RunPhase(0, 200);
    const struct { int action, updates; } cases[] = {{1, 326}, {2, 416}, {4, 540}};
    for (const auto& c : cases) {
        PutWix(3);
        // The count is updates until Wix leaves ENEMY_STATE_ACTION, for example 326 for action 1.
        EXPECT_EQ(PlayAction(c.action), c.updates) << "action " << c.action;
        EXPECT_EQ(Wix().state, ENEMY_STATE_AIR) << "held airborne, it ends in the air";
        ClearShots();
    }
}

// The open windows as the next frame's hits see them (hitWindow 0 after the
// update), by the frame and age the handler saw.
TEST_F(WixTest, OpenWindowsOfTheActions) {
    struct Case {
        int action, difficulty;
        std::set<std::pair<int, int>> open;
    };
    // Builds the (frame, age) pairs of one frame over an inclusive age range; span(8, 182, 195)
    // holds 14 pairs.
    auto span = [](int frame, int from, int to) {
        std::set<std::pair<int, int>> s;
        for (int a = from; a <= to; a++)
            s.insert({frame, a});
        return s;
    };
    // Action 4 has two windows: frame 2 at ages 148 to 160 and frame 8 at ages 176 to 207.
    std::set<std::pair<int, int>> spray = span(2, 148, 160);
    for (const auto& p : span(8, 176, 207))
        spray.insert(p);
    const Case cases[] = {
        {1, 0, span(8, 182, 195)},
        {1, 1, span(8, 204, 211)},
        {1, 4, span(8, 204, 211)},
        {2, 1, span(8, 249, 380)},
        {4, 2, spray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " at difficulty " << c.difficulty);
        g_difficulty = (uint8_t)c.difficulty;
        // Action 4 is played in phase 1, the others in phase 0.
        RunPhase(c.action == 4 ? 1 : 0, 200);
        PutWix(3);
        std::set<std::pair<int, int>> open;
        PlayAction(c.action, [&](int frame, int age) {
            // A pair is recorded only when hitWindow is 0 right after the update.
            if (Wix().hitWindow == 0) open.insert({frame, age});
        });
        EXPECT_EQ(open, c.open);
        ClearShots();
    }
}

TEST_F(WixTest, PillarCountsByDifficulty) {
    struct Case {
        int action, pattern, difficulty, pillars;
    };
    const Case cases[] = {
        {1, 0, 0, 3},     {1, 0, 1, 4},      {1, 0, 2, 4},      {1, 0, 3, 8},      {1, 0, 4, 8},
        {2, 1, 0, 5 + 5}, {2, 1, 1, 10 + 5}, {2, 2, 2, 10 + 5}, {2, 3, 3, 20 + 7}, {2, 0, 4, 20 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " at difficulty " << c.difficulty);
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(0, 200);
        PutWix(3);
        PutTarget(300.0f, kFloorY);
        Start(c.action);
        // work0 is overwritten after Start so the chosen pattern replaces the one the action set.
        Wix().work0 = (uint16_t)c.pattern;
        for (int n = 0; n < 500 && Wix().state == ENEMY_STATE_ACTION; n++)
            Frame(); // the enemies only: the pillars stay as placed
        // Action 1 fires kind 7 and action 2 fires kind 8, so 6 + action picks the pillars of the
        // played action.
        EXPECT_EQ((int)ShotsOfKind(ENEMY_TYPE_WIX, 6 + c.action).size(), c.pillars);
        ClearShots();
    }
}

TEST_F(WixTest, SwoopPatternsAndTheRow) {
    struct Case {
        int pattern, difficulty;
        std::vector<float> xs; // in firing order
    };
    // Pattern 3 alternates inward from both ends 80 apart, pattern 1 steps 160 from x 40, pattern
    // 2 pairs pillars 28 apart; each ends with the row round x 400, which gains 305 and 495 at
    // difficulty 3.
    const Case cases[] = {
        {3, 1, {760, 80, 680, 160, 600, 240, 520, 320, 440, 400, 400, 420, 450, 380, 350}},
        {1, 0, {40, 200, 360, 520, 680, 400, 420, 450, 380, 350}},
        {2, 3, {760, 732, 680, 652, 600, 572, 520, 492, 440, 412, 360, 332, 280, 252,
                200, 172, 120, 92,  40,  12,  400, 420, 450, 380, 350, 305, 495}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(0, 200);
        PutWix(3);
        Start(2);
        Wix().work0 = (uint16_t)c.pattern;
        std::vector<float> xs;
        for (int n = 0; n < 500 && Wix().state == ENEMY_STATE_ACTION; n++) {
            Frame();
            // At frame 8, age 250 the swoop has landed at (400, 320) with no horizontal speed and
            // one popup shown.
            if (Wix().frame == 8 && Wix().age == 250) {
                EXPECT_EQ(Wix().x, 400.0f) << "lands in the middle";
                EXPECT_EQ(Wix().y, 320.0f);
                EXPECT_EQ(Wix().vx, 0.0f);
                EXPECT_EQ(ActiveEffects(EFFECT_POPUP), 1) << "the open-window sign";
            }
        }
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_WIX, 8))
            xs.push_back(o->x);
        EXPECT_EQ(xs, c.xs);
        ClearShots();
        // Effects are cleared so the next case counts its own popup from zero.
        std::memset(g_effects, 0, sizeof g_effects);
    }
}

// The pattern is drawn right after the swoop starts, and takes all four values.
TEST_F(WixTest, SwoopPatternIsDrawnAfterTheActionStarts) {
    for (int r = 0; r <= 3; r++) {
        RunPhase(0, 380);
        EnemySlot& e = PutWix(3);
        // The same seed drives the draw count and the real run, so both updates see the same
        // sequence.
        const uint32_t seed = SeedGiving({{3, r}});
        EXPECT_EQ(CountDraws([&] { WixBehaviour(&e, 0); }, seed), 1);
        PutWix(3);
        SeedRandom(seed);
        WixBehaviour(&Wix(), 0);
        // One update from the idle Wix at tick 380 starts action 2 with the drawn value stored in
        // work0.
        EXPECT_EQ(Wix().action, 2);
        EXPECT_EQ(Wix().work0, r);
    }
}

// The fan: ±60, ±52, ±44 round the launch angle, closing with the phase
// clock from tick 290, by 60 (crossing over) at difficulties 3 and 4, by 30
// below.
TEST_F(WixTest, FanClosesWithThePhaseClock) {
    struct Case {
        int tick, difficulty;
        int offsets[6];
    };
    const Case cases[] = {
        {100, 1, {60, -60, 52, -52, 44, -44}}, {290, 4, {60, -60, 52, -52, 44, -44}},
        {335, 1, {45, -45, 37, -37, 29, -29}}, {335, 3, {30, -30, 22, -22, 14, -14}},
        {380, 3, {0, 0, -8, 8, -16, 16}},      {900, 4, {0, 0, -8, 8, -16, 16}},
        {380, 2, {30, -30, 22, -22, 14, -14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << " difficulty " << c.difficulty);
        g_difficulty = (uint8_t)c.difficulty;
        RunPhase(1, c.tick);
        for (uint8_t facing : {0, 1}) {
            EnemySlot& e = PutWix(2);
            e.facing = facing;
            e.image = 11;
            // Facing 1 mirrors the launch angle: 128 - 224 is -96, 160 as a byte; facing 0 with
            // +60 gives 284, which wraps to 28.
            const int launch = facing ? 128 - 224 : 224;
            for (int p = 0; p < 6; p++) {
                ClearShots();
                SpawnEnemyShot(&e, p);
                const AttackObject& o = g_attackObjects[0];
                EXPECT_EQ(o.angle, (uint8_t)(launch + c.offsets[p])) << "param " << p;
                // The speed 32 matches image 11's launch speed in the action table.
                EXPECT_EQ(o.vx, 32 * g_cosTable[o.angle] / 256);
                EXPECT_EQ(o.persistsOnHit, 1);
                EXPECT_EQ(o.param1, p);
            }
        }
    }
    ClearShots();
}

// A pillar hurts only while it stands lit: not in its 32 warning frames,
// not in its 16 fading ones. It falls through solid floors, so the arena
// here has a platform floor for it to land on.
TEST_F(WixTest, PillarsHurtOnlyWhileLit) {
    g_difficulty = 1;
    // The platform floor at row 15 is what the pillar lands on, at y 480 - 14.
    SetFloor(15, 0, MAP_COLUMNS - 1, 20);
    PutWix(3);
    PlayerState& p = g_players[g_activePlayer];
    PutTarget(300.0f, kFloorY);
    Wix().image = 7;
    Wix().x = 300.0f;
    SpawnEnemyShot(&Wix(), 0);
    AttackObject& pillar = g_attackObjects[0];
    int hits = 0, states[4] = {};
    for (int n = 0; n < 120 && pillar.state != ATTACK_STATE_FREE; n++) {
        // The player is restored before each update so every lit frame can land a hit and be
        // counted.
        p.state = PLAYER_STATE_STAND;
        p.hp = MAX_PLAYER_HP;
        p.invulnerableTimer = 0;
        p.stunGauge = 0;
        p.hitStop = 0;
        p.x = 300.0f;
        p.y = kFloorY;
        UpdateAttackObjects();
        const int state = pillar.state;
        // States 2, 1 and 3 are counted as warning, lit and fading; 32 + 48 + 16 = 96 updates,
        // within the 120 cap.
        if (state < 4) states[state]++;
        if (p.hp < MAX_PLAYER_HP) {
            hits++;
            EXPECT_EQ(state, ATTACK_STATE_ACTIVE);
        }
    }
    EXPECT_EQ(pillar.y, 480.0f - 14) << "landed on the platform";
    EXPECT_EQ(states[2], 32) << "warning frames";
    EXPECT_EQ(states[1], 48) << "lit frames";
    EXPECT_EQ(hits, 48) << "staying on a hit, it hurts whenever it may";
    EXPECT_EQ(states[3], 16) << "fading frames";
    EXPECT_EQ(pillar.state, ATTACK_STATE_FREE);
}

// The barrage stops firing once Hul has lain on the ground 532 frames and
// staggers at 548, reading Hul's age as Hul left it the frame before.
TEST_F(WixTest, BarrageWaitsOnAGroundedHul) {
    RunPhase(2, 300);
    // One phase left and y 325 place Wix for the phase-2 barrage.
    PutWix(1, 400, 325);
    Start(8);
    // Action 8 is entered at frame 7, age 0, its firing frame.
    Wix().frame = 7;
    Wix().age = 0;
    SpawnBossAreaEnemy(1);
    EnemySlot& hul = g_enemySlots[1];
    hul.state = ENEMY_STATE_DOWN;
    hul.airborne = 0;
    hul.x = 500.0f;
    hul.y = kFloorY;
    // Starting Hul at ground age 520 lets the 532 and 548 marks fall within the 40-frame loop.
    hul.age = 520;
    hul.xHistory[0] = 500;
    hul.yHistory[0] = (int16_t)kFloorY;
    int lastFireSeen = -1, staggerSeen = -1;
    for (int n = 0; n < 40 && staggerSeen < 0; n++) {
        const int seen = hul.age; // Wix updates first and reads this
        const size_t before = ShotsOfKind(ENEMY_TYPE_WIX, 14).size();
        Frame();
        if (ShotsOfKind(ENEMY_TYPE_WIX, 14).size() > before) lastFireSeen = seen;
        if (Wix().action == 10) staggerSeen = seen;
    }
    EXPECT_LT(lastFireSeen, 532);
    // Firing every fourth age puts the last shot at a seen age from 528 to 531.
    EXPECT_GE(lastFireSeen, 528) << "fires every fourth age until then";
    EXPECT_EQ(staggerSeen, 548);
    EXPECT_EQ(Wix().image, 16);
    Frame();
    // Hul at x 500 is to the right of Wix at 400, so facing 0 is the turn toward it.
    EXPECT_EQ(Wix().facing, 0) << "turned toward Hul";
}

TEST_F(WixTest, AnimFrameByState) {
    struct Case {
        uint8_t state, image;
        int age, frame;
        float vy;
        uint8_t airborne;
        int want;
    };
    const Case cases[] = {
        {ENEMY_STATE_APPEAR, 6, 40, 0, 0, 1, 8},  {ENEMY_STATE_APPEAR, 0, 40, 0, 0, 1, 5},
        {ENEMY_STATE_IDLE, 0, 57, 0, 0, 0, 1},    {ENEMY_STATE_MOVE, 1, 40, 0, 0, 0, 0},
        {ENEMY_STATE_AIR, 2, 99, 0, 0, 1, 0},     {ENEMY_STATE_ACTION, 7, 3, 5, 0, 1, 5},
        {ENEMY_STATE_HURT, 3, 11, 0, 0, 0, 1},    {ENEMY_STATE_HURT, 3, 40, 0, 0, 0, 2},
        {ENEMY_STATE_DOWN, 4, 3, 0, -2, 1, 0},    {ENEMY_STATE_DOWN, 4, 13, 0, -2, 1, 1},
        {ENEMY_STATE_DOWN, 4, 30, 0, -2, 1, 2},   {ENEMY_STATE_DOWN, 4, 30, 0, 1.9f, 1, 3},
        {ENEMY_STATE_DOWN, 4, 30, 0, 2.0f, 1, 4}, {ENEMY_STATE_DOWN, 4, 30, 0, 7.0f, 1, 5},
        {ENEMY_STATE_DOWN, 4, 498, 0, 0, 0, 6},   {ENEMY_STATE_DOWN, 4, 504, 0, 0, 0, 7},
        {ENEMY_STATE_DOWN, 4, 540, 0, 0, 0, 8},
    };
    for (const Case& c : cases) {
        // A local slot, not a table slot, so WixAnimFrame reads only the fields set here.
        EnemySlot e{};
        e.type = ENEMY_TYPE_WIX;
        e.state = c.state;
        e.image = c.image;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        e.vy = c.vy;
        e.airborne = c.airborne;
        // In the down state a rise (vy -2) picks frames 0 to 2 by age, a fall picks 3 below vy 2,
        // 4 from 2 and 5 at 7; on the ground ages 498, 504 and 540 give frames 6, 7 and 8.
        EXPECT_EQ(WixAnimFrame(&e), c.want) << (int)c.state << " age " << c.age << " vy " << c.vy;
    }
}

} // namespace
