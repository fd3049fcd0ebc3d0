// Hul, Wix's partner: its tables, its decisions (distance, phase clock and
// the one draw each makes), its rings by difficulty, its drop-in with the
// camera's zoom, its strike, the real hit code's rules for it (life kept
// full, armour pausing the clock, no phase end), and its throw by Wix's
// counter-blast pillar with the wait for Wix's barrage.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "boss/hul.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/boss_world.h"

namespace {

class HulTest : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(1);
        SpawnBossAreaEnemy(0);
        Wix().state = ENEMY_STATE_AIR; // out of the way, no phase running
        Wix().x = 700.0f;
        Wix().y = 200.0f;
        Wix().phasesLeft = 1;
        SpawnBossAreaEnemy(1);
    }
    static EnemySlot& Wix() { return g_enemySlots[0]; }
    static EnemySlot& Hul() { return g_enemySlots[1]; }
    // Hul standing on the floor at x in the given state.
    static EnemySlot& PutHul(float x, uint8_t state, uint8_t facing = 0) {
        EnemySlot& h = Hul();
        h.state = state;
        h.x = x;
        h.y = kFloorY;
        h.vx = h.vy = 0.0f;
        h.airborne = 0;
        h.facing = facing;
        h.age = 0;
        h.hitWindow = 0;
        h.hitStop = 0;
        h.xHistory[0] = (int16_t)x;
        h.yHistory[0] = (int16_t)kFloorY;
        return h;
    }
    static void Start(int action) {
        StartEnemyAction(&Hul(), action);
        Hul().age = 1;
    }
};

TEST_F(HulTest, TablesAsWritten) {
    const int bank = GetEnemyResourceSlot(ENEMY_TYPE_HUL);
    ASSERT_EQ(bank, 1);
    struct Row {
        int image, cells, columns, rows, hurt, stop, damage, gauge, reaction, freeFlying, speed;
    };
    const Row rows[] = {
        {0, 6, 6, 1, 24, 2, 4, 0, 0, 0, 0},     {1, 12, 6, 2, 24, 2, 4, 0, 0, 0, 0},
        {2, 12, 6, 2, 24, 2, 4, 0, 0, 0, 0},    {5, 7, 7, 1, 24, 2, 4, 0, 0, 0, 0},
        {6, 6, 6, 1, 16, 24, 80, 100, 3, 0, 0}, {7, 6, 6, 1, 16, 12, 12, 15, 0, 1, 12},
        {8, 2, 2, 1, 24, 12, 3, 2, 1, 1, 0},
    };
    for (const Row& r : rows) {
        const ActionRecord& a = g_enemyActions[bank][r.image];
        EXPECT_EQ(a.cellCount, r.cells) << r.image;
        EXPECT_EQ(a.columns, r.columns) << r.image;
        EXPECT_EQ(a.rows, r.rows) << r.image;
        EXPECT_EQ(a.hurtTime, r.hurt) << r.image;
        EXPECT_EQ(a.hitStop, r.stop) << r.image;
        EXPECT_EQ(a.damage, r.damage) << r.image;
        EXPECT_EQ(a.gauge, r.gauge) << r.image;
        EXPECT_EQ(a.reaction, r.reaction) << r.image;
        EXPECT_EQ(a.freeFlying, r.freeFlying) << r.image;
        EXPECT_EQ(a.launchSpeed, (float)r.speed) << r.image;
        EXPECT_EQ(a.correctionDecay, 3) << r.image;
        EXPECT_EQ(a.score, 1) << r.image;
        EXPECT_EQ(a.launchAngle + a.chainHold + a.hitsMap, 0) << r.image;
    }
    EXPECT_EQ(g_enemyActions[bank][9].cellCount, 0);
    struct Frames {
        int image;
        std::vector<int> durations;
        int w, h, ax, ay, bx, by, bw, bh;
    };
    const Frames frames[] = {
        {0, {4, 4, 4, 4, 4, 4}, 96, 96, 48, 96, 32, 32, 32, 32},
        {2, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 96, 96, 48, 96, 32, 32, 32, 32},
        {4, {3, 3, 3, 3, 3, 3, 9999}, 80, 80, 40, 80, 32, 32, 32, 32},
        {6, {8, 20, 3, 3, 5, 72}, 160, 96, 116, 92, 0, 4, 72, 30},
        {7, {5, 10, 2, 2, 4, 90}, 160, 96, 116, 92, 32, 0, 12, 12},
        {8, {3, 9999}, 80, 80, 40, 80, 0, 32, 32, 1200},
    };
    for (const Frames& c : frames)
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[bank][c.image][f];
            const bool used = f < (int)c.durations.size();
            EXPECT_EQ(r.duration, used ? c.durations[f] : 0) << c.image << "/" << f;
            if (!used) continue;
            EXPECT_EQ(r.cellWidth, c.w);
            EXPECT_EQ(r.cellHeight, c.h);
            EXPECT_EQ(r.anchorX, c.ax);
            EXPECT_EQ(r.anchorY, c.ay);
            EXPECT_EQ(r.boxX, c.bx);
            EXPECT_EQ(r.boxY, c.by);
            EXPECT_EQ(r.boxWidth, c.bw);
            EXPECT_EQ(r.boxHeight, c.bh);
        }
    // The fire marks: the strike (frame 2, tick 1, life 10) and one ring shot
    // (frame 3, tick 1, life 6); nothing else fires by itself.
    int marks = 0;
    for (int i = 0; i < 32; i++)
        for (int f = 0; f < 32; f++)
            marks += g_enemyFrames[bank][i][f].spawnsAttack;
    EXPECT_EQ(marks, 2);
    const FrameRecord& strike = g_enemyFrames[bank][6][2];
    EXPECT_EQ(strike.spawnsAttack * 100 + strike.spawnTick * 10 + strike.attackLife, 100 + 10 + 10);
    const FrameRecord& ring = g_enemyFrames[bank][7][3];
    EXPECT_EQ(ring.spawnsAttack * 100 + ring.spawnTick * 10 + ring.attackLife, 100 + 10 + 6);
    EXPECT_EQ(g_enemyFrames[bank][9][0].cellWidth, 0);
}

