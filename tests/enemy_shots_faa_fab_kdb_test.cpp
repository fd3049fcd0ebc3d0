// The shots of Faa, Fab and Kdb: Faa's orb (aimed on the harder levels,
// homing for a while, fading with a puff), Fab's burst (its count by
// difficulty, the two fans, the draw order and speed of each shot), and
// Kdb's spin box (its span, its hit and sounds).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/effect_log.h"
#include "support/enemy_world.h"

namespace {

constexpr int kPuff = 15; // the effect kind of a fading orb

class Stage1Shots : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        InitTrigTables();
        const int types[] = {ENEMY_TYPE_FAA, ENEMY_TYPE_KDB, ENEMY_TYPE_FAB};
        for (int k = 0; k < 3; k++) {
            g_enemyResourceSlot[types[k]] = k + 1;
            RunEnemyInitActions(types[k], k + 1);
            RunEnemyInitFrames(types[k], k + 1);
        }
        savedSeVolume_ = g_seVolume;
        g_seVolume = 10;
        ClearSoundEffectFlags();
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        g_difficulty = DIFFICULTY_NORMAL;
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            p.index = (uint8_t)k;
            p.character = k == 0 ? CHARACTER_KO : CHARACTER_VE;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
        }
        g_players[g_partnerPlayer].x = 3000.0f; // never in the way
        PutTarget(3000.0f, kFloorY);
    }
    void TearDown() override {
        g_seVolume = savedSeVolume_;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemyWorld::TearDown();
    }

    static PlayerState& Active() { return g_players[g_activePlayer]; }

    // A flyer in slot 0 at the first update of its firing frame.
    static EnemySlot& Firing(int type, float x, float y, uint8_t facing) {
        EnemySlot& e = Place(0, type, x, y, ENEMY_STATE_ACTION, facing);
        e.image = ENEMY_FIRST_ACTION_IMAGE;
        e.frame = type == ENEMY_TYPE_FAA ? 2 : 3;
        return e;
    }
    static AttackObject* Fire(EnemySlot& e, int param = 0) {
        SpawnEnemyShot(&e, param);
        for (AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.age == 0 && o.ownerType == e.type) return &o;
        return nullptr;
    }
    static int LiveShots() {
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            n += o.state != 0;
        return n;
    }

  private:
    int32_t savedSeVolume_ = 0;
};

// Faa's orb flies straight at 6 from the box 8 px ahead and 4 px up. On
// difficulties 3-4 a character in front turns it toward the point 16 px
// above its feet, held within 20 steps of horizontal; one behind does not,
// nor does any character on difficulties 0-2.
TEST_F(Stage1Shots, FaaOrbIsAimedOnlyOnTheHarderLevels) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float px, py;
        int angle; // -1: the unclamped aim
    };
    const Case cases[] = {
        {3, 0, 600, 312, 0},   {3, 0, 500, 412, 236}, {4, 0, 420, 100, 20},  {3, 0, 600, 352, -1},
        {3, 1, 200, 312, 128}, {4, 1, 300, 450, 148}, {3, 1, 380, 100, 108}, {3, 1, 200, 270, -1},
        {2, 0, 500, 412, 0},   {0, 1, 300, 450, 128}, {3, 0, 300, 312, 0},   {4, 1, 500, 312, 128},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        ClearSoundEffectFlags();
        PutTarget(c.px, c.py);
        EnemySlot& e = Firing(ENEMY_TYPE_FAA, 400.0f, 300.0f, c.facing);
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        EXPECT_FLOAT_EQ(obj->x, c.facing ? 392.0f : 408.0f);
        EXPECT_FLOAT_EQ(obj->y, 296.0f);
        EXPECT_EQ(obj->freeFlying, 1);
        EXPECT_FLOAT_EQ(obj->speed, 6.0f);
        int angle = c.angle;
        if (angle < 0) angle = (256 - GetDirectionBetween((int)obj->x, 296, (int)c.px, (int)c.py - 16)) % 256;
        EXPECT_EQ(obj->angle, angle) << "d" << c.difficulty << " at " << c.px << ", " << c.py;
        EXPECT_FLOAT_EQ(obj->vx, 6.0f * g_cosTable[angle] / 256);
        EXPECT_FLOAT_EQ(obj->vy, 6.0f * g_negSinTable[angle] / 256);
        EXPECT_EQ(g_sePlayed[SE_SHOT00], 1);
    }
}

