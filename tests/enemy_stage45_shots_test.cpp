// The shots of Fad, Faf and Kdg through the shared enemy-shot code: Fad's
// bombs by difficulty and from the jump, its grenade volleys, the explosions
// a bomb makes on a slope and a tile or on the character, Faf's strike box
// and orb, and Kdg's bolts by difficulty and their reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

class Stage45Shots : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        InitTrigTables();
        savedSeVolume_ = g_seVolume;
        g_seVolume = 10;
        ClearSoundEffectFlags();
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        g_difficulty = DIFFICULTY_NORMAL;
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            p.index = (uint8_t)k;
            p.character = k == 0 ? CHARACTER_KO : CHARACTER_VE;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
        }
        g_players[1].x = 100.0f;
        g_players[1].y = kFloorY;
    }
    void TearDown() override {
        g_seVolume = savedSeVolume_;
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        EnemyWorld::TearDown();
    }
    static void LoadType(int type) {
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        RunEnemyInitActions(type, 0);
        RunEnemyInitFrames(type, 0);
    }
    static PlayerState& Active() { return g_players[g_activePlayer]; }
    static std::vector<AttackObject*> Live(int image) {
        std::vector<AttackObject*> out;
        for (AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.ownerAction == image) out.push_back(&o);
        return out;
    }
    // The shots, then the enemies, as the game mode runs them.
    static void GameFrame() {
        UpdateAttackObjects();
        Frame();
    }

  private:
    int32_t savedSeVolume_ = 0;
};

// ---------------------------------------------------------------- Fad

// The throw's bombs: one straight ahead on difficulties 0-2, three raised
// 8 steps apart on 3-4; from the jump attack they go down. Speed 18.
TEST_F(Stage45Shots, FadBombsByDifficultyAndFromTheJump) {
    LoadType(ENEMY_TYPE_FAD);
    PutTarget(2000.0f, 0.0f);
    struct Case {
        int difficulty;
        uint8_t facing;
        bool fromJump;
        std::vector<int> angles;
    };
    const Case cases[] = {
        {0, 0, false, {0}},
        {2, 1, false, {128}},
        {3, 0, false, {0, 8, 16}},
        {4, 1, false, {128, 120, 112}},
        {1, 0, true, {236}},
        {2, 1, true, {148}},
        {3, 0, true, {228, 236, 244}},
        {4, 1, true, {156, 148, 140}},
    };
    for (const Case& c : cases) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_difficulty = (uint8_t)c.difficulty;
        ClearSoundEffectFlags();
        EnemySlot& e =
            Place(0, ENEMY_TYPE_FAD, 400.0f, c.fromJump ? 300.0f : kFloorY, ENEMY_STATE_IDLE, c.facing);
        StartEnemyAction(&e, c.fromJump ? 2 : 0);
        e.frame = c.fromJump ? 1 : 2;
        e.age = 1;
        e.airborne = c.fromJump;
        const float y0 = e.y;
        Frame();
        const std::vector<AttackObject*> bombs = Live(6);
        ASSERT_EQ(bombs.size(), c.angles.size()) << "d" << c.difficulty << " jump " << c.fromJump;
        for (size_t k = 0; k < bombs.size(); k++) {
            const AttackObject& b = *bombs[k];
            EXPECT_EQ(b.angle, c.angles[k]) << "d" << c.difficulty << " bomb " << k;
            EXPECT_FLOAT_EQ(b.speed, 18.0f);
            EXPECT_FLOAT_EQ(b.vx, 18.0f * g_cosTable[b.angle] / 256);
            EXPECT_FLOAT_EQ(b.vy, 18.0f * g_negSinTable[b.angle] / 256);
            EXPECT_EQ(b.width, 18);
            EXPECT_FLOAT_EQ(b.y, y0 - 16) << "from the image's box";
        }
        EXPECT_NE(g_sePlayed[SE_ACT01], 0);
        EXPECT_EQ(e.image, c.fromJump ? 8 : 6) << "the jump's own image back after the throw";
        EXPECT_EQ(e.action, c.fromJump ? 2 : 0);
    }
}