// Eight frames into idle, one draw decides: close by a hop (one in five
// toward the character), at middle range past tick 150 the strike or the
// ring, otherwise a hop past tick 90 (three in five) or the ring.
TEST_F(HulTest, DecisionByDistanceClockAndDraw) {
    enum { HOP_TOWARD, HOP_AWAY, STRIKE, RING };
    struct Case {
        float dx;
        int tick, r, want;
    };
    const Case cases[] = {
        {50, 0, 0, HOP_TOWARD},    {50, 900, 3, HOP_AWAY},    {-95.9f, 0, 1, HOP_AWAY},
        {-50, 0, 0, HOP_TOWARD},   {96, 151, 0, RING},        {150, 151, 1, STRIKE},
        {-255, 400, 4, STRIKE},    {150, 150, 2, HOP_TOWARD}, {150, 150, 3, RING},
        {256, 400, 2, HOP_TOWARD}, {300, 91, 0, HOP_TOWARD},  {300, 90, 0, RING},
        {-300, 90, 4, RING},       {-600, 200, 3, RING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " tick " << c.tick << " R(4) " << c.r);
        RunPhase(2, c.tick);
        auto place = [&] {
            PutHul(400.0f, ENEMY_STATE_IDLE);
            Hul().age = 8;
            PutTarget(400.0f + c.dx, kFloorY);
        };
        const uint32_t seed = SeedGiving({{4, c.r}});
        place();
        EXPECT_EQ(CountDraws([] { HulBehaviour(&Hul(), 1); }, seed), 1);
        place();
        SeedRandom(seed);
        HulBehaviour(&Hul(), 1);
        const EnemySlot& h = Hul();
        EXPECT_EQ(h.facing, c.dx < 0 ? 1 : 0) << "turned toward the character";
        const float toward = c.dx < 0 ? -10.0f : 10.0f;
        switch (c.want) {
        case HOP_TOWARD:
        case HOP_AWAY:
            EXPECT_EQ(h.state, ENEMY_STATE_AIR);
            EXPECT_EQ(h.image, 2);
            EXPECT_EQ(h.vy, -4.0f);
            EXPECT_EQ(h.vx, c.want == HOP_TOWARD ? toward : -toward);
            EXPECT_EQ(h.age, 0);
            break;
        default:
            EXPECT_EQ(h.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(h.action, c.want == STRIKE ? 0 : 1);
            EXPECT_EQ(h.vx, 0.0f);
            break;
        }
    }
    // At any other idle age nothing is decided and nothing drawn.
    PutHul(400.0f, ENEMY_STATE_IDLE);
    Hul().age = 9;
    EXPECT_EQ(CountDraws([] { HulBehaviour(&Hul(), 1); }), 0);
    EXPECT_EQ(Hul().state, ENEMY_STATE_IDLE);
}

// Rings of sixteen at 0, 16, ..., 240: one at difficulty 0, three at 1,
// five at 2, eleven at 3 and 4, and the fire mark's one shot at 0 besides.
TEST_F(HulTest, RingsByDifficulty) {
    const int rings[5] = {1, 3, 5, 11, 11};
    for (int d = 0; d <= 4; d++) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        g_difficulty = (uint8_t)d;
        ClearShots();
        PutHul(400.0f, ENEMY_STATE_IDLE);
        Start(1);
        for (int n = 0; n < 200 && Hul().state == ENEMY_STATE_ACTION; n++)
            Frame(); // the enemies only: the shots stay as placed
        std::map<int, int> angles;
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_HUL, 7)) {
            angles[o->angle]++;
            EXPECT_EQ(o->speed, 12.0f);
        }
        ASSERT_EQ(angles.size(), 16u);
        for (const auto& [angle, count] : angles) {
            EXPECT_EQ(angle % 16, 0);
            EXPECT_EQ(count, rings[d] + (angle == 0 ? 1 : 0)) << "angle " << angle;
        }
        EXPECT_EQ(Hul().state, ENEMY_STATE_IDLE);
    }
    ClearShots();
}

