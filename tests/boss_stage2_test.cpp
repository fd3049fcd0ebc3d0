// Dru and Pav, the stage-2 pair: their tables, the phase engine's refills
// and advances by difficulty, the double opening of phase 0, Dru's entrance
// with its draws, the patterns by difficulty, the strikes on the partner,
// the script timelines and their wraps, the finale, and the exhaust's box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

class Stage2Test : public BossWorld {
  protected:
    // Every test begins in stage 2's boss area at the default setup; tests that need another
    // difficulty call EnterBossArea again with the characters and the difficulty.
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(2);
    }
    // The finale test raises g_areaEndCounter to 1, so it is zeroed here before the base teardown
    // runs.
    void TearDown() override {
        g_areaEndCounter = 0;
        BossWorld::TearDown();
    }
    // Both past their entrance, hovering.
    static void PutPair(int phasesLeft, float dx = 600, float dy = 300, float px = 200, float py = 300) {
        // Spawns the area's enemies 0 and 1, then places them through Dru() and Pav(); only Dru
        // carries the phase count, and values 0 to 4 are used.
        SpawnBossAreaEnemy(0);
        SpawnBossAreaEnemy(1);
        Place(Dru(), dx, dy);
        Place(Pav(), px, py);
        Dru().phasesLeft = (uint8_t)phasesLeft;
    }
    // Puts a slot straight into the air state with age 0 and seeds the first history entries, so
    // the first history entry matches the placed point; coordinates are truncated to int16_t
    // there.
    static void Place(EnemySlot& e, float x, float y) {
        e.state = ENEMY_STATE_AIR;
        e.x = x;
        e.y = y;
        e.airborne = 1;
        e.age = 0;
        e.xHistory[0] = (int16_t)x;
        e.yHistory[0] = (int16_t)y;
    }
    // Counts active entries of g_items; in the strikes test, 24 live items go with every row where
    // a strike lands.
    static int LiveItems() {
        int n = 0;
        for (const Item& i : g_items)
            n += i.active != 0;
        return n;
    }
    // Fires one shot of `kind` from `owner` as its frame would.
    static AttackObject* Fire(EnemySlot& owner, int kind, int frame, int param) {
        // SpawnEnemyShot is called only after the owner's image and frame are overwritten, so
        // these two are saved and put back afterwards; this leaves the owner's own animation
        // unchanged.
        const uint8_t image = owner.image, f = owner.frame;
        owner.image = (uint8_t)kind;
        owner.frame = (uint8_t)frame;
        SpawnEnemyShot(&owner, param);
        owner.image = image;
        owner.frame = f;
        // Returns the last non-free shot in array order whose owner action and owner type match,
        // or nullptr if none does. A leftover shot of the same kind would also match, which is why
        // the callers clear shots first.
        AttackObject* last = nullptr;
        for (AttackObject& o : g_attackObjects)
            if (o.state != ATTACK_STATE_FREE && o.ownerAction == kind && o.ownerType == owner.type) last = &o;
        return last;
    }
};