// Frame 3 of the volley (96 ticks) tosses every sixth update: 16 tosses of
// 1, 2, 2, 3 or 3 grenades by difficulty.
TEST_F(Stage45Shots, FadGrenadeVolleys) {
    LoadType(ENEMY_TYPE_FAD);
    PutTarget(2000.0f, 0.0f);
    const int perToss[5] = {1, 2, 2, 3, 3};
    for (int d = 0; d <= 4; d++) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_difficulty = (uint8_t)d;
        EnemySlot& e = Place(0, ENEMY_TYPE_FAD, 400.0f, kFloorY, ENEMY_STATE_IDLE, 1);
        StartEnemyAction(&e, 3);
        e.age = 1;
        std::vector<int> tosses;
        size_t before = 0;
        while (e.state == ENEMY_STATE_ACTION) {
            const int frame = e.frame, age = e.age;
            Frame();
            const size_t now = Live(9).size();
            if (now != before) {
                EXPECT_EQ(frame, 3);
                EXPECT_EQ(age % 6, 0) << age;
                tosses.push_back((int)(now - before));
            }
            before = now;
        }
        ASSERT_EQ(tosses.size(), 16u) << "d" << d;
        for (int n : tosses)
            EXPECT_EQ(n, perToss[d]) << "d" << d;
    }
}

// A grenade's set-up draws r13, r15, r2 and r255 in that order: its throw,
// its lift, its cell and its spin.
TEST_F(Stage45Shots, FadGrenadeSetUpDraws) {
    LoadType(ENEMY_TYPE_FAD);
    for (uint8_t facing : {0, 1}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAD, 400.0f, kFloorY, ENEMY_STATE_ACTION, facing);
        e.action = 3;
        e.image = 9;
        e.frame = 3;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        SeedRandom(777);
        const int r13 = GetRandomUpTo(13), r15 = GetRandomUpTo(15), r2 = GetRandomUpTo(2),
                  r255 = GetRandomUpTo(255);
        SeedRandom(777);
        SpawnEnemyShot(&e, 2);
        const AttackObject& g = g_attackObjects[0];
        EXPECT_FLOAT_EQ(g.vx, (float)((0.2 * r13 + 2.5 * 2 + 5) * (facing ? -1 : 1)));
        EXPECT_FLOAT_EQ(g.vy, (float)(-(0.2 * r15 + 3 * 2 + 6)));
        EXPECT_EQ(g.param0, r2);
        EXPECT_EQ(g.angle, r255);
        EXPECT_FLOAT_EQ(g.x, 400.0f + (facing ? -16 : 16));
    }
}

// A bomb that meets a slope and a tile in one frame explodes twice: two
// explosion objects, each fired from the Fad moved to the bomb and facing
// left, and the Fad slot put back byte for byte.
TEST_F(Stage45Shots, FadBombOnASlopeAndATileMakesTwoExplosions) {
    LoadType(ENEMY_TYPE_FAD);
    ClearMap();
    SetFloor(12, 6, 7, 20); // a platform floor at y 384
    SlopeSegment& s = g_slopeSegments[0];
    s.used = 1;
    s.kind = 17;
    s.x0 = 192;
    s.y0 = 400;
    s.x1 = 256;
    s.y1 = 464;
    EnemySlot& fad = Place(3, ENEMY_TYPE_FAD, 600.0f, kFloorY, ENEMY_STATE_ACTION, 0);
    fad.action = 0;
    fad.image = 6;
    fad.frame = 4;
    fad.work0 = 5;
    EnemySlot before;
    std::memcpy(&before, &fad, sizeof before);

    AttackObject& bomb = g_attackObjects[0];
    bomb.ownerType = ENEMY_TYPE_FAD;
    bomb.owner = ATTACK_OWNER_ENEMY;
    bomb.ownerAction = 6;
    bomb.ownerIndex = 3;
    bomb.freeFlying = 1;
    bomb.state = 1;
    bomb.x = 200.0f;
    bomb.y = 390.0f;
    bomb.vy = 18.0f;
    bomb.xHistory[0] = 200;
    bomb.yHistory[0] = 390;
    UpdateEnemyShot(&bomb);

    EXPECT_EQ(bomb.state, 0) << "the bomb is gone";
    const std::vector<AttackObject*> blasts = Live(7);
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[0], &g_attackObjects[1]) << "neither took the bomb's own record";
    EXPECT_FLOAT_EQ(blasts[0]->y, 399.0f) << "on the slope: 400 + 8 − 9";
    EXPECT_FLOAT_EQ(blasts[1]->y, 376.0f) << "then on the tile row's top";
    for (AttackObject* x : blasts) {
        EXPECT_FLOAT_EQ(x->x, 200.0f);
        EXPECT_EQ(x->facing, 1);
        EXPECT_EQ(x->round, 1);
        EXPECT_EQ(x->persistsOnHit, 1);
        EXPECT_EQ(x->width, 28);
        EXPECT_EQ(x->ownerIndex, 3);
        EXPECT_FLOAT_EQ(x->speed, 0.0f);
    }
    EXPECT_EQ(g_shakeTimer, 16);
    EXPECT_EQ(std::memcmp(&fad, &before, sizeof fad), 0) << "the Fad slot is restored whole";
}