// The ring shots spiral out slowing down, drift the way Hul faced, burst out
// again at speed 9, and end at age 128.
TEST_F(HulTest, RingShotFlight) {
    PutHul(400.0f, ENEMY_STATE_ACTION, 1);
    Hul().image = 7;
    Hul().frame = 3;
    SpawnEnemyShot(&Hul(), 4);
    AttackObject& o = g_attackObjects[0];
    EXPECT_EQ(o.angle, 64);
    EXPECT_EQ(o.x, 400.0f - 32) << "32 px in front of Hul facing left";
    float speed = 12.0f;
    int angle = 64;
    float x = o.x, y = o.y;
    for (int age = 0; age < 140 && o.state != ATTACK_STATE_FREE; age++) {
        ASSERT_EQ(o.age, age);
        HulMoveShot(&o);
        if (age < 32) {
            speed = (float)(speed * 0.9);
            if (speed < 0.2) speed = 0.0f;
            if (speed > 0) angle = (angle + 2) % 256;
            x += -speed; // drifting left with Hul
        } else if (age >= 48 && age < 96) {
            speed = 9.0f;
            angle = (angle + 1) % 256;
        }
        x += o.vx;
        y += o.vy;
        EXPECT_EQ(o.speed, speed) << age;
        EXPECT_EQ(o.angle, angle) << age;
        EXPECT_EQ(o.x, x) << age;
        EXPECT_EQ(o.y, y) << age;
        EXPECT_EQ(o.state, age >= 128 ? ATTACK_STATE_FREE : ATTACK_STATE_ACTIVE) << age;
        o.age++;
    }
    EXPECT_EQ(o.age, 129);
}