// Reads the action and frame records for both bosses straight from the resource tables and
// compares them with the listed values.
TEST_F(Stage2Test, TablesAsWritten) {
    struct ActionCase {
        int type, image, cells, columns, rows, damage, reaction, angle, speed;
    };
    const ActionCase actions[] = {
        {ENEMY_TYPE_DRU, 1, 8, 4, 2, 4, 0, 0, 0},       {ENEMY_TYPE_DRU, 8, 2, 2, 1, 8, 0, 0, 4},
        {ENEMY_TYPE_DRU, 10, 8, 8, 1, 118, 0, 0, 28},   {ENEMY_TYPE_DRU, 11, 8, 4, 2, 46, 0, 224, 16},
        {ENEMY_TYPE_DRU, 17, 10, 10, 1, 40, 3, 0, 48},  {ENEMY_TYPE_DRU, 19, 0, 0, 0, 0, 0, 0, 0},
        {ENEMY_TYPE_PAV, 7, 13, 10, 2, 22, 0, 238, 10}, {ENEMY_TYPE_PAV, 12, 9, 9, 1, 120, 4, 0, 0},
        {ENEMY_TYPE_PAV, 16, 13, 10, 2, 120, 0, 0, 5},  {ENEMY_TYPE_PAV, 18, 3, 3, 1, 18, 0, 128, 5},
        {ENEMY_TYPE_PAV, 20, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ActionCase& c : actions) {
        const ActionRecord& a = g_enemyActions[GetEnemyResourceSlot(c.type)][c.image];
        EXPECT_EQ(a.cellCount, c.cells) << c.type << "/" << c.image;
        EXPECT_EQ(a.columns, c.columns) << c.type << "/" << c.image;
        EXPECT_EQ(a.rows, c.rows) << c.type << "/" << c.image;
        EXPECT_EQ(a.damage, c.damage) << c.type << "/" << c.image;
        EXPECT_EQ(a.reaction, c.reaction) << c.type << "/" << c.image;
        EXPECT_EQ(a.launchAngle, c.angle) << c.type << "/" << c.image;
        EXPECT_EQ(a.launchSpeed, (float)c.speed) << c.type << "/" << c.image;
        // freeFlying is expected only for images 6 and up that have cells: Dru image 1 gives 0,
        // image 8 gives 1, and image 19 with 0 cells gives 0.
        EXPECT_EQ(a.freeFlying, c.image >= 6 && c.cells > 0 ? 1 : 0) << c.type << "/" << c.image;
    }
    struct FrameCase {
        int type, image, frame, duration, boxX, boxY, boxW, boxH, spawns;
    };
    const FrameCase frames[] = {
        {ENEMY_TYPE_DRU, 7, 2, 96, 0, -16, 16, 14, 0},     {ENEMY_TYPE_DRU, 7, 7, 9999, 0, -16, 16, 14, 0},
        {ENEMY_TYPE_DRU, 8, 7, 0, 0, 0, 0, 0, 0},          {ENEMY_TYPE_DRU, 13, 5, 3, 12, 8, 32, 32, 1},
        {ENEMY_TYPE_DRU, 13, 8, 144, 12, 8, 32, 32, 0},    {ENEMY_TYPE_DRU, 16, 5, 3, 12, 8, 32, 32, 1},
        {ENEMY_TYPE_DRU, 17, 9, 120, 0, 0, 48, 48, 0},     {ENEMY_TYPE_DRU, 18, 7, 275, 0, 32, 32, 1200, 0},
        {ENEMY_TYPE_PAV, 7, 12, 36, 18, -16, 14, 14, 0},   {ENEMY_TYPE_PAV, 11, 12, 999, 12, 8, 18, 18, 0},
        {ENEMY_TYPE_PAV, 12, 8, 9999, 0, -64, 800, 12, 0}, {ENEMY_TYPE_PAV, 16, 8, 2, 12, 8, 48, 48, 1},
        {ENEMY_TYPE_PAV, 17, 0, 5, 0, 32, 48, 48, 0},      {ENEMY_TYPE_PAV, 17, 3, 48, 12, 8, 48, 48, 0},
        {ENEMY_TYPE_PAV, 17, 6, 2, 12, 8, 48, 48, 0},      {ENEMY_TYPE_PAV, 17, 8, 120, 0, 32, 48, 48, 0},
        {ENEMY_TYPE_PAV, 18, 0, 6, 0, 0, 10, 10, 0},       {ENEMY_TYPE_PAV, 19, 2, 280, 0, 32, 96, 48, 0},
    };
    for (const FrameCase& c : frames) {
        const FrameRecord& f = g_enemyFrames[GetEnemyResourceSlot(c.type)][c.image][c.frame];
        EXPECT_EQ(f.duration, c.duration) << c.type << "/" << c.image << "/" << c.frame;
        EXPECT_EQ(f.boxX, c.boxX) << c.type << "/" << c.image << "/" << c.frame;
        EXPECT_EQ(f.boxY, c.boxY) << c.type << "/" << c.image << "/" << c.frame;
        EXPECT_EQ(f.boxWidth, c.boxW) << c.type << "/" << c.image << "/" << c.frame;
        EXPECT_EQ(f.boxHeight, c.boxH) << c.type << "/" << c.image << "/" << c.frame;
        EXPECT_EQ(f.spawnsAttack, c.spawns) << c.type << "/" << c.image << "/" << c.frame;
    }
    // Frame 5 of Dru's image 13 spawns an attack (see its row above), so its spawn tick and attack
    // life are checked on top of the box.
    const FrameRecord& seed = g_enemyFrames[GetEnemyResourceSlot(ENEMY_TYPE_DRU)][13][5];
    EXPECT_EQ(seed.spawnTick, 1);
    EXPECT_EQ(seed.attackLife, 60);
}

// Each refill writes Dru's life and bar and Pav's life (3500 twice, then
// 4000), scaled by difficulty; the refill after phase 1 waits on Pav and
// idles it, and phase 2 opens only through Pav's post.
TEST_F(Stage2Test, RefillsAndAdvancesByDifficulty) {
    // base is the value written by the first two refills (phases left 4 and 3), and last is the
    // value written by the third (phases left 2).
    struct Case {
        int difficulty, base, last;
    };
    const Case cases[] = {
        {0, 2800, 3200}, {1, 3500, 4000}, {2, 3850, 4400}, {3, 4024, 4599}, {4, 3500, 4000}};
    for (const Case& c : cases) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, c.difficulty);
        for (int left : {4, 3, 2}) {
            PutPair(left);
            // Resets the phase record so that nothing from the previous case reaches this refill.
            g_bossPhase = SpecialSlot{};
            EnemySlot& d = Dru();
            EnemySlot& p = Pav();
            d.state = ENEMY_STATE_IDLE;
            d.hp = 0;
            d.age = 1;
            p.hp = 0;
            // With phases left at 3, Pav's age 0 makes Dru hold off the refill; the other cases
            // give Pav age 5 so the refill is not held.
            p.age = left == 3 ? 0 : 5;
            DruBehaviour(&d, 0);
            if (left == 3) {
                EXPECT_EQ(d.hp, 0) << "waits on Pav's age";
                // Once Pav's age reaches 1, the refill goes through and Pav is set idle while
                // keeping age 1.
                p.age = 1;
                DruBehaviour(&d, 0);
                EXPECT_EQ(p.state, ENEMY_STATE_IDLE);
                EXPECT_EQ(p.age, 1);
            }
            const int want = left == 2 ? c.last : c.base;
            EXPECT_EQ(d.hp, want) << c.difficulty << "/" << left;
            EXPECT_EQ(d.maxHp, want) << c.difficulty << "/" << left;
            EXPECT_EQ(p.hp, want) << c.difficulty << "/" << left;
            EXPECT_EQ(d.phasesLeft, left) << "no advance in the refill's frame";
        }
    }
    // The advances: 4 → 3 at Dru's idle age 8, 3 → 2 through Pav's post
    // once Pav has idled 8 frames, 2 → 1 at once unless Pav is in an action.
    PutPair(4);
    // Dru idle at age 7 must not advance; age 8 is the first age that does.
    Dru().state = ENEMY_STATE_IDLE;
    Dru().age = 7;
    DruBehaviour(&Dru(), 0);
    EXPECT_EQ(Dru().phasesLeft, 4);
    Dru().age = 8;
    DruBehaviour(&Dru(), 0);
    EXPECT_EQ(Dru().phasesLeft, 3);
    EXPECT_EQ(Dru().action, DRU_ACTION_OPENING);

    // Pav starts at x 300 here, so the post's velocity can be checked: (120 - 300) * 0.025 = -4.5,
    // which moves Pav leftward toward x 120 with facing 0.
    PutPair(3, 600, 300, 300, 300);
    Pav().state = ENEMY_STATE_IDLE;
    Pav().age = 8;
    DruBehaviour(&Dru(), 0);
    EXPECT_EQ(Dru().phasesLeft, 2);
    EXPECT_EQ(Pav().state, ENEMY_STATE_ACTION);
    EXPECT_EQ(Pav().action, PAV_ACTION_POST);
    EXPECT_EQ(Pav().facing, 0);
    EXPECT_FLOAT_EQ(Pav().vx, (float)((120 - 300) * 0.025));

    PutPair(2);
    Dru().state = ENEMY_STATE_IDLE;
    Dru().age = 1;
    // Putting Pav into an action holds back the 2 → 1 advance; returning Pav to the air state lets
    // it happen on the next call.
    StartEnemyAction(&Pav(), PAV_ACTION_ASIDE);
    DruBehaviour(&Dru(), 0);
    EXPECT_EQ(Dru().phasesLeft, 2) << "waits while Pav is in an action";
    Pav().state = ENEMY_STATE_AIR;
    DruBehaviour(&Dru(), 0);
    EXPECT_EQ(Dru().phasesLeft, 1);
    EXPECT_EQ(Dru().action, DRU_ACTION_OPENING);
    EXPECT_EQ(Pav().action, PAV_ACTION_OPENING);
}

