// The shots of Fac, Kde and Kdf through the enemy update and the attack
// pass: Fac's straight shot and its puff, Kde's lunge box and its orb (set
// aside, 12 px ahead, gone when its Kde is hurt), Kdf's slam and roll boxes
// with their ends and hit effects, and the roll box a resting Kdf fires
// again, which ends before it can hit.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/effect_log.h"
#include "support/stage3_enemy_world.h"

namespace {

class Stage3Shots : public Stage3EnemyWorld {
  protected:
    void SetUp() override {
        Stage3EnemyWorld::SetUp();
        g_seVolume = 10;
        ClearSoundEffectFlags();
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_tagFlashTimer = 0;
        g_difficulty = DIFFICULTY_NORMAL;
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            p.index = (uint8_t)k;
            p.character = k == 0 ? CHARACTER_KO : CHARACTER_VE;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
        }
        PutTarget(2000.0f, 0.0f);
        g_players[1].x = 3000.0f;
    }
    void TearDown() override {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        Stage3EnemyWorld::TearDown();
    }
    static void GameFrame() {
        UpdateAttackObjects();
        Frame();
    }
    static int LiveShots() {
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0) n++;
        return n;
    }
    static AttackObject* FirstShot() {
        for (AttackObject& o : g_attackObjects)
            if (o.state != 0) return &o;
        return nullptr;
    }
    static PlayerState& Active() { return g_players[g_activePlayer]; }
};

// Fac fires as the fire action's frame 2 begins: a small shot 12 px ahead
// and 24 px up, straight at 6 px per frame, that ends with a puff after age
// 24 or when the Fac is hurt.
TEST_F(Stage3Shots, FacShotFliesStraightAndPuffs) {
    for (uint8_t facing : {0, 1}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        ClearEffects();
        EnemySlot& e = Place(0, ENEMY_TYPE_FAC, 400.0f, 300.0f, ENEMY_STATE_IDLE, facing);
        e.airborne = 1;
        StartEnemyAction(&e, 0);
        e.age = 1;
        GameFrame();
        EXPECT_EQ(LiveShots(), 0);
        GameFrame();
        AttackObject* shot = FirstShot();
        ASSERT_NE(shot, nullptr) << "frame 2 has begun";
        EXPECT_EQ(shot->freeFlying, 1);
        EXPECT_FLOAT_EQ(shot->x, facing ? 388.0f : 412.0f);
        EXPECT_FLOAT_EQ(shot->y, 276.0f);
        EXPECT_FLOAT_EQ(shot->vx, facing ? -6.0f : 6.0f);
        EXPECT_NEAR(shot->vy, 0.0f, 1e-5);
        const float x0 = shot->x;
        int frames = 0;
        while (shot->state != 0 && frames < 100) {
            GameFrame();
            frames++;
        }
        EXPECT_EQ(frames, 26) << "moved at ages 0-25, ended at 25";
        EXPECT_NEAR(shot->x, x0 + (facing ? -6.0f : 6.0f) * 26, 1e-3);
        EXPECT_NE(FindEffect(EFFECT_ENEMY_DUST), nullptr) << "the puff";
    }
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    EnemySlot& e = Place(0, ENEMY_TYPE_FAC, 400.0f, 300.0f, ENEMY_STATE_ACTION, 0);
    e.action = 0;
    e.image = 6;
    e.frame = 2;
    SpawnEnemyShot(&e, 0);
    e.state = ENEMY_STATE_HURT;
    UpdateAttackObjects();
    EXPECT_EQ(LiveShots(), 0) << "its caster is hurt";
}

// The Fac's shot hits the active character for row 6's values.
TEST_F(Stage3Shots, FacShotHits) {
    EnemySlot& e = Place(0, ENEMY_TYPE_FAC, 400.0f, 300.0f, ENEMY_STATE_ACTION, 0);
    e.action = 0;
    e.image = 6;
    e.frame = 2;
    SpawnEnemyShot(&e, 0);
    PutTarget(418.0f, 292.0f);
    UpdateAttackObjects();
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(Active().hp, 500 - 9);
    EXPECT_EQ(Active().state, PLAYER_STATE_HURT);
    EXPECT_EQ(g_sePlayed[SE_DMG], 1);
    EXPECT_NE(FindEffect(EFFECT_HIT), nullptr);
}

// The orb leaves at frame 6 tick 1 of action 1: free-flying at 4 px per
// frame, its spawn frame kept in param1, 12 px ahead; hurting its Kde ends it.
TEST_F(Stage3Shots, KdeOrbSetAsideAheadAndEndsWithItsKde) {
    for (uint8_t facing : {0, 1}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        ClearSoundEffectFlags();
        EnemySlot& e = Place(1, ENEMY_TYPE_KDE, 400.0f, 300.0f, ENEMY_STATE_IDLE, facing);
        e.airborne = 1;
        StartEnemyAction(&e, 1);
        e.age = 1;
        int updates = 0;
        while (LiveShots() == 0 && updates < 60) {
            GameFrame();
            updates++;
        }
        EXPECT_EQ(updates, 6 + 3 * 5 + 1);
        AttackObject* orb = FirstShot();
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->ownerAction, 7);
        EXPECT_EQ(orb->ownerFrame, 0);
        EXPECT_EQ(orb->param1, 6);
        EXPECT_EQ(orb->freeFlying, 1);
        EXPECT_FLOAT_EQ(orb->speed, 4.0f);
        EXPECT_EQ(orb->angle, facing ? 128 : 0);
        EXPECT_FLOAT_EQ(orb->x, e.x + (facing ? -12.0f : 12.0f));
        EXPECT_EQ(orb->width, 22);
        EXPECT_EQ(g_sePlayed[SE_SHOT01], 1);
        GameFrame();
        EXPECT_EQ(orb->state, 1);
        e.state = ENEMY_STATE_HURT;
        UpdateAttackObjects();
        EXPECT_EQ(orb->state, 0) << "its Kde was hurt";
    }
}