// Dropped in from the right, Hul draws the camera in to its cap of 2.0,
// lands (its age restarts), hands the camera back from 31 frames after the
// landing, settling at exactly 1.0, and idles 200 frames after landing.
TEST_F(HulTest, DropInZoomsInAndBack) {
    g_zoom = 1.0;
    g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
    SpawnBossAreaEnemy(1);
    double highest = 0.0;
    int landedAt = -1, firstOut = -1, idleAt = -1, backAt = -1;
    double before = g_zoom;
    for (int n = 0; n < 400 && idleAt < 0; n++) {
        const bool wasAirborne = Hul().airborne;
        FightFrame();
        UpdateCamera(); // as the renderer does after the updates
        if (wasAirborne && !Hul().airborne) landedAt = n;
        if (landedAt >= 0 && firstOut < 0 && g_zoom < before) firstOut = n;
        if (backAt < 0 && firstOut >= 0 && g_cameraMode == CAMERA_MODE_ACTIVE_PLAYER) backAt = n;
        if (Hul().state == ENEMY_STATE_IDLE) idleAt = n;
        if (g_zoom > highest) highest = g_zoom;
        before = g_zoom;
        if (n <= 10 && Hul().airborne) {
            EXPECT_EQ(g_cameraMode, CAMERA_MODE_ENEMY);
            EXPECT_EQ(g_cameraEnemy, 1);
        }
    }
    ASSERT_GT(landedAt, 10);
    EXPECT_EQ(highest, 2.0);
    EXPECT_EQ(firstOut, landedAt + 31);
    EXPECT_GT(backAt, firstOut);
    EXPECT_EQ(g_zoom, 1.0);
    EXPECT_EQ(idleAt, landedAt + 200);
    EXPECT_EQ(Hul().vx, 0.0f) << "slid to a stop";
}

// The strike is carried with Hul; when it hits, Hul freezes with it.
TEST_F(HulTest, StrikeFreezesHulWhenItHits) {
    PutHul(400.0f, ENEMY_STATE_IDLE, 0);
    PutTarget(430.0f, kFloorY);
    Start(0);
    int hitAt = -1;
    for (int n = 0; n < 60 && hitAt < 0; n++) {
        g_shakeTimer = 0;
        FightFrame();
        if (g_players[g_activePlayer].hp < MAX_PLAYER_HP) hitAt = n;
    }
    ASSERT_GE(hitAt, 0);
    EXPECT_EQ(Hul().hitStop, 24 - 1) << "the row's hit-stop, counted once already";
    EXPECT_EQ(g_shakeTimer, 28);
    EXPECT_EQ(g_flashTimer, 12);
    EXPECT_EQ(g_flashLength, 16);
    EXPECT_TRUE(ShotsOfKind(ENEMY_TYPE_HUL, 6).empty()) << "freed by its first hit";
}