// Both openings start in one frame; Pav's reaches StartBossPhase one update
// before Dru's, and Dru's restarts the phase record (hold, flash, sound).
TEST_F(Stage2Test, PhaseZeroOpensTwice) {
    // phasesLeft 4 opens from both entrances; phasesLeft 2 opens through the immediate 2 → 1
    // advance. That is why the expected phase kind is 0 in the first case and 3 in the second.
    for (int left : {4, 2}) {
        PutPair(left);
        g_bossPhase = SpecialSlot{};
        std::vector<int> starts;
        if (left == 4) {
            // From the entrances, on the frame the play frame allows it.
            Dru().state = Pav().state = ENEMY_STATE_APPEAR;
            Dru().age = 460;
            Pav().age = 520;
        } else {
            Dru().state = ENEMY_STATE_IDLE;
            Dru().age = 1;
        }
        for (int n = 0; n < 30; n++) {
            // The flash timer is zeroed before every frame, so reading 12 together with a full
            // hold means a phase started in that very frame.
            g_flashTimer = 0;
            FightFrame(true);
            if (g_bossPhase.hold == BOSS_PHASE_HOLD_FRAMES && g_flashTimer == 12) starts.push_back(n);
        }
        ASSERT_EQ(starts.size(), 2u) << left;
        // Frames 22 and 23 in both cases: Pav's opening reaches StartBossPhase first, and Dru's
        // restarts it one update later.
        EXPECT_EQ(starts[0], 22) << left;
        EXPECT_EQ(starts[1], 23) << left;
        EXPECT_EQ(g_bossPhase.kind, 4 - (left == 4 ? 4 : 1));
    }
}

// The dive from the upper right at ages 380-399, the landing at 400 and the
// debris, each piece drawing its height before its place across.
TEST_F(Stage2Test, DruEntrance) {
    g_bossIntroFrame = g_modeFrame - 100; // the intro runs
    SpawnBossAreaEnemy(0);
    SpawnBossAreaEnemy(1);
    EnemySlot& d = Dru();
    // The height is drawn before the place across, and both are drawn from the seed the entrance
    // will use; reseeding afterwards makes the flash at age 12 land exactly on (x12, y12).
    SeedRandom(4242);
    const int y12 = GetRandomUpTo(120) - 260;
    const int x12 = GetRandomUpTo(200) + 300;
    SeedRandom(4242);
    // Clears all effects, so ActiveEffects counts only what the entrance creates.
    std::memset(g_effects, 0, sizeof g_effects);
    for (int age = 0; age <= 405; age++) {
        // Zeroed on each pass, so the 24 read at age 400 is the value set in that update.
        g_freezeTimer = 0;
        UpdateEnemies();
        g_modeFrame++;
        g_bossIntroFrame++;
        if (age == 12) {
            ASSERT_EQ(ActiveEffects(EFFECT_DRU_FLASH), 1);
            for (const Effect& e : g_effects)
                if (e.active && e.kind == EFFECT_DRU_FLASH) {
                    EXPECT_EQ(e.x, (float)x12);
                    EXPECT_EQ(e.y, (float)y12);
                }
        }
        if (age >= 380 && age < 400) {
            // A straight line of -56 x and +28 y per age: age 380 gives (1530, -410) and age 399
            // gives (466, 122). Extending it to age 400 gives the landing point (410, 150).
            EXPECT_EQ(d.x, (float)(22810 - 56 * age)) << age;
            EXPECT_EQ(d.y, (float)(28 * age - 11050)) << age;
        }
        if (age == 400) {
            EXPECT_EQ(d.x, 410.0f);
            EXPECT_EQ(d.y, 150.0f);
            EXPECT_EQ(g_freezeTimer, 24);
            EXPECT_EQ(g_shakeTimer, 42);
        }
        if (age == 401) {
            // The slow motion is read one update after the landing, at age 401.
            EXPECT_EQ(g_slowMotionFrames, 24);
        }
    }
    EXPECT_EQ(d.state, ENEMY_STATE_APPEAR);
    EXPECT_EQ(d.vx, -24.0f) << "the slide starts at age 405";
}