// An explosion hits until age 24 (not while its Fad is hurt or down), then
// stays harmless until it ends at 32.
TEST_F(Stage45Shots, FadExplosionLifetime) {
    LoadType(ENEMY_TYPE_FAD);
    for (bool hurt : {false, true}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemySlot& fad = Place(0, ENEMY_TYPE_FAD, 600.0f, kFloorY, ENEMY_STATE_IDLE, 0);
        FireFadExplosion(&fad, 300.0f, 400.0f, 1);
        AttackObject& x = g_attackObjects[0];
        ASSERT_EQ(x.ownerAction, 7);
        if (hurt) fad.state = ENEMY_STATE_HURT;
        int hitting = 0, lived = 0;
        while (x.state != 0 && lived < 100) {
            UpdateEnemyShot(&x);
            if (x.state == 1) hitting++;
            lived++;
        }
        EXPECT_EQ(hitting, hurt ? 0 : 24);
        EXPECT_EQ(lived, 33) << "ends in the update at age 32";
    }
}

// A bomb that hits the character explodes there with the Fad's own facing:
// the explosion blows the character away on that side.
TEST_F(Stage45Shots, FadBombOnTheCharacterExplodesWithTheFadsFacing) {
    LoadType(ENEMY_TYPE_FAD);
    for (uint8_t facing : {0, 1}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        PlayerState& p = Active();
        ClearPlayerHeader(&p);
        p.index = (uint8_t)g_activePlayer;
        p.hp = 500;
        PutTarget(400.0f, kFloorY);
        EnemySlot& fad = Place(0, ENEMY_TYPE_FAD, 700.0f, kFloorY, ENEMY_STATE_ACTION, facing);
        fad.action = 0;
        fad.image = 6;
        fad.frame = 2;
        fad.x = facing ? 420.0f : 380.0f; // its box 8 ahead of it, 16 up: by the hurt point
        SpawnEnemyShot(&fad, 0);
        ASSERT_EQ(Live(6).size(), 1u);
        UpdateAttackObjects();
        EXPECT_TRUE(Live(6).empty()) << "the bomb ends on the hit";
        const std::vector<AttackObject*> blasts = Live(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->facing, facing) << "the Fad's own facing";
        EXPECT_EQ(p.state, PLAYER_STATE_DOWN) << "blown away by the explosion in the same pass";
        EXPECT_FLOAT_EQ(p.vx, facing ? -16.0f : 16.0f);
        EXPECT_EQ(p.hp, 500 - 16 - 70);
    }
}

// A bomb thrown off the left side of the arena queries tiles off the grid:
// they read empty, and it runs out at age 56.
TEST_F(Stage45Shots, FadBombLeavingTheLeftEdge) {
    LoadType(ENEMY_TYPE_FAD);
    EnemySlot& fad = Place(0, ENEMY_TYPE_FAD, 30.0f, kFloorY - 100, ENEMY_STATE_ACTION, 1);
    fad.action = 0;
    fad.image = 6;
    fad.frame = 2;
    SpawnEnemyShot(&fad, 0);
    AttackObject& b = g_attackObjects[0];
    ASSERT_FLOAT_EQ(b.vx, -18.0f);
    int frames = 0;
    while (b.state != 0 && frames < 100) {
        UpdateAttackObjects();
        frames++;
    }
    EXPECT_EQ(frames, 57);
    EXPECT_LT(b.x, -900.0f);
    EXPECT_TRUE(Live(7).empty()) << "no explosion";
}