// The orb steers toward the character only while 8 < age < 64, and fades
// with a puff at age 37, so it turns for 28 frames; hurting Faa fades it at
// once.
TEST_F(Stage1Shots, FaaOrbHomesBetweenAges9And36ThenFades) {
    PutTarget(420.0f, 200.0f);        // above and ahead: the orb bends upward
    Active().invulnerableTimer = 999; // and passes through
    EnemySlot& e = Firing(ENEMY_TYPE_FAA, 400.0f, 300.0f, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    ASSERT_EQ(obj->angle, 0);
    int steered = 0, firstSteer = -1, endedAt = -1;
    for (int update = 0; update < 60 && endedAt < 0; update++) {
        const int age = obj->age;
        const float vx = obj->vx, vy = obj->vy, x = obj->x;
        UpdateEnemyShot(obj);
        if (obj->state == 0) {
            endedAt = age;
            EXPECT_FLOAT_EQ(obj->x, x + obj->vx) << "moved, then faded";
            break;
        }
        if (obj->vx != vx || obj->vy != vy) {
            steered++;
            if (firstSteer < 0) firstSteer = age;
        }
    }
    EXPECT_EQ(firstSteer, 9);
    EXPECT_EQ(steered, 28);
    EXPECT_EQ(endedAt, 37);
    const Effect* puff = FindEffect(kPuff);
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->x, obj->x);

    std::memset(g_effects, 0, sizeof g_effects);
    obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    UpdateEnemyShot(obj);
    ASSERT_EQ(obj->state, 1);
    e.state = ENEMY_STATE_HURT;
    UpdateEnemyShot(obj);
    EXPECT_EQ(obj->state, 0);
    EXPECT_EQ(obj->age, 1) << "no ageing once faded";
    EXPECT_NE(FindEffect(kPuff), nullptr);
}

// Faa's orb deals row 6's damage (48 on difficulty 1) with the plain hit.
TEST_F(Stage1Shots, FaaOrbHitsTheActiveCharacter) {
    PutTarget(430.0f, 312.0f);
    EnemySlot& e = Firing(ENEMY_TYPE_FAA, 400.0f, 300.0f, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    ClearSoundEffectFlags();
    for (int k = 0; k < 10 && obj->state != 0; k++)
        UpdateEnemyShot(obj);
    EXPECT_EQ(obj->state, 0);
    EXPECT_EQ(Active().hp, 500 - 48);
    EXPECT_EQ(Active().state, PLAYER_STATE_HURT);
    EXPECT_EQ(Active().hurtTime, 16);
    EXPECT_EQ(Active().hitStop, 12);
    EXPECT_EQ(g_sePlayed[SE_DMG], 1);
    EXPECT_EQ(g_sePlayed[SE_HIT04], 0);
    EXPECT_NE(FindEffect(EFFECT_HIT), nullptr);
    EXPECT_EQ(e.hitStop, 0) << "a free-flying shot does not freeze its owner";
}

// A burst fires at ages 1, 5 ... 41 of its firing frame (1, 3 ... 41 on
// difficulties 3-4), plus the frame's spawn mark with param 0 at age 1: 12
// or 22 shots. The fan side v = (param / 4) mod 2 alternates every four
// shots: facing right the spread is r8 + 8v − 8 (r12 + 12v − 12 at 1.5 × the
// speed on 3-4), the height r16 − 8 around the box 24 px up.
TEST_F(Stage1Shots, FabBurstCountsAndFans) {
    struct Case {
        int difficulty;
        int shots, spread;
        float speed;
    };
    for (const Case& c :
         {Case{0, 12, 8, 6.0f}, Case{2, 12, 8, 6.0f}, Case{3, 22, 12, 9.0f}, Case{4, 22, 12, 9.0f}}) {
        g_difficulty = (uint8_t)c.difficulty;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, 300.0f, ENEMY_STATE_IDLE, 0);
        StartEnemyAction(&e, 0);
        int updates = 0;
        while (e.state == ENEMY_STATE_ACTION && updates < 300) {
            Frame(); // the enemies only: the shots stay where they were made
            updates++;
        }
        ASSERT_EQ(LiveShots(), c.shots) << "d" << c.difficulty;
        for (int k = 0; k < c.shots; k++) {
            const AttackObject& o = g_attackObjects[k];
            // The handler's shot of age 1 comes first, then the spawn mark's.
            const int param = k == 0 ? 0 : k - 1; // ages 1 + step × param
            const int v = (param / 4) % 2;
            const int lowest = c.spread * v - c.spread;
            const int turn = (int8_t)o.angle; // facing right: around 0
            EXPECT_GE(turn, lowest) << "d" << c.difficulty << " shot " << k;
            EXPECT_LE(turn, lowest + c.spread) << "d" << c.difficulty << " shot " << k;
            EXPECT_FLOAT_EQ(o.speed, c.speed);
            EXPECT_NEAR(std::hypot(o.vx, o.vy), c.speed, 0.05);
            EXPECT_EQ(o.width, 20);
            EXPECT_EQ(o.height, 24);
        }
        EXPECT_LT(e.x, 400.0f) << "pushed back by the recoil";
    }
}

// Each shot draws its spread before its height.
TEST_F(Stage1Shots, FabShotDrawsSpreadThenHeight) {
    for (int difficulty : {1, 4}) {
        g_difficulty = (uint8_t)difficulty;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& e = Firing(ENEMY_TYPE_FAB, 400.0f, 300.0f, 1);
        const int spread = difficulty >= 3 ? 12 : 8;
        SeedRandom(SeedGiving({{spread, 3}, {16, 12}}));
        AttackObject* obj = Fire(e, 4); // param 4: the second fan
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->angle, 128 + 3) << "facing left: 128 + 3 + v × spread − spread";
        EXPECT_FLOAT_EQ(obj->y, 300.0f - 24 + 4);
        EXPECT_FLOAT_EQ(obj->x, 400.0f - 12);
    }
}