// ---------------------------------------------------------------- patterns

TEST_F(Stage2Test, SpiralDirectionsByDifficulty) {
    struct Case {
        int difficulty, age;
        std::vector<int> angles;
    };
    // The first angle equals the age. On difficulties 0 to 3 the second shot is opposite it (216 +
    // 128 wraps to 88). On difficulty 4, three shots sit about a third apart (108, 193, 23). An
    // empty list is an age that does not fire.
    const Case cases[] = {
        {0, 216, {216, 88}}, {0, 90, {}},          {1, 144, {144, 16}},      {1, 159, {}},
        {2, 168, {168, 40}}, {3, 111, {111, 239}}, {4, 108, {108, 193, 23}}, {4, 105, {}},
    };
    for (const Case& c : cases) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, c.difficulty);
        PutPair(4);
        RunPhase(0, 200);
        ClearShots();
        StartEnemyAction(&Dru(), DRU_ACTION_SPIRAL);
        // Jumps straight to frame 7 at the given age and calls the handler once, so only that
        // age's shots are spawned.
        Dru().frame = 7;
        Dru().age = c.age;
        DruActionHandler(&Dru());
        std::vector<int> got;
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_DRU, DRU_SHOT_SPIRAL)) {
            got.push_back(o->angle);
            EXPECT_EQ(o->width, 0) << "the zero box of image 8's missing frame";
        }
        EXPECT_EQ(got, c.angles) << c.difficulty << "/" << c.age;
        EXPECT_EQ(Dru().image, 7);
    }
}

TEST_F(Stage2Test, FanByDifficulty) {
    struct Case {
        int difficulty, count;
        int lastAngle;
        float lastSpeed;
    };
    // w = 100; the last shot of each fan.
    const Case cases[] = {{0, 0, 0, 0},   {1, 6, 64, 10},  {2, 8, 60, 11},
                          {3, 8, 60, 11}, {4, 12, 79, 10}, {7, 6, 64, 10}};
    for (const Case& c : cases) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, c.difficulty);
        PutPair(3);
        RunPhase(1, 100);
        ClearShots();
        StartEnemyAction(&Dru(), DRU_ACTION_BEAM);
        Dru().frame = 7;
        Dru().age = 56;
        // work0 is the w = 100 that the case table assumes.
        Dru().work0 = 100;
        DruActionHandler(&Dru());
        EXPECT_EQ(ShotsOfKind(ENEMY_TYPE_DRU, DRU_SHOT_BEAM).size(), 1u) << c.difficulty;
        const std::vector<AttackObject*> fan = ShotsOfKind(ENEMY_TYPE_DRU, DRU_SHOT_FAN);
        ASSERT_EQ((int)fan.size(), c.count) << c.difficulty;
        if (c.count == 0) continue;
        // The first fan angle is 112, except 110 on difficulties 2 and 3 and 107 on difficulty 4.
        const int first = c.difficulty == 4 ? 107 : c.difficulty >= 2 && c.difficulty <= 3 ? 110 : 112;
        EXPECT_EQ(fan.front()->angle, first) << c.difficulty;
        EXPECT_EQ(fan.back()->angle, c.lastAngle) << c.difficulty;
        EXPECT_EQ(fan.back()->speed, c.lastSpeed) << c.difficulty;
    }
}

TEST_F(Stage2Test, SeedsOnTheHardestDifficulty) {
    EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, 4);
    PutPair(2, 400, 200, 100, 100);
    RunPhase(2, 100);
    ClearShots();
    StartEnemyAction(&Dru(), DRU_ACTION_SEEDS);
    Dru().age = 1;
    int updates = 0;
    // Runs the seed action until Dru leaves its action state, capped at 400 updates.
    while (Dru().state == ENEMY_STATE_ACTION && updates++ < 400) {
        UpdateEnemies(); // the seeds stay where they are put
        g_modeFrame++;
    }
    EXPECT_EQ(ShotsOfKind(ENEMY_TYPE_DRU, DRU_SHOT_SEED).size(), 38u)
        << "37 from the last two frames, 1 from frame 5";
}

TEST_F(Stage2Test, MinesEveryFourthOrSecondAge) {
    for (int difficulty : {0, 1}) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, difficulty);
        PutPair(1, 100, 100, 700, 500);
        RunPhase(3, 100);
        ClearShots();
        Dru().state = ENEMY_STATE_ACTION;
        // The orbit shot is fired at frame 5; it starts in state 3, and the 40 frames that follow
        // spawn mines of the same kind.
        AttackObject* orbit = Fire(Dru(), DRU_SHOT_ORBIT, 5, 0);
        ASSERT_NE(orbit, nullptr);
        EXPECT_EQ(orbit->state, 3);
        // Over 40 frames, one mine every fourth age gives 10 on difficulty 0, and one every second
        // age gives 20 on difficulty 1.
        FightFrames(40);
        int mines = 0;
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_DRU, DRU_SHOT_ORBIT))
            mines += o != orbit;
        EXPECT_EQ(mines, difficulty == 0 ? 10 : 20) << difficulty;
    }
}