// The lunge box rides the Kde (36 × 36, its own frame kept), lives 16 ticks
// and ends when the Kde leaves its action; it hits for 55.
TEST_F(Stage3Shots, KdeLungeBox) {
    EnemySlot& e = Place(1, ENEMY_TYPE_KDE, 400.0f, 300.0f, ENEMY_STATE_ACTION, 0);
    e.action = 0;
    e.image = 6;
    e.frame = 6;
    e.airborne = 1;
    SpawnEnemyShot(&e, 0);
    AttackObject* box = FirstShot();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->freeFlying, 0);
    EXPECT_EQ(box->ownerFrame, 6);
    EXPECT_EQ(box->flagA, 1);
    EXPECT_EQ(box->width, 36);
    e.x = 420.0f;
    UpdateAttackObjects();
    EXPECT_FLOAT_EQ(box->x, 420.0f) << "carried along";
    for (int k = 0; k < 15; k++)
        UpdateAttackObjects();
    EXPECT_EQ(box->state, 1);
    UpdateAttackObjects();
    EXPECT_EQ(box->state, 0) << "its life of 16 is over";

    SpawnEnemyShot(&e, 0);
    PutTarget(420.0f, 316.0f);
    UpdateAttackObjects();
    EXPECT_EQ(Active().hp, 500 - 55);
    EXPECT_EQ(e.hitStop, 16) << "an attached box freezes its owner too";
}

// Kdf: the slam box ends at the landing, the roll box once the roll rests;
// the roll's hit throws the character up with a ring, a fan and SE_HIT01.
TEST_F(Stage3Shots, KdfBoxesEndWithTheirActions) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDF, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 0);
    e.age = 1;
    int updates = 0;
    while (LiveShots() == 0 && updates < 100) {
        GameFrame();
        updates++;
    }
    EXPECT_EQ(updates, 3 + 48 + 1) << "the box leaves with the jump";
    AttackObject* slam = FirstShot();
    ASSERT_NE(slam, nullptr);
    EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
    while (e.action == 0 && updates < 200) {
        ASSERT_EQ(slam->state, 1);
        GameFrame();
        updates++;
    }
    GameFrame();
    EXPECT_EQ(slam->state, 0) << "ended with the slam";

    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    EnemySlot& r = Place(0, ENEMY_TYPE_KDF, 300.0f, kFloorY, ENEMY_STATE_ACTION, 0);
    r.action = 2;
    r.image = 8;
    r.frame = 4;
    SpawnEnemyShot(&r, 0);
    AttackObject* roll = FirstShot();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->width, 34);
    UpdateAttackObjects();
    EXPECT_EQ(roll->state, 1);
    r.work0 = 1;
    UpdateAttackObjects();
    EXPECT_EQ(roll->state, 0) << "the roll came to rest";

    SpawnEnemyShot(&r, 0);
    r.work0 = 0;
    ClearSoundEffectFlags();
    PutTarget(308.0f, kFloorY + 22.0f);
    UpdateAttackObjects();
    EXPECT_EQ(Active().hp, 500 - 100);
    EXPECT_EQ(Active().state, PLAYER_STATE_DOWN);
    EXPECT_FLOAT_EQ(Active().vy, -11.5f);
    EXPECT_EQ(g_sePlayed[SE_HIT01], 1);
    EXPECT_EQ(g_sePlayed[SE_DMG], 0);
    EXPECT_NE(FindEffect(EFFECT_RING_CENTRE), nullptr);
    EXPECT_NE(FindEffect(EFFECT_FAN_PARTICLE), nullptr);
}

// Kept: at rest the roll's frame 4 runs on with its age restarted, so its
// spawn mark fires once more at rest age 1 (with its sound); that box ends
// in the next attack pass before its hit test.
TEST_F(Stage3Shots, ARestingRollFiresAHarmlessBox) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDF, 300.0f, kFloorY, ENEMY_STATE_ACTION, 0);
    e.action = 2;
    e.image = 8;
    e.frame = 4;
    e.age = 20;
    e.vx = 0.21f;
    PutTarget(2000.0f, 0.0f);
    GameFrame(); // 0.21 × 0.95 < 0.2: at rest
    ASSERT_EQ(e.work0, 1);
    ASSERT_EQ(e.age, 1);
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    ClearSoundEffectFlags();
    GameFrame();
    AttackObject* box = FirstShot();
    ASSERT_NE(box, nullptr) << "the mark fired again";
    EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
    PutTarget(308.0f, kFloorY + 22.0f); // standing in the box
    UpdateAttackObjects();
    EXPECT_EQ(box->state, 0);
    EXPECT_EQ(Active().hp, 500) << "ended before its hit test";
}

} // namespace
