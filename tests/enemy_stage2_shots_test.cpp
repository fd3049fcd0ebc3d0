// The attacks of stage 2's enemies through the shot pass: Usb's bursts and
// their spread, Usa's lunge box, Kdc's leap and charge boxes, and Kdd's
// bombs with the fire columns of their bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/effect_log.h"
#include "support/enemy_world.h"

namespace {

class Stage2Shots : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        InitTrigTables();
        savedSeVolume_ = g_seVolume;
        g_seVolume = 10;
        ClearSoundEffectFlags();
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        g_tagFlashTimer = 0;
        g_difficulty = DIFFICULTY_NORMAL;
        const int types[] = {ENEMY_TYPE_KDC, ENEMY_TYPE_KDD, ENEMY_TYPE_USA, ENEMY_TYPE_USB};
        for (int k = 0; k < 4; k++) {
            RunEnemyInitActions(types[k], k + 1);
            RunEnemyInitFrames(types[k], k + 1);
            g_enemyResourceSlot[types[k]] = k + 1;
        }
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            ClearPlayerHeader(&p);
            p.index = (uint8_t)k;
            p.character = k == 0 ? CHARACTER_KO : CHARACTER_VE;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
        }
        g_players[g_partnerPlayer].x = 2000.0f;
        g_players[g_partnerPlayer].y = 0.0f;
        PutTarget(2000.0f, kFloorY);
    }
    void TearDown() override {
        g_seVolume = savedSeVolume_;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemyWorld::TearDown();
    }

    static PlayerState& Active() { return g_players[g_activePlayer]; }
    // An enemy of the type in slot 0 showing an image and frame of an action.
    static EnemySlot& Attacker(int type, float x, float y, uint8_t facing, int image, int frame) {
        EnemySlot& e = Place(0, type, x, y, ENEMY_STATE_ACTION, facing);
        e.action = (uint8_t)(image - ENEMY_FIRST_ACTION_IMAGE);
        e.image = (uint8_t)image;
        e.frame = (uint8_t)frame;
        return e;
    }
    // Fires e's current frame; the object it took (null when none).
    static AttackObject* Fire(EnemySlot& e, int param = 0) {
        int free = -1;
        for (int i = 0; i < ATTACK_OBJECT_COUNT && free < 0; i++)
            if (g_attackObjects[i].state == 0) free = i;
        SpawnEnemyShot(&e, param);
        if (free < 0 || g_attackObjects[free].state == 0) return nullptr;
        return &g_attackObjects[free];
    }
    // The attack objects, then the enemies.
    static void GameFrame() {
        UpdateAttackObjects();
        Frame();
    }
    static int Live(int ownerAction = -1) {
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0 && (ownerAction < 0 || o.ownerAction == ownerAction)) n++;
        return n;
    }
    static int CountEffects(int kind) {
        int n = 0;
        for (const Effect& e : g_effects)
            if (e.active && e.kind == kind) n++;
        return n;
    }

  private:
    int32_t savedSeVolume_ = 0;
};

// ---------------------------------------------------------------- Usb

// Three shots on difficulty 0, four on 1-2, five on 3 and seven on 4: the
// first at frame 3 age 1, then every k-th count up to age 15 of frame 5.
TEST_F(Stage2Shots, UsbBurstSizeByDifficulty) {
    const int expected[5] = {3, 4, 4, 5, 7};
    for (int d = 0; d < 5; d++) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_difficulty = (uint8_t)d;
        EnemySlot& e = Place(0, ENEMY_TYPE_USB, 400.0f, kFloorY, ENEMY_STATE_IDLE, 0);
        PutTarget(100.0f, kFloorY); // behind it, out of the shots' way
        StartEnemyAction(&e, 0);
        e.age = 1;
        int shots = 0, firstFrame = -1;
        for (int f = 0; f < 200 && e.state == ENEMY_STATE_ACTION; f++) {
            const int before = Live(6);
            const uint8_t frame = e.frame;
            const int age = e.age;
            GameFrame();
            const int fired = Live(6) - before;
            if (fired > 0 && firstFrame < 0) {
                firstFrame = frame;
                EXPECT_EQ(age, 1) << d;
            }
            shots += fired;
        }
        EXPECT_EQ(shots, expected[d]) << "difficulty " << d;
        EXPECT_EQ(firstFrame, 3) << d;
        EXPECT_EQ(e.work1, 0) << "the count stops at age 16 of frame 5";
    }
}