TEST_F(Stage2Test, SlamDebrisByDifficulty) {
    const int want[5] = {24, 32, 48, 64, 64};
    for (int difficulty = 0; difficulty < 5; difficulty++) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, difficulty);
        PutPair(2, 600, 300, 200, 490);
        RunPhase(2, 100);
        ClearShots();
        StartEnemyAction(&Pav(), PAV_ACTION_SLAM);
        // Frame 6 at age 2 with vy 20 is the landing step of the slam, so one handler call spawns
        // the debris, the pillar and the wave.
        Pav().frame = 6;
        Pav().age = 2;
        Pav().vy = 20;
        PavActionHandler(&Pav());
        EXPECT_EQ((int)ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_DEBRIS).size(), want[difficulty]);
        ASSERT_EQ(ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_PILLAR).size(), 1u);
        ASSERT_EQ(ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_WAVE).size(), 1u);
        const AttackObject* wave = ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_WAVE)[0];
        // The wave spans 800 wide, centred on x 400; Pav ends in recovery at y 496.
        EXPECT_EQ(wave->width, 800);
        EXPECT_EQ(wave->x, 400.0f);
        EXPECT_EQ(ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_PILLAR)[0]->width, 96);
        EXPECT_EQ(Pav().action, PAV_ACTION_RECOVER);
        EXPECT_EQ(Pav().y, 496.0f);
    }
}

// Every direction of the orbit shot gives exhaust with image 18's 10 x 10
// box, fanned 21 apart (26 on the hardest difficulty) round its back.
TEST_F(Stage2Test, ExhaustBoxesAndFans) {
    for (int difficulty : {1, 4}) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, difficulty);
        PutPair(1);
        RunPhase(3, 16); // the wobble of the middle shot is 0 at this tick
        // Tries all 256 orbit directions, clearing the shots before each one so that only that
        // direction's three exhaust shots are counted.
        for (int d = 0; d < 256; d++) {
            ClearShots();
            Pav().state = ENEMY_STATE_ACTION;
            AttackObject* orbit = Fire(Pav(), PAV_SHOT_ORBIT, 8, 0);
            ASSERT_NE(orbit, nullptr);
            orbit->angle = (uint8_t)d;
            PavMoveShot(orbit);
            const std::vector<AttackObject*> exhaust = ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_EXHAUST);
            ASSERT_EQ(exhaust.size(), 3u);
            for (const AttackObject* o : exhaust) {
                EXPECT_EQ(o->width, 10) << d;
                EXPECT_EQ(o->height, 10) << d;
                EXPECT_EQ(o->ownerFrame, 0);
            }
            // The base plus the step equals 128 on both difficulties, so the middle exhaust angle
            // expected for a given d is the same on both.
            const int step = difficulty == 4 ? 26 : 21, base = difficulty == 4 ? 102 : 107;
            EXPECT_EQ(exhaust[1]->angle, (d + base + step + 128) % 256) << d;
        }
    }
}

TEST_F(Stage2Test, ExhaustLifeByDifficulty) {
    const int live[5] = {16, 24, 36, 48, 48};
    for (int difficulty = 0; difficulty < 5; difficulty++) {
        EnterBossArea(2, CHARACTER_KO, CHARACTER_VE, difficulty);
        PutPair(1);
        RunPhase(3, 42);
        ClearShots();
        Pav().state = ENEMY_STATE_ACTION;
        AttackObject* orbit = Fire(Pav(), PAV_SHOT_ORBIT, 8, 0);
        PavMoveShot(orbit);
        // Frees the orbit after its one move, so that the loop follows the first exhaust shot
        // alone.
        orbit->state = ATTACK_STATE_FREE;
        AttackObject* o = ShotsOfKind(ENEMY_TYPE_PAV, PAV_SHOT_EXHAUST)[0];
        int passes = 0, fadeAt = -1;
        while (o->state != ATTACK_STATE_FREE && passes < 200) {
            UpdateAttackObjects();
            passes++;
            // State 2 marks the fade. On difficulty 0 the fade begins on pass 17 and the shot
            // frees on pass 33, which is 16 passes later.
            if (o->state == 2 && fadeAt < 0) fadeAt = passes;
        }
        EXPECT_EQ(fadeAt, live[difficulty] + 1) << difficulty;
        EXPECT_EQ(passes, live[difficulty] + 1 + 16) << difficulty;
    }
}

// The collision's ring: three rings of 32 at speeds 48, 52 and 56, that
// hit only in their first nine frames.
TEST_F(Stage2Test, CollisionRing) {
    PutPair(1);
    RunPhase(3, 1301);
    Dru().state = ENEMY_STATE_ACTION;
    struct Case {
        int param, angle;
        float speed;
    };
    // One shot from each ring of 32: param 0 at speed 48, 33 at 52, 95 at 56, with angles 0, 10
    // and 252.
    for (const Case& c : {Case{0, 0, 48}, Case{33, 10, 52}, Case{95, 252, 56}}) {
        ClearShots();
        AttackObject* o = Fire(Dru(), DRU_SHOT_RING, 6, c.param);
        EXPECT_EQ(o->angle, c.angle);
        EXPECT_EQ(o->speed, c.speed);
        int hitting = 0;
        // Age is advanced by hand after each move, up to 80 moves or until the shot frees; exactly
        // nine of those moves leave it active.
        for (int n = 0; n < 80 && o->state != ATTACK_STATE_FREE; n++) {
            DruMoveShot(o);
            hitting += o->state == ATTACK_STATE_ACTIVE;
            o->age++;
        }
        EXPECT_EQ(hitting, 9);
    }
}