// ---------------------------------------------------------------- Faf

// The orb: 3 × the difficulty's factor, 8 steps off straight up toward the
// facing side; harmless until age 48 (then armed with a sound), touches with
// a 39 px radius and spares the character 6 frames, flies on after a hit,
// and is gone after 180 frames.
TEST_F(Stage45Shots, FafOrb) {
    LoadType(ENEMY_TYPE_FAF);
    const float speeds[5] = {(float)(3.0f * 0.8), 3.0f, (float)(3.0f * 1.1), (float)(3.0f * 1.2),
                             (float)(3.0f * 1.2)};
    for (int d = 0; d <= 4; d++) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_difficulty = (uint8_t)d;
        EnemySlot& faf = Place(0, ENEMY_TYPE_FAF, 400.0f, kFloorY, ENEMY_STATE_ACTION, d % 2);
        faf.action = 2;
        faf.image = 8;
        faf.frame = 1;
        SpawnEnemyShot(&faf, 0);
        const AttackObject& o = g_attackObjects[0];
        EXPECT_FLOAT_EQ(o.speed, speeds[d]) << d;
        EXPECT_EQ(o.angle, d % 2 ? 72 : 56);
        EXPECT_EQ(o.state, 2);
        EXPECT_EQ(o.round, 1);
    }

    // Armed at 48: a character sitting on the orb is touched then, not before.
    g_difficulty = DIFFICULTY_NORMAL;
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    EnemySlot& faf = Place(0, ENEMY_TYPE_FAF, 400.0f, kFloorY, ENEMY_STATE_ACTION, 0);
    faf.action = 2;
    faf.image = 8;
    faf.frame = 1;
    SpawnEnemyShot(&faf, 0);
    AttackObject& o = g_attackObjects[0];
    PlayerState& p = Active();
    p.hp = 500;
    int firstHit = -1;
    for (int age = 0; age < 60 && firstHit < 0; age++) {
        PutTarget(o.x, o.y + 16); // on the orb
        ClearSoundEffectFlags();
        UpdateAttackObjects();
        if (p.hp < 500) firstHit = age;
    }
    EXPECT_EQ(firstHit, 48);
    EXPECT_NE(g_sePlayed[SE_CHRG00], 0) << "armed with a sound";
    EXPECT_EQ(p.hp, 500 - 12);
    EXPECT_EQ(p.invulnerableTimer, 6);
    EXPECT_EQ(o.state, 1) << "it flies on";

    // Its reach: 25 + 14 px around the character's hurt point (an orb held
    // still for the measure).
    for (int d : {38, 39}) {
        o.x = 300.0f;
        o.y = 300.0f;
        o.vx = o.vy = o.speed = 0.0f;
        p.hp = 500;
        p.state = PLAYER_STATE_STAND;
        p.invulnerableTimer = 0;
        PutTarget(300.0f + d, 316.0f);
        UpdateAttackObjects();
        EXPECT_EQ(p.hp, d < 39 ? 500 - 12 : 500) << d << " px";
    }

    PutTarget(2000.0f, 0.0f);
    while (o.state != 0 && o.age < 300)
        UpdateAttackObjects();
    EXPECT_EQ(o.age, 181) << "ends once its age passes 180, without ageing that frame";

    SpawnEnemyShot(&faf, 0);
    UpdateAttackObjects();
    ASSERT_EQ(o.state, 2);
    faf.state = ENEMY_STATE_DOWN;
    UpdateAttackObjects();
    EXPECT_EQ(o.state, 0) << "gone once the Faf is down";
}