// Each shot draws its spread: the direction (+-3 steps), then across (+-3
// px), then down (+-6 px); its velocity follows the new direction at 9.
TEST_F(Stage2Shots, EachUsbShotDrawsItsSpreadInOrder) {
    g_difficulty = DIFFICULTY_EXTRA;
    EnemySlot& e = Place(0, ENEMY_TYPE_USB, 400.0f, kFloorY, ENEMY_STATE_IDLE, 1);
    StartEnemyAction(&e, 0);
    e.age = 1;
    while (!(e.frame == 3 && e.age == 1))
        GameFrame();
    const uint32_t seed = 777;
    SeedRandom(seed);
    const int turn = GetRandomUpTo(6);
    const int across = GetRandomUpTo(6);
    const int down = GetRandomUpTo(12);
    SeedRandom(seed);
    GameFrame();
    ASSERT_EQ(Live(6), 1);
    const AttackObject& first = g_attackObjects[0];
    EXPECT_EQ(first.angle, (uint8_t)(128 + turn - 3));
    EXPECT_FLOAT_EQ(first.x, 400.0f - 8 + across - 3);
    EXPECT_FLOAT_EQ(first.y, kFloorY + 4 + down - 6);
    EXPECT_FLOAT_EQ(first.vx, 9 * g_cosTable[first.angle] / 256);
    EXPECT_FLOAT_EQ(first.vy, 9 * g_negSinTable[first.angle] / 256);
    EXPECT_EQ(g_sePlayed[SE_SHOT00], 1);
    // The rest of the burst: every shot within its spread at its spawn.
    std::vector<const AttackObject*> seen = {&first};
    while (e.state == ENEMY_STATE_ACTION) {
        GameFrame();
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.age == 0) {
                seen.push_back(&o);
                const int da = (int)o.angle - 128;
                EXPECT_LE(std::abs(da), 3);
                EXPECT_LE(std::fabs(o.x - (e.x - 8)), 3.0f);
                EXPECT_LE(std::fabs(o.y - (e.y + 4)), 6.0f);
            }
    }
    EXPECT_EQ(seen.size(), 7u);
}

// A shot flies straight at 9 and ends at age 97, or at once when Usb is
// hurt or down.
TEST_F(Stage2Shots, UsbShotsVanishWhenUsbIsHurt) {
    EnemySlot& e = Attacker(ENEMY_TYPE_USB, 400.0f, kFloorY, 0, 6, 3);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    const float vx = obj->vx;
    int updates = 0;
    while (obj->state != 0 && updates < 200) {
        const float x = obj->x;
        UpdateAttackObjects();
        updates++;
        if (obj->state != 0) {
            ASSERT_FLOAT_EQ(obj->x, x + vx);
        }
    }
    EXPECT_EQ(updates, 98) << "moved at ages 0-96";
    for (uint8_t state : {ENEMY_STATE_HURT, ENEMY_STATE_DOWN}) {
        e.state = ENEMY_STATE_ACTION;
        obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        UpdateAttackObjects();
        ASSERT_NE(obj->state, 0);
        e.state = state;
        UpdateAttackObjects();
        EXPECT_EQ(obj->state, 0) << (int)state;
    }
}

// ---------------------------------------------------------------- Usa