TEST_F(Stage2Test, OrbRingRadiusAndPavsOrbsMeetingIt) {
    PutPair(4, 400, 300, 100, 100);
    RunPhase(0, 100);
    Dru().state = ENEMY_STATE_ACTION;
    AttackObject* orb = Fire(Dru(), DRU_SHOT_ORB, 4, 0);
    for (int age = 0; age <= 100; age++) {
        orb->age = age;
        DruMoveShot(orb);
        // The radius grows by 1 per age from 32 until age 24. It then eases quadratically from 56
        // (age 63 gives 56 + 168 * 39 * 39 / 1600 = 215) and holds at 224 from age 64 on. The
        // centre is 16 above Dru.
        const int r = age < 24 ? age + 32 : age < 64 ? 56 + 168 * (age - 24) * (age - 24) / 1600 : 224;
        EXPECT_NEAR(std::hypot(orb->x - 400, orb->y - 284), r, 1.0) << age;
    }
    struct Case {
        int tick;
        bool vanishes;
    };
    // Pav's orb sits 100 from Dru and stays at ticks 183 and 200, but vanishes at ticks 205 and
    // 230.
    for (const Case& c : {Case{183, false}, Case{200, false}, Case{205, true}, Case{230, true}}) {
        ClearShots();
        RunPhase(0, c.tick);
        Pav().state = ENEMY_STATE_ACTION;
        AttackObject* o = Fire(Pav(), PAV_SHOT_ORB, 10, 0);
        o->x = 500;
        o->y = 300; // 100 from Dru
        o->vx = o->vy = 0;
        o->age = 10;
        PavMoveShot(o);
        EXPECT_EQ(o->state == ATTACK_STATE_FREE, c.vanishes) << c.tick;
    }
}

// The seed's and the debris' draws, in their written order against a
// seeded generator.
TEST_F(Stage2Test, SeedAndDebrisDrawOrder) {
    PutPair(2, 400, 300, 200, 400);
    RunPhase(2, 100);
    Dru().state = Pav().state = ENEMY_STATE_ACTION;
    // Records the seed's draws in the order it makes them: spread, speed, offsets across and down,
    // sense, look and turn. Reseeding with 77 replays them for the spawn.
    SeedRandom(77);
    const int spread = GetRandomUpTo(31);
    const float speed = (float)(0.2 * GetRandomUpTo(24) + 5);
    const int dx = GetRandomUpTo(48), dy = GetRandomUpTo(48);
    const int sense = GetRandomUpTo(1), look = GetRandomUpTo(4), turn = GetRandomUpTo(8);
    SeedRandom(77);
    const AttackObject* seed = Fire(Dru(), DRU_SHOT_SEED, 5, 9); // param 9: the second eighth
    // The second eighth begins at angle 32, so the drawn spread is added to 32.
    const int angle = spread + 32;
    EXPECT_EQ(seed->angle, angle);
    EXPECT_EQ(seed->speed, speed);
    EXPECT_FLOAT_EQ(seed->x, (float)(400 + 16 * speed * (g_cosTable[angle] / 256.0f) - 24 + dx));
    // Uses the same offset as x, built from the negative-sine table and lifted a further 8.
    EXPECT_FLOAT_EQ(seed->y, (float)(300 + 16 * speed * (g_negSinTable[angle] / 256.0f) - 24 + dy - 8));
    EXPECT_EQ(seed->facing, sense != 0 ? 1 : 0);
    EXPECT_EQ(seed->param0, look);
    EXPECT_EQ(seed->param1, turn + 4);
    EXPECT_EQ(seed->state, 2) << "waiting";

    SeedRandom(78);
    // The debris draws spin, bend, pace and then its place across and down. Piece 5 leans left, so
    // the bend is subtracted from 64.
    const int spin = GetRandomUpTo(1), bend = GetRandomUpTo(2), pace = GetRandomUpTo(32);
    const int px = GetRandomUpTo(64), py = GetRandomUpTo(16);
    SeedRandom(78);
    const AttackObject* debris = Fire(Pav(), PAV_SHOT_DEBRIS, 0, 5); // piece 5 leans left
    EXPECT_EQ(debris->param0, spin);
    EXPECT_EQ(debris->angle, 64 - (bend + 2));
    EXPECT_EQ(debris->speed, (float)(0.05 * pace + 0 + 7));
    EXPECT_EQ(debris->x, (float)(200 - 32 + px));
    EXPECT_EQ(debris->y, (float)(400 - 8 + py));
    EXPECT_EQ(debris->state, 3);
}

// ---------------------------------------------------------------- strikes