// The strike's box comes with the lunge, turns the Faf alert, keeps hitting
// after a hit, and holds a standing character 8 frames, sparing it 12, and
// pushes it along the strike.
TEST_F(Stage45Shots, FafStrikeBox) {
    LoadType(ENEMY_TYPE_FAF);
    EnemySlot& faf = Place(0, ENEMY_TYPE_FAF, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    PutTarget(2000.0f, 0.0f);
    StartEnemyAction(&faf, 0);
    faf.frame = 3;
    faf.age = 1;
    ClearSoundEffectFlags();
    Frame();
    const std::vector<AttackObject*> boxes = Live(6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(faf.work0, 1) << "alert";
    EXPECT_NE(g_sePlayed[SE_ACT01], 0);
    AttackObject& box = *boxes[0];
    EXPECT_EQ(box.persistsOnHit, 1);
    EXPECT_EQ(box.freeFlying, 0);

    PlayerState& p = Active();
    p.hp = 500;
    PutTarget(faf.x + 8 + 20, kFloorY);
    UpdateAttackObjects();
    EXPECT_EQ(p.hp, 500 - 18);
    EXPECT_EQ(p.hitStop, 8);
    EXPECT_EQ(p.invulnerableTimer, 12);
    EXPECT_FLOAT_EQ(p.vx, 8.0f);
    EXPECT_EQ(box.state, 1) << "the box stays";
}

// ---------------------------------------------------------------- Kdg

// The spin calls its bolts at frame 4 age 32 as the bolt's image: one under
// the Kdg, on difficulty 2 one on the character, on 3-4 one 48 px to each
// side of it. Each starts as a warning at y 264.
TEST_F(Stage45Shots, KdgBoltsByDifficulty) {
    LoadType(ENEMY_TYPE_KDG);
    struct Case {
        int difficulty;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {0, {250}}, {1, {250}}, {2, {250, 500}}, {3, {250, 452, 548}}, {4, {250, 452, 548}}};
    for (const Case& c : cases) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 250.0f, 200.0f, ENEMY_STATE_IDLE, 0);
        e.airborne = 1;
        StartEnemyAction(&e, 0);
        e.frame = 4;
        e.age = 32;
        PutTarget(500.0f, kFloorY);
        ClearSoundEffectFlags();
        Frame();
        const std::vector<AttackObject*> bolts = Live(7);
        ASSERT_EQ(bolts.size(), c.xs.size()) << "d" << c.difficulty;
        for (size_t k = 0; k < bolts.size(); k++) {
            EXPECT_FLOAT_EQ(bolts[k]->x, c.xs[k]) << "d" << c.difficulty << " bolt " << k;
            EXPECT_FLOAT_EQ(bolts[k]->y, 264.0f);
            EXPECT_EQ(bolts[k]->state, 2);
            EXPECT_EQ(bolts[k]->flagA, 1);
            EXPECT_EQ(bolts[k]->height, 1200);
        }
        EXPECT_NE(g_sePlayed[SE_CHRG00], 0);
        EXPECT_EQ(e.image, 6);
    }
}

// A striking bolt reaches a character within 30 px of its x at any height,
// deals the bolt's row and stays.
TEST_F(Stage45Shots, KdgBoltReach) {
    LoadType(ENEMY_TYPE_KDG);
    Place(0, ENEMY_TYPE_KDG, 100.0f, 200.0f, ENEMY_STATE_ACTION, 0);
    struct Case {
        float dx, y;
        bool hit;
    };
    const Case cases[] = {{29, kFloorY, true}, {30, kFloorY, false}, {-29, 100, true}, {-30, 100, false}};
    for (const Case& c : cases) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        AttackObject& b = g_attackObjects[0];
        b.ownerType = ENEMY_TYPE_KDG;
        b.owner = ATTACK_OWNER_ENEMY;
        b.ownerAction = 7;
        b.freeFlying = 1;
        b.persistsOnHit = 1;
        b.state = 1;
        b.age = 5;
        b.x = 400.0f;
        b.y = 640.0f; // fallen through the floor row: the box still spans the screen
        b.width = 32;
        b.height = 1200;
        PlayerState& p = Active();
        ClearPlayerHeader(&p);
        p.index = (uint8_t)g_activePlayer;
        p.hp = 500;
        PutTarget(400.0f + c.dx, c.y);
        ClearSoundEffectFlags();
        UpdateAttackObjects();
        EXPECT_EQ(p.hp, c.hit ? 500 - 90 : 500) << c.dx;
        EXPECT_EQ(g_sePlayed[SE_HIT04] != 0, c.hit);
        EXPECT_EQ(b.state, 1) << "it persists";
    }
}

} // namespace