// The lunge's box (frame 3, tick 1) alerts Usa; its hit throws the
// character (reaction 4), then pushes it 4 px a frame the way the box
// faces, with a ring and a fan at 96 (facing left) or 32.
TEST_F(Stage2Shots, UsaLungeAlertsItAndPushesTheCharacter) {
    for (uint8_t facing : {0, 1}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        ClearSoundEffectFlags();
        PlayerState& p = Active();
        ClearPlayerHeader(&p);
        p.index = (uint8_t)g_activePlayer;
        p.hp = 500;
        const float s = facing ? -1.0f : 1.0f;
        PutTarget(400.0f + 45.0f * s, kFloorY);
        EnemySlot& e = Place(0, ENEMY_TYPE_USA, 400.0f, kFloorY, ENEMY_STATE_IDLE, facing);
        StartEnemyAction(&e, 0);
        e.age = 1;
        int frames = 0;
        while (Live() == 0 && frames < 60) {
            GameFrame();
            frames++;
        }
        ASSERT_EQ(Live(), 1);
        EXPECT_EQ(e.frame, 3);
        EXPECT_EQ(e.work0, 1) << "alerted by its own lunge";
        EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
        GameFrame();
        EXPECT_EQ(Live(), 0) << "the box ended with its hit";
        EXPECT_EQ(p.state, PLAYER_STATE_DOWN);
        EXPECT_EQ(p.hp, 500 - 90);
        EXPECT_FLOAT_EQ(p.vx, 4.0f * s);
        EXPECT_FLOAT_EQ(p.vy, -11.5f);
        EXPECT_EQ(g_sePlayed[SE_HIT01], 1);
        EXPECT_EQ(CountEffects(EFFECT_RING_PARTICLE), 8);
        const int fan = facing ? 96 : 32;
        int fans = 0;
        for (const Effect& fx : g_effects)
            if (fx.active && fx.kind == EFFECT_FAN_PARTICLE) {
                fans++;
                EXPECT_LE(std::abs((int)fx.direction - fan), 6) << (int)facing;
            }
        EXPECT_EQ(fans, 16);
    }
}

// Out of reach the lunge's box lives its 8 ticks.
TEST_F(Stage2Shots, UsaLungeBoxLivesEightTicks) {
    EnemySlot& e = Attacker(ENEMY_TYPE_USA, 400.0f, kFloorY, 0, 6, 3);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->freeFlying, 0);
    EXPECT_EQ(obj->width, 36);
    int updates = 0;
    while (obj->state != 0 && updates < 20) {
        UpdateAttackObjects();
        updates++;
    }
    EXPECT_EQ(updates, 9) << "ends once its age passes 8";
}

// ---------------------------------------------------------------- Kdc

// The charge's box throws the character up with a ring and a fan at 64;
// the leap's box only stings.
TEST_F(Stage2Shots, KdcChargeThrowsTheCharacter) {
    struct Case {
        int image, frame;
        int damage;
        bool throws;
    };
    for (const Case& c : {Case{8, 6, 100, true}, Case{6, 2, 70, false}}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        ClearSoundEffectFlags();
        PlayerState& p = Active();
        ClearPlayerHeader(&p);
        p.index = (uint8_t)g_activePlayer;
        p.hp = 500;
        PutTarget(410.0f, kFloorY);
        EnemySlot& e = Attacker(ENEMY_TYPE_KDC, 400.0f, kFloorY, 0, c.image, c.frame);
        ASSERT_NE(Fire(e), nullptr);
        EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
        UpdateAttackObjects();
        EXPECT_EQ(p.hp, 500 - c.damage) << c.image;
        EXPECT_EQ(Live(), 0);
        EXPECT_EQ(e.hitStop, 16) << "the attacker freezes with its box";
        if (c.throws) {
            EXPECT_EQ(p.state, PLAYER_STATE_DOWN);
            EXPECT_FLOAT_EQ(p.vy, -11.5f);
            EXPECT_FLOAT_EQ(p.vx, 0.5f);
            EXPECT_EQ(g_sePlayed[SE_HIT01], 1);
            EXPECT_EQ(CountEffects(EFFECT_RING_PARTICLE), 8);
            EXPECT_EQ(CountEffects(EFFECT_FAN_PARTICLE), 16);
        } else {
            EXPECT_EQ(p.state, PLAYER_STATE_HURT);
            EXPECT_EQ(g_sePlayed[SE_DMG], 1);
            EXPECT_EQ(CountEffects(EFFECT_FAN_PARTICLE), 0);
        }
    }
}