TEST_F(Stage2Test, StrikesOnThePartner) {
    enum Striker { BEAM, MINE, SEED, PILLAR, ORBIT };
    struct Case {
        Striker striker;
        uint8_t partnerState;
        bool held;
        int work1;
        int hpBefore, hpAfter, items;
        uint8_t stateAfter;
    };
    const uint8_t AIR = ENEMY_STATE_AIR, HURT = ENEMY_STATE_HURT, DOWN = ENEMY_STATE_DOWN;
    // A landed strike takes 400 (20 for a seed) and leaves at least 1 (300 → 1, 10 → 1). A held
    // partner, or a striker whose work1 is already 1, takes nothing. Mines and orbits land only on
    // a hurt partner.
    const Case cases[] = {
        {BEAM, AIR, false, 0, 1000, 600, 24, DOWN},   {BEAM, AIR, false, 0, 300, 1, 24, DOWN},
        {BEAM, AIR, true, 0, 1000, 1000, 0, AIR},     {BEAM, AIR, false, 1, 1000, 1000, 0, AIR},
        {MINE, AIR, false, 0, 1000, 1000, 0, AIR},    {MINE, HURT, false, 0, 1000, 600, 24, DOWN},
        {SEED, AIR, false, 0, 1000, 980, 0, AIR},     {SEED, AIR, false, 1, 10, 1, 0, AIR},
        {PILLAR, AIR, false, 0, 1000, 600, 24, DOWN}, {PILLAR, AIR, true, 0, 1000, 1000, 0, AIR},
        {PILLAR, AIR, false, 1, 1000, 1000, 0, AIR},  {ORBIT, AIR, false, 0, 1000, 1000, 0, AIR},
        {ORBIT, HURT, false, 0, 1000, 600, 24, DOWN},
    };
    for (const Case& c : cases) {
        PutPair(3, 400, 300, 400, 300);
        RunPhase(1, 100);
        ClearShots();
        std::memset(g_items, 0, sizeof g_items);
        // The beam, mine and seed are Dru's shots striking Pav; the pillar and orbit are Pav's
        // shots striking Dru. Every row reads Dru's hp, whichever boss is struck.
        const bool onPav = c.striker == BEAM || c.striker == MINE || c.striker == SEED;
        EnemySlot& striker = onPav ? Dru() : Pav();
        EnemySlot& partner = onPav ? Pav() : Dru();
        partner.state = c.partnerState;
        partner.holdState = c.held ? 1 : 0;
        striker.work1 = (uint16_t)c.work1;
        Dru().hp = (int16_t)c.hpBefore;
        AttackObject* o = nullptr;
        switch (c.striker) {
        case BEAM: o = Fire(Dru(), DRU_SHOT_BEAM, 7, 0); break;
        case MINE:
            o = Fire(Dru(), DRU_SHOT_ORBIT, 5, 1);
            // The mine and the seed spawn waiting, so they are forced active to be able to strike.
            o->state = ATTACK_STATE_ACTIVE;
            break;
        case SEED:
            o = Fire(Dru(), DRU_SHOT_SEED, 5, 0);
            o->state = ATTACK_STATE_ACTIVE;
            break;
        case PILLAR: o = Fire(Pav(), PAV_SHOT_PILLAR, 0, 0); break;
        case ORBIT: o = Fire(Pav(), PAV_SHOT_ORBIT, 8, 0); break;
        }
        ASSERT_NE(o, nullptr);
        // The shot is moved onto the partner with no velocity, so the single move call tests the
        // overlap at that spot.
        o->x = partner.x;
        o->y = partner.y;
        o->vx = o->vy = 0;
        (onPav ? DruMoveShot : PavMoveShot)(o);
        const int row = (int)(&c - cases);
        EXPECT_EQ(Dru().hp, c.hpAfter) << row;
        EXPECT_EQ(LiveItems(), c.items) << row;
        EXPECT_EQ(partner.state, c.stateAfter) << row;
        // A hold still sets the striker's work1 to 1, even though it deals no damage.
        if (c.held) {
            EXPECT_EQ(striker.work1, 1) << row << ": a hold only blocks";
        }
        if (c.items > 0) {
            EXPECT_EQ(striker.work1, 1) << row;
            EXPECT_EQ(partner.hitStop, 28) << row;
            // heavyFall is set only when Pav's shots strike Dru.
            EXPECT_EQ(partner.heavyFall, onPav ? 0 : 1) << row;
        }
        // Place does not touch holdState, so it is cleared here before the next row.
        partner.holdState = 0;
    }
}

// ---------------------------------------------------------------- scripts

// Undisturbed, the orbit shots of phase 3 start on these ticks: a tick met
// inside an earlier orbit is lost.
TEST_F(Stage2Test, PhaseThreeTimelines) {
    PutPair(1, 600, 300, 200, 300);
    RunPhase(3, 0);
    std::vector<int> dru, pav;
    bool pavOpen = false;
    while (g_bossPhase.tick < 1100) {
        FightFrame(true);
        const int tick = g_bossPhase.tick;
        // An orbit counts as starting on the update where it is at frame 0 and age 1.
        if (Dru().state == ENEMY_STATE_ACTION && Dru().action == DRU_ACTION_ORBIT && Dru().frame == 0 &&
            Dru().age == 1)
            dru.push_back(tick);
        if (Pav().state == ENEMY_STATE_ACTION && Pav().action == PAV_ACTION_ORBIT && Pav().frame == 0 &&
            Pav().age == 1)
            pav.push_back(tick);
        // Pav's hit window is read at tick 735, between Pav's orbits at 620 and 826.
        if (tick == 735) pavOpen = Pav().hitWindow == 0;
    }
    EXPECT_EQ(dru, (std::vector<int>{150, 310, 550, 720, 886, 997}));
    EXPECT_EQ(pav, (std::vector<int>{32, 260, 420, 620, 826, 937, 1048}));
    EXPECT_TRUE(pavOpen);
}