// Random draws per update of the burst's firing frame: two per shot (the
// spread, then the height).
TEST_F(Stage1Shots, FabBurstDrawsPerUpdate) {
    struct Case {
        int difficulty, age, draws;
    };
    const Case cases[] = {{0, 1, 4}, {1, 3, 0}, {2, 5, 2}, {0, 42, 0},
                          {3, 1, 4}, {4, 2, 0}, {3, 3, 2}, {4, 41, 2}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& e = Firing(ENEMY_TYPE_FAB, 400.0f, 300.0f, 0);
        e.age = c.age;
        EXPECT_EQ(CountDraws([] { Frame(); }), c.draws) << "d" << c.difficulty << " age " << c.age;
    }
}

// Fab's shots fly straight and fade with a puff at age 25, or once Fab is
// hurt or down.
TEST_F(Stage1Shots, FabShotsFadeAfterAge24) {
    EnemySlot& e = Firing(ENEMY_TYPE_FAB, 400.0f, 300.0f, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    const float vx = obj->vx, vy = obj->vy;
    int endedAt = -1;
    for (int update = 0; update < 40 && endedAt < 0; update++) {
        const int age = obj->age;
        UpdateEnemyShot(obj);
        if (obj->state == 0) endedAt = age;
        ASSERT_FLOAT_EQ(obj->vx, vx);
        ASSERT_FLOAT_EQ(obj->vy, vy);
    }
    EXPECT_EQ(endedAt, 25);
    EXPECT_NE(FindEffect(kPuff), nullptr);
    for (uint8_t state : {ENEMY_STATE_HURT, ENEMY_STATE_DOWN}) {
        e.state = ENEMY_STATE_ACTION;
        obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        e.state = state;
        UpdateEnemyShot(obj);
        EXPECT_EQ(obj->state, 0) << (int)state;
    }
}

// Kdb's spin box: made at the first tick of frame 1 with SE_ACT01, 56 × 56
// on the slot, tested from frame 1 through frame 4 and gone by frame 5.
TEST_F(Stage1Shots, KdbSpinBoxSpansFrames1To4) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 0);
    e.age = 1; // as after a start in the behaviour step
    AttackObject& obj = g_attackObjects[0];
    int tested = 0, spawnedAt = -1;
    bool framesSeen[6] = {};
    for (int f = 0; f < 200 && e.state == ENEMY_STATE_ACTION; f++) {
        if (obj.state != 0) {
            tested++;
            framesSeen[e.frame] = true;
            EXPECT_FLOAT_EQ(obj.x, 300.0f);
            EXPECT_FLOAT_EQ(obj.y, kFloorY);
        }
        UpdateAttackObjects();
        ClearSoundEffectFlags();
        Frame();
        if (spawnedAt < 0 && obj.state != 0) {
            spawnedAt = f;
            EXPECT_EQ(e.frame, 1);
            EXPECT_EQ(obj.width, 56);
            EXPECT_EQ(obj.height, 56);
            EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
        }
    }
    EXPECT_EQ(spawnedAt, 16) << "after the 16-tick wind-up";
    EXPECT_EQ(tested, 65) << "ages 0-64";
    EXPECT_FALSE(framesSeen[0]);
    EXPECT_TRUE(framesSeen[1] && framesSeen[2] && framesSeen[3] && framesSeen[4]);
    EXPECT_FALSE(framesSeen[5]) << "the recovery is harmless";
}

// A spin hit: row 6's damage (80 on difficulty 1), the stun gauge filled so
// the character goes down, Kdb frozen for the hit-stop, the hit spark with
// SE_DMG then SE_HIT04; the box ends.
TEST_F(Stage1Shots, KdbSpinHitFillsTheStunGauge) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, ENEMY_STATE_ACTION, 0);
    e.image = ENEMY_FIRST_ACTION_IMAGE;
    e.frame = 1;
    PutTarget(320.0f, kFloorY + 10);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    ClearSoundEffectFlags();
    UpdateEnemyShot(obj);
    const PlayerState& p = Active();
    EXPECT_EQ(p.hp, 500 - 80);
    EXPECT_EQ(p.state, PLAYER_STATE_DOWN);
    EXPECT_EQ(p.stunGauge, 100);
    EXPECT_EQ(p.hurtTime, 32);
    EXPECT_EQ(p.hitStop, 24);
    EXPECT_EQ(e.hitStop, 24);
    EXPECT_EQ(g_sePlayed[SE_DMG], 1);
    EXPECT_EQ(g_sePlayed[SE_HIT04], 1);
    EXPECT_NE(FindEffect(EFFECT_HIT), nullptr);
    EXPECT_EQ(obj->state, 0);
}

} // namespace