// The leap's box lasts while Kdc leaps (the landing turns it into the
// slide), the charge's while it charges (the rebound ends it).
TEST_F(Stage2Shots, KdcBoxesEndWithTheirMoves) {
    for (int action : {0, 2}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& e = Place(0, ENEMY_TYPE_KDC, 500.0f, kFloorY, ENEMY_STATE_IDLE, 0);
        StartEnemyAction(&e, action);
        e.age = 1;
        int frames = 0, lastAction = action;
        bool spawned = false;
        while (frames < 200) {
            GameFrame();
            frames++;
            if (Live() > 0) spawned = true;
            if (spawned && Live() == 0) break;
            lastAction = e.action;
        }
        ASSERT_TRUE(spawned) << action;
        EXPECT_EQ(lastAction, action == 0 ? 1 : 3) << "the box ended the pass after the move changed";
        EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    }
}

// ---------------------------------------------------------------- Kdd

// The bomb: launched at 32 (96 facing left) at 4.5 from (8, 8); a target
// more than 200 px away across makes it a long lob, which falls at 0.07 a
// frame instead of 0.1 and flies farther.
TEST_F(Stage2Shots, KddBombLaunchAndLongLob) {
    float reach[2] = {};
    for (int far = 0; far < 2; far++) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        ClearSoundEffectFlags();
        PutTarget(far ? 700.0f : 300.0f, kFloorY);
        EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
        AttackObject* bomb = Fire(e);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->angle, 32);
        EXPECT_FLOAT_EQ(bomb->speed, 4.5f);
        EXPECT_FLOAT_EQ(bomb->x, 208.0f);
        EXPECT_FLOAT_EQ(bomb->y, kFloorY + 8);
        EXPECT_EQ(bomb->flagA, 1);
        EXPECT_EQ(bomb->param0, far);
        EXPECT_EQ(g_sePlayed[SE_SHOT01], 1);
        const float vy = bomb->vy;
        UpdateAttackObjects();
        EXPECT_FLOAT_EQ(bomb->vy, (float)(vy + (far ? 0.07 : 0.1)));
        while (Live(6) > 0)
            UpdateAttackObjects();
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.ownerAction == 7) reach[far] = o.x;
    }
    EXPECT_GT(reach[1], reach[0] + 60.0f) << "the long lob flies farther";
    EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 400.0f, kFloorY, 1, 6, 2);
    AttackObject* bomb = Fire(e);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->angle, 96);
    EXPECT_FLOAT_EQ(bomb->x, 392.0f);
}

// The bomb puffs smoke on even ages above 8: the direction is drawn first
// (its angle +-3), then the speed (1 + 0.02 r).
TEST_F(Stage2Shots, KddBombSmokeDrawsDirectionThenSpeed) {
    PutTarget(700.0f, kFloorY);
    EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
    AttackObject* bomb = Fire(e);
    ASSERT_NE(bomb, nullptr);
    for (int age = 0; age < 14; age++) {
        ASSERT_EQ(bomb->age, age);
        std::memset(g_effects, 0, sizeof g_effects);
        const uint32_t seed = 4242 + age;
        SeedRandom(seed);
        const int turn = GetRandomUpTo(6);
        const int speed = GetRandomUpTo(32);
        SeedRandom(seed);
        UpdateAttackObjects();
        const Effect* smoke = FindEffect(38);
        const bool puffs = age > 8 && age % 2 == 0;
        ASSERT_EQ(smoke != nullptr, puffs) << age;
        if (!puffs) continue;
        EXPECT_EQ(smoke->direction, bomb->angle + turn - 3) << age;
        EXPECT_FLOAT_EQ(smoke->speed, (float)(1 + 0.02 * speed)) << age;
        EXPECT_EQ(smoke->life, 20);
    }
}