// Pav's orbit faces Dru as its script 4 does: right only while Dru is to its
// right, so left when the two stand one above the other.
TEST_F(Stage2Test, PavOrbitFacesDru) {
    struct Case {
        float pavX;
        int facing;
    } cases[] = {{300.0f, 0}, {500.0f, 1}, {400.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Pav at x " << c.pavX);
        PutPair(1, 400, 300, c.pavX, 450);
        RunPhase(3, 100);
        StartEnemyAction(&Pav(), PAV_ACTION_ORBIT);
        Pav().age = 1;
        // Starts each check facing the wrong way, so a pass shows that the handler set the facing.
        Pav().facing = (uint8_t)(1 - c.facing);
        PavActionHandler(&Pav());
        EXPECT_EQ(Pav().facing, c.facing);
        // Script 4's tracking of the same point agrees.
        Place(Pav(), c.pavX, 450);
        RunPhase(3, 100);
        Pav().facing = (uint8_t)(1 - c.facing);
        PavPhaseScript4(&Pav(), 1);
        EXPECT_EQ(Pav().facing, c.facing) << "script 4";
    }
}

// A script at its wrap waits while the partner is hurt or down.
TEST_F(Stage2Test, WrapsWaitOnThePartner) {
    struct Case {
        bool dru;
        int left, wrap;
    };
    // Phase 3 is the last one; Dru's script wraps at tick 1500 and Pav's at tick 1400.
    for (const Case& c : {Case{true, 1, 1500}, Case{false, 1, 1400}}) {
        for (bool partnerHurt : {true, false}) {
            PutPair(c.left);
            RunPhase(4 - c.left, c.wrap);
            EnemySlot& self = c.dru ? Dru() : Pav();
            EnemySlot& partner = c.dru ? Pav() : Dru();
            partner.state = partnerHurt ? ENEMY_STATE_HURT : ENEMY_STATE_AIR;
            if (c.dru)
                DruBehaviour(&self, 0);
            else
                PavBehaviour(&self, 1);
            // While the partner is hurt, the tick stays at the wrap; otherwise it goes back to 0.
            EXPECT_EQ(g_bossPhase.tick, partnerHurt ? c.wrap : 0) << c.dru << partnerHurt;
            EXPECT_NE(self.action == DRU_ACTION_ASIDE && self.state == ENEMY_STATE_ACTION, true)
                << "hurt is not down in the last phase";
        }
    }
}

// ---------------------------------------------------------------- the finale

TEST_F(Stage2Test, FinaleAndDefeat) {
    PutPair(1, 500, 300, 300, 300);
    // Both bosses at hp 0, Dru idle at age 1 with one phase left: the finale starts on the first
    // frame.
    g_bossPhase = SpecialSlot{};
    Dru().state = ENEMY_STATE_IDLE;
    Dru().age = 1;
    Dru().hp = 0;
    Pav().hp = 0;
    g_areaEndCounter = 0;
    g_runTime = 0;
    const uint32_t score = g_score;
    int frames = 0, collisionAt = -1, defeatAt = -1, rushAt = -1;
    float druAtRush = 0, pavAtRush = 0;
    while (Dru().state != ENEMY_STATE_FREE && frames < 1000) {
        FightFrame();
        frames++;
        if (rushAt < 0 && Dru().action == DRU_ACTION_RUSH) {
            rushAt = frames;
            druAtRush = Dru().x;
            pavAtRush = Pav().x;
            EXPECT_EQ(Pav().action, PAV_ACTION_RUSH) << "both rush together";
        }
        // work0 reaching 9 marks the collision, which happens with Dru at x 420 and a freeze of
        // 16.
        if (collisionAt < 0 && Dru().work0 == 9) {
            collisionAt = frames;
            EXPECT_EQ(Dru().x, 420.0f);
            EXPECT_EQ(g_freezeTimer, 16);
        }
        if (Dru().state == ENEMY_STATE_FREE) defeatAt = frames;
    }
    EXPECT_EQ(rushAt, 1 + 282) << "the finale starts in the first frame, the rush 282 updates later";
    // Eased toward 730 and 70, each stops within 10 px (the ease's floor).
    EXPECT_GT(druAtRush, 720.0f);
    EXPECT_LE(druAtRush, 730.0f);
    EXPECT_GE(pavAtRush, 70.0f);
    EXPECT_LT(pavAtRush, 80.0f);
    // Pav ends at x 380, 40 left of where Dru collides. The defeat follows one frame after the
    // collision and adds 5000 to the score.
    EXPECT_EQ(Pav().x, 380.0f);
    EXPECT_EQ(defeatAt, collisionAt + 1);
    EXPECT_EQ(Pav().state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_score - score, 5000u);
    EXPECT_EQ(g_areaEndCounter, 1);
    EXPECT_EQ(g_slowMotionFrames, 28);
    // The clear time counts the frames since the intro, less 260 and less the frame that was
    // already counted.
    EXPECT_EQ(g_areaClearTime, g_modeFrame - 1 - g_bossIntroFrame - 260);
}

TEST_F(Stage2Test, TheClearTimeSaturates) {
    PutPair(0);
    g_areaEndCounter = 0;
    // Setting the intro 70000 frames back makes the raw clear time exceed 65535, so the stored
    // value is capped there.
    g_bossIntroFrame = g_modeFrame - 70000;
    StartEnemyAction(&Dru(), DRU_ACTION_RUSH);
    // Frame 6 with work0 at 9 is the collision step, so one handler call frees Dru and records the
    // clear time.
    Dru().frame = 6;
    Dru().work0 = 9;
    DruActionHandler(&Dru());
    EXPECT_EQ(Dru().state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_areaClearTime, 65535);
}

} // namespace