// A lunge at the right wall: the side holds Hul at x 775 while the lunge
// lifts it, and it stays on the floor there (a solid floor or a platform)
// and comes out of the lunge standing. Carried past the map's last column,
// the floor test found no floor there: Hul sank into a solid floor and fell
// on to the bottom of the arena, out of reach for the rest of the fight.
TEST_F(HulTest, LungeAtTheRightWallStaysOnTheFloor) {
    struct Case {
        float x;
        int floorCode;
    };
    const Case cases[] = {{760.0f, 1}, {700.0f, 1}, {775.0f, 1}, {760.0f, 20}, {775.0f, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from x " + std::to_string(c.x) + " on code " + std::to_string(c.floorCode));
        SetFloor(15, 0, MAP_COLUMNS - 1, c.floorCode);
        EnemySlot& h = PutHul(c.x, ENEMY_STATE_IDLE, 0);
        PutTarget(100.0f, kFloorY); // behind it: the strike meets no one
        Start(HUL_ACTION_LUNGE);
        bool wall = false;
        int n = 0;
        for (; n < 200 && h.state == ENEMY_STATE_ACTION; n++) {
            FightFrame();
            ASSERT_LE(h.y, kFloorY + 2.0f) << "sank into the floor at frame " << n;
            if (h.x == 775.0f) wall = true;
        }
        ASSERT_LT(n, 200) << "the lunge ended";
        EXPECT_TRUE(wall) << "reached the wall";
        EXPECT_EQ(h.state, ENEMY_STATE_IDLE);
        EXPECT_GE(h.x, 775.0f) << "at the wall";
        EXPECT_LT(h.x, 776.0f) << "at the wall";
        EXPECT_EQ(h.y, kFloorY);
        EXPECT_EQ(h.airborne, 0);
    }
}

// The real hit code on Hul: its life is full again whenever it is hurt or
// down; an armoured hit lowers it (never below 1), pauses the phase clock
// for 60 frames and ends no phase; Wix's life never moves.
TEST_F(HulTest, HitsNeitherDefeatHulNorCountForWix) {
    RunPhase(2, 300);
    g_bossPhase.timeLeft = 7000;
    const int16_t wixHp = Wix().hp;
    PutHul(400.0f, ENEMY_STATE_IDLE);
    Strike(0, 0, Hul()); // a plain strike: hurt
    EXPECT_EQ(Hul().state, ENEMY_STATE_HURT);
    EXPECT_LT(Hul().hp, 9999);
    FightFrame();
    EXPECT_EQ(Hul().hp, 9999);
    PutHul(400.0f, ENEMY_STATE_IDLE);
    Strike(0, 3, Hul()); // blown away: down
    EXPECT_EQ(Hul().state, ENEMY_STATE_DOWN);
    FightFrame();
    EXPECT_EQ(Hul().hp, 9999);

    // Armoured in its lunge.
    PutHul(400.0f, ENEMY_STATE_IDLE);
    Start(0);
    FightFrame();
    ASSERT_LT(Hul().hitWindow, 0);
    Hul().hp = 20;
    g_bonusPauseTimer = 0;
    g_chainCount = 0; // the clock stands in a chain too: start without one
    Strike(0, 3, Hul());
    EXPECT_EQ(g_chainCount, 0) << "armour hits do not count in the chain";
    EXPECT_EQ(Hul().hp, 1) << "armour never takes the last point";
    EXPECT_EQ(Hul().state, ENEMY_STATE_ACTION) << "no knock-back";
    EXPECT_EQ(g_bonusPauseTimer, 60);
    EXPECT_EQ(g_bossPhase.active, 1);
    EXPECT_EQ(Wix().hp, wixHp);
    // The clock's time stands while the pause runs down (as the game mode
    // counts it), then runs again.
    for (int n = 0; n < 60; n++) {
        UpdateSpecialSlots();
        g_bonusPauseTimer--;
        EXPECT_EQ(g_bossPhase.timeLeft, 7000) << n;
    }
    UpdateSpecialSlots();
    EXPECT_EQ(g_bossPhase.timeLeft, 6999);
}

// Wix's counter-blast pillar lifts a downed Hul into its action 2; Hul is
// thrown at the action's frame 1, age 48, lies from landing, and gets up
// from age 590 only while Wix is back in its barrage.
TEST_F(HulTest, ThrownByTheCounterPillarAndUpOnlyInTheBarrage) {
    EnemySlot& h = PutHul(300.0f, ENEMY_STATE_DOWN, 1);
    h.age = 520;
    Wix().image = 17;
    Wix().x = 300.0f;
    SpawnEnemyShot(&Wix(), 0);
    for (int n = 0; n < 33; n++)
        UpdateAttackObjects(); // the warning, then the light
    ASSERT_EQ(g_attackObjects[0].state, ATTACK_STATE_ACTIVE);
    EXPECT_EQ(h.state, ENEMY_STATE_DOWN) << "lifted from the first lit frame after";
    UpdateAttackObjects();
    EXPECT_EQ(h.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(h.action, 2);
    EXPECT_EQ(h.image, 8);
    EXPECT_EQ(h.knockback, 2);
    EXPECT_EQ(h.vy, -0.8f);
    EXPECT_EQ(h.vx, 0.3f);
    EXPECT_EQ(h.x, 312.0f);
    EXPECT_EQ(h.y, kFloorY - 10);
    ClearShots();

    h.age = 1;
    int thrownAt = -1, landedAt = -1, upAt = -1, frames = 0;
    bool fullLife = true;
    for (; frames < 900 && upAt < 0; frames++) {
        const bool beforeThrow = h.image == 8;
        Frame();
        if (h.hp != 9999 || (h.state == ENEMY_STATE_ACTION && h.hitWindow != 1)) fullLife = false;
        if (beforeThrow && h.image == 4) {
            thrownAt = frames;
            EXPECT_EQ(h.airborne, 1);
            EXPECT_EQ(h.knockback, 0);
            EXPECT_EQ(h.vx, 4.0f) << "4 back from where it faces";
        }
        if (thrownAt >= 0 && landedAt < 0 && !h.airborne) landedAt = frames;
        if (landedAt >= 0 && frames == landedAt + 200) {
            EXPECT_GE(h.age, 590) << "down long enough";
            EXPECT_EQ(h.state, ENEMY_STATE_ACTION) << "but Wix is not in its barrage";
            StartEnemyAction(&Wix(), 8);
        }
        if (h.state == ENEMY_STATE_IDLE) upAt = frames;
    }
    EXPECT_TRUE(fullLife) << "life 9999 and out of reach through the action";
    EXPECT_EQ(thrownAt, 3 + 48 - 1) << "frame 1, age 48";
    ASSERT_GT(landedAt, thrownAt);
    EXPECT_EQ(upAt, landedAt + 200 + 1);
    EXPECT_EQ(h.age, 1);
    EXPECT_EQ(h.comboDamage, 0);
}

TEST_F(HulTest, AnimFrameByState) {
    struct Case {
        uint8_t state, image, action;
        int age, frame;
        float vx, vy;
        uint8_t airborne, facing;
        int want;
    };
    const Case cases[] = {
        {ENEMY_STATE_APPEAR, 0, 0, 3, 0, 0, 0, 1, 0, 3},
        {ENEMY_STATE_APPEAR, 0, 0, 5, 0, 0, 0, 0, 0, 4},
        {ENEMY_STATE_APPEAR, 0, 0, 17, 0, 0, 0, 0, 0, 5},
        {ENEMY_STATE_APPEAR, 0, 0, 18, 0, 0, 0, 0, 0, 0},
        {ENEMY_STATE_IDLE, 0, 0, 50, 0, 0, 0, 0, 0, 0},
        {ENEMY_STATE_MOVE, 1, 0, 27, 0, 0, 0, 0, 0, 0},
        {ENEMY_STATE_AIR, 2, 0, 3, 0, 0, 0, 1, 0, 3},
        {ENEMY_STATE_AIR, 2, 0, 3, 0, 5, -4, 0, 0, 1},
        {ENEMY_STATE_AIR, 2, 0, 30, 0, -5, -4, 0, 0, 2 + 6}, // moving backward
        {ENEMY_STATE_AIR, 2, 0, 6, 0, 0, 0, 0, 1, 5},
        {ENEMY_STATE_AIR, 2, 0, 1, 0, 3, 0, 0, 1, 4 + 6},
        {ENEMY_STATE_ACTION, 8, 2, 2, 1, 0, 0, 0, 0, 1},
        {ENEMY_STATE_ACTION, 8, 2, 4, 1, 0, 0, 0, 0, 0},
        {ENEMY_STATE_ACTION, 6, 0, 4, 4, 0, 0, 0, 0, 4},
        {ENEMY_STATE_ACTION, 4, 2, 40, 6, 0, -3, 1, 0, 1}, // thrown: drawn as down
        {ENEMY_STATE_ACTION, 4, 2, 40, 6, 0, 3.5f, 1, 0, 3},
        {ENEMY_STATE_ACTION, 4, 2, 503, 6, 0, 0, 0, 0, 4},
        {ENEMY_STATE_ACTION, 4, 2, 504, 6, 0, 0, 0, 0, 5},
        {ENEMY_STATE_ACTION, 4, 2, 510, 6, 0, 0, 0, 0, 6},
        {ENEMY_STATE_HURT, 3, 0, 9, 0, 0, 0, 0, 0, 1},
        {ENEMY_STATE_DOWN, 4, 0, 20, 0, 0, 1.0f, 1, 0, 2},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_HUL;
        e.state = c.state;
        e.image = c.image;
        e.action = c.action;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        e.vx = c.vx;
        e.vy = c.vy;
        e.airborne = c.airborne;
        e.facing = c.facing;
        EXPECT_EQ(HulAnimFrame(&e), c.want) << (int)c.state << " image " << (int)c.image << " age " << c.age;
    }
}

} // namespace