struct Column {
    int param1;
    uint8_t facing;
    float x, y;
    int frame; // the pass it appeared in
    int width;
};

// Plays the shot pass (the thrower frozen in its throw) until nothing is
// left, noting every column as it appears; `between` runs before each pass.
std::vector<Column> PlayBurst(int* burstFrame, const std::function<void(int)>& between = {}) {
    std::vector<Column> columns;
    AttackObject before[ATTACK_OBJECT_COUNT];
    *burstFrame = -1;
    for (int frame = 0; frame < 400; frame++) {
        std::memcpy(before, g_attackObjects, sizeof before);
        if (between) between(frame);
        UpdateAttackObjects();
        bool any = false;
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
            const AttackObject& o = g_attackObjects[i];
            if (o.state == 0) continue;
            any = true;
            const AttackObject& b = before[i];
            const bool fresh = o.ownerAction == 7 && (b.state == 0 || b.ownerAction != 7 || b.age >= o.age);
            if (!fresh) continue;
            if (*burstFrame < 0) *burstFrame = frame;
            columns.push_back({o.param1, o.facing, o.x, o.y, frame, o.width});
        }
        if (!any) break;
    }
    return columns;
}

// A burst: the first two columns on the impact point facing left and
// right; from difficulty 1 up each gains two successors per level, 12 px
// apart and 8 frames apart, marching the way the thrower faces. Columns
// from the third of a series on have a 0 x 0 box.
TEST_F(Stage2Shots, KddBurstColumnsByDifficulty) {
    for (int d : {0, 4}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        g_difficulty = (uint8_t)d;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
        ASSERT_NE(Fire(e), nullptr);
        int burst = -1;
        const std::vector<Column> columns = PlayBurst(&burst);
        ASSERT_GE(columns.size(), 2u);
        EXPECT_EQ(CountEffects(EFFECT_FLOOR_BLAST), 1);
        const float x0 = columns[0].x;
        EXPECT_EQ(columns[0].facing, 1) << "left first";
        EXPECT_EQ(columns[1].facing, 0);
        EXPECT_FLOAT_EQ(columns[1].x, x0);
        EXPECT_FLOAT_EQ(columns[0].y, 466.0f - 16.0f) << "16 px above the bomb on the floor";
        EXPECT_EQ(columns[0].width, 24);
        EXPECT_EQ(g_shakeTimer, 16);
        if (d == 0) {
            EXPECT_EQ(columns.size(), 2u);
            continue;
        }
        ASSERT_EQ(columns.size(), 18u);
        int lastFrame = 0;
        for (const Column& c : columns) {
            EXPECT_FLOAT_EQ(c.x, x0 + 12 * c.param1) << c.param1;
            EXPECT_EQ(c.width, c.param1 < 2 ? 24 : 0) << c.param1;
            EXPECT_GE(c.frame - burst, 8 * c.param1) << c.param1;
            if (c.param1 == 8) lastFrame = std::max(lastFrame, c.frame);
            if (c.param1 >= 1) {
                EXPECT_EQ(c.facing, 0) << "the thrower's facing";
            }
        }
        // 8 frames a step, but a successor that takes a record freed below
        // its parent's is first moved a pass later: one step here lags a frame.
        EXPECT_EQ(lastFrame - burst, 65) << "some 64 frames after the burst";
    }
}

// A thrower that turns between two steps sends the rest of both series the
// other way.
TEST_F(Stage2Shots, KddTurningThrowerTurnsTheSeries) {
    g_difficulty = 4;
    EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
    ASSERT_NE(Fire(e), nullptr);
    int burst = -1;
    std::vector<Column> columns = PlayBurst(&burst, [&](int) {
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.ownerAction == 7 && o.param1 == 2) e.facing = 1;
    });
    ASSERT_EQ(columns.size(), 18u);
    const float x0 = columns[0].x;
    for (const Column& c : columns) {
        const float expected = c.param1 <= 2 ? x0 + 12 * c.param1 : x0 + 24 - 12 * (c.param1 - 2);
        EXPECT_FLOAT_EQ(c.x, expected) << c.param1;
        if (c.param1 >= 3) {
            EXPECT_EQ(c.facing, 1) << c.param1;
        }
    }
}

// A bomb that hits the character ends without bursting.
TEST_F(Stage2Shots, KddBombThatHitsMakesNoColumns) {
    PutTarget(212.0f, kFloorY + 16.0f);
    EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
    ASSERT_NE(Fire(e), nullptr);
    ClearSoundEffectFlags();
    UpdateAttackObjects();
    EXPECT_EQ(Active().hp, 500 - 55);
    EXPECT_EQ(g_sePlayed[SE_DMG], 1);
    EXPECT_EQ(Live(), 0);
    for (int k = 0; k < 150; k++)
        UpdateAttackObjects();
    EXPECT_EQ(Live(), 0) << "no columns";
    EXPECT_EQ(CountEffects(EFFECT_FLOOR_BLAST), 0);
}

// Bombs and columns go out once the thrower is hurt or down.
TEST_F(Stage2Shots, KddShotsDieWithTheThrowersHurt) {
    for (int image : {6, 7}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, image, 0);
        if (image == 6) e.frame = 2;
        AttackObject* obj = Fire(e, 1);
        ASSERT_NE(obj, nullptr);
        UpdateAttackObjects();
        ASSERT_NE(obj->state, 0);
        e.state = ENEMY_STATE_HURT;
        UpdateAttackObjects();
        EXPECT_EQ(obj->state, 0) << image;
    }
}

// A series column past the second has no box of its own: it hits as a
// point, strictly inside the character's box.
TEST_F(Stage2Shots, KddLateColumnHitsAsAPoint) {
    struct Case {
        float dx;
        bool hits;
    };
    for (const Case& c : {Case{13.0f, true}, Case{14.0f, false}}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        PlayerState& p = Active();
        p.hp = 500;
        p.state = PLAYER_STATE_STAND;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 7, 3);
        AttackObject* column = Fire(e, 1);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->param1, 3);
        EXPECT_EQ(column->ownerFrame, 0);
        EXPECT_FLOAT_EQ(column->x, 212.0f) << "12 px on";
        EXPECT_EQ(column->width, 0);
        PutTarget(column->x - c.dx, column->y + 16.0f);
        UpdateAttackObjects();
        EXPECT_EQ(p.hp, c.hits ? 500 - 30 : 500) << c.dx;
    }
}

// A bomb falling onto a slope bursts there (blast variant 2). The tile test
// that follows in the same frame runs with the box mode the burst cleared,
// so it never makes a second burst.
TEST_F(Stage2Shots, KddBombBurstsOnceOnASlope) {
    g_difficulty = 0;
    g_slopeSegments[0] = SlopeSegment{1, TILE_SLOPE_RISING, 300, 400, 396, 496};
    EnemySlot& e = Attacker(ENEMY_TYPE_KDD, 200.0f, kFloorY, 0, 6, 2);
    AttackObject* bomb = Fire(e);
    ASSERT_NE(bomb, nullptr);
    bomb->x = 340.0f;
    bomb->y = 426.0f; // the slope's surface for the bomb is at 427 here
    bomb->vx = 0.0f;
    bomb->vy = 2.0f;
    UpdateAttackObjects();
    EXPECT_EQ(CountEffects(EFFECT_FLOOR_BLAST_ALT), 1);
    EXPECT_EQ(CountEffects(EFFECT_FLOOR_BLAST), 0);
    EXPECT_EQ(Live(7), 2);
    EXPECT_EQ(Live(6), 0);
}

} // namespace
