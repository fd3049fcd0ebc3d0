// Player hits on Fac, Kde and Kdf with their own tables: Fac's guard and its
// slide back, no hit while it teleports, a dying Fac taking every Kde with
// it; Kde's long get-up; Kdf armoured through its slam and roll, and a
// flung Kdf leaving a trail and carrying a launch hitbox, with a blast and a
// shake where it lands.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/hit_world.h"

namespace {

class Stage3Hits : public HitWorld {
  protected:
    void SetUp() override {
        HitWorld::SetUp();
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        const int types[3] = {ENEMY_TYPE_FAC, ENEMY_TYPE_KDE, ENEMY_TYPE_KDF};
        for (int k = 0; k < 3; k++) {
            RunEnemyInitActions(types[k], k + 1);
            RunEnemyInitFrames(types[k], k + 1);
            g_enemyResourceSlot[types[k]] = k + 1;
        }
    }
    void TearDown() override {
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        HitWorld::TearDown();
    }
    static int Count(int type) {
        int n = 0;
        for (const EnemySlot& e : g_enemySlots)
            if (e.state != ENEMY_STATE_FREE && e.type == type) n++;
        return n;
    }
};

// A frontal hit makes Fac guard: pushed back at 6, braked by 0.8 in the same
// update; from behind it is hit.
TEST_F(Stage3Hits, FacGuardsFromTheFrontAndSlidesBack) {
    EnemySlot& e = Stand(0, 400.0f, ENEMY_TYPE_FAC, 1);
    e.airborne = 1;
    Strike(0, KO_MOVE_STRIKE_1, e, 0);
    ASSERT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.action, 1);
    EXPECT_EQ(e.hp, 1000);
    e.age = 1; // as after the update in which it was hit
    Frame();
    EXPECT_FLOAT_EQ(e.vx, (float)(6.0f * 0.8)) << "backward, away from the blow";
    EXPECT_FLOAT_EQ(e.x, 400.0f + (float)(6.0f * 0.8));

    SetUp();
    EnemySlot& f = Stand(0, 400.0f, ENEMY_TYPE_FAC, 1);
    Strike(0, KO_MOVE_STRIKE_1, f, 1);
    EXPECT_EQ(f.state, ENEMY_STATE_HURT) << "from behind";
    EXPECT_LT(f.hp, 1000);
}

// From the first update of its teleport to the last, no hit lands.
TEST_F(Stage3Hits, ATeleportingFacCannotBeHit) {
    EnemySlot& e = Stand(0, 400.0f, ENEMY_TYPE_FAC, 0);
    e.airborne = 1;
    StartEnemyAction(&e, 2);
    e.age = 1;
    int updates = 0;
    while (updates < 200) {
        Frame();
        updates++;
        if (e.state != ENEMY_STATE_ACTION) break;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        Strike(0, KO_MOVE_STRIKE_1, e, 1);
        ASSERT_EQ(e.state, ENEMY_STATE_ACTION) << "update " << updates;
        ASSERT_EQ(e.hp, 1000) << "update " << updates;
    }
    EXPECT_EQ(updates, 96);
}

// A Fac that dies takes every Kde of the area with it, whoever summoned
// them; the other Fac and other enemies stay.
TEST_F(Stage3Hits, ADyingFacRemovesEveryKde) {
    EnemySlot& fac = Place(0, ENEMY_TYPE_FAC, 300.0f, kFloorY, ENEMY_STATE_DOWN, 0);
    fac.hp = 0;
    fac.age = 532;
    fac.scoreValue = 1000;
    EnemySlot& other = Stand(3, 600.0f, ENEMY_TYPE_FAC, 1);
    other.airborne = 1;
    other.y = 200.0f;
    for (int slot : {1, 2, 4, 9}) {
        EnemySlot& k = Place(slot, ENEMY_TYPE_KDE, 100.0f + 40 * slot, 250.0f, ENEMY_STATE_IDLE, 0);
        k.work0 = slot == 4 ? 3 : 0;
        k.hp = 9999;
        k.airborne = 1;
    }
    g_enemySlots[9].state = ENEMY_STATE_DOWN; // a downed one goes too
    Stand(5, 500.0f);
    const int32_t score = g_score;
    Frame();
    EXPECT_EQ(fac.state, ENEMY_STATE_FREE);
    EXPECT_EQ(Count(ENEMY_TYPE_KDE), 0);
    EXPECT_EQ(Count(ENEMY_TYPE_FAC), 1);
    EXPECT_EQ(Count(ENEMY_TYPE_KDA), 1);
    EXPECT_EQ(g_score, score + 1000);
    EXPECT_EQ(ActiveEffects(EFFECT_DEFEAT_FLASH), 2 * 5)
        << "two flashes a burst: its own and one per familiar";
}

// A downed Kde lies 800 frames before it gets up (Kda 556).
TEST_F(Stage3Hits, KdeGetsUpAt800) {
    for (int type : {ENEMY_TYPE_KDE, ENEMY_TYPE_KDA}) {
        const int getUp = type == ENEMY_TYPE_KDE ? 800 : 556;
        EnemySlot& e = Place(0, type, 300.0f, kFloorY, ENEMY_STATE_DOWN, 0);
        e.hp = 500;
        e.age = getUp - 1;
        Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_DOWN) << type;
        Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << type;
    }
}

// Kdf is armoured through the slam and the roll: a hit takes the armour's
// share of its damage and leaves the action running; at rest it is hit.
TEST_F(Stage3Hits, KdfArmouredWhileSlammingAndRolling) {
    struct Case {
        const char* what;
        int action;
        uint16_t work0;
        bool armoured;
    };
    const Case cases[] = {
        {"crouching for the slam", 0, 0, true},
        {"curling for the roll", 2, 0, true},
        {"at rest after the roll", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_difficulty = DIFFICULTY_NORMAL;
        EnemySlot& e = Stand(0, 400.0f, ENEMY_TYPE_KDF, 1);
        StartEnemyAction(&e, c.action);
        e.work0 = c.work0;
        e.age = 1;
        Frame(); // the handler's update
        const int16_t hp = e.hp;
        const int damage = g_players[0].actions[(int)KO_MOVE_STRIKE_1 + (int)PLAYER_ACTION_FIRST_MOVE].damage;
        Strike(0, KO_MOVE_STRIKE_1, e, 0);
        if (c.armoured) {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.action);
            EXPECT_EQ(hp - e.hp, damage / 3) << "a third on difficulty 1";
        } else {
            EXPECT_NE(e.state, ENEMY_STATE_ACTION);
            EXPECT_GT(hp - e.hp, damage / 3);
        }
    }
}

// Flung, a Kdf trails red sparks on odd ages and at age 1 spawns the launch
// hitbox that rides it; where it lands, a blast and a shake of at least 18.
TEST_F(Stage3Hits, AFlungKdfTrailsCarriesALaunchHitboxAndLandsHard) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDF, 300.0f, 200.0f, ENEMY_STATE_DOWN, 0);
    e.hp = 800;
    e.airborne = 1;
    e.knockback = KNOCKBACK_BLOW_AWAY;
    e.vx = 6.0f;
    e.vy = -4.0f;
    e.age = 1;
    Frame();
    EXPECT_EQ(ActiveEffects(EFFECT_DOWN_SPARK_RED), 1);
    const AttackObject* box = nullptr;
    for (const AttackObject& o : g_attackObjects)
        if (o.state != ATTACK_STATE_FREE && o.ownerType == CHARACTER_LAUNCH) box = &o;
    ASSERT_NE(box, nullptr) << "the launch hitbox";
    EXPECT_EQ(box->owner, ATTACK_OWNER_PLAYER);
    EXPECT_EQ(box->param0, 0) << "it rides slot 0";
    Frame();
    EXPECT_EQ(ActiveEffects(EFFECT_DOWN_SPARK_RED), 1) << "even age: no spark";
    g_shakeTimer = 5;
    int frames = 0;
    while (e.airborne && frames < 200) {
        UpdateAttackObjects();
        Frame();
        frames++;
    }
    ASSERT_EQ(e.airborne, 0);
    UpdateAttackObjects();
    Frame(); // its first update on the ground
    EXPECT_EQ(g_shakeTimer, 18);
    EXPECT_EQ(ActiveEffects(EFFECT_FLOOR_BLAST), 1);
    for (const AttackObject& o : g_attackObjects)
        EXPECT_FALSE(o.state != ATTACK_STATE_FREE && o.ownerType == CHARACTER_LAUNCH) << "gone on landing";
}

// The launch hitbox riding a flung Kdf knocks an enemy it meets up into
// the air (the common hit; the launch's own effects are its hit reaction's).
TEST_F(Stage3Hits, AFlungKdfsLaunchHitboxStrikesAnotherEnemy) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDF, 300.0f, kFloorY - 4.0f, ENEMY_STATE_DOWN, 0);
    e.hp = 800;
    e.airborne = 1;
    e.knockback = KNOCKBACK_BLOW_AWAY;
    e.vx = 6.0f;
    e.vy = -1.0f;
    e.age = 1;
    EnemySlot& k = Stand(1, 330.0f);
    int frames = 0;
    while (k.state == ENEMY_STATE_IDLE && e.airborne && frames < 60) {
        UpdateAttackObjects();
        Frame();
        frames++;
    }
    EXPECT_EQ(k.state, ENEMY_STATE_DOWN);
    EXPECT_EQ(k.airborne, 1);
    EXPECT_LT(k.vy, 0.0f) << "knocked up";
    EXPECT_LT(k.hp, 1000);
    EXPECT_EQ(e.hp, 800) << "the Kdf it rides is not hit by it";
}

// A flung Kdf knocks another Kdf in flight up as it would any enemy, but
// only one between take-off and landing: a third one in its way in the
// same pass is left alone, and so is any later one until it has landed.
TEST_F(Stage3Hits, AFlungKdfKnocksOneFlyingKdf) {
    EnemySlot* kdf[3] = {&Place(0, ENEMY_TYPE_KDF, 300.0f, 200.0f, ENEMY_STATE_DOWN, 0),
                         &Place(1, ENEMY_TYPE_KDF, 310.0f, 200.0f, ENEMY_STATE_DOWN, 1),
                         &Place(2, ENEMY_TYPE_KDF, 290.0f, 200.0f, ENEMY_STATE_DOWN, 0)};
    for (EnemySlot* e : kdf) {
        e->hp = 3000;
        e->airborne = 1;
        e->knockback = KNOCKBACK_BLOW_AWAY;
        e->age = 30; // long in flight: no hitbox of their own
    }
    SpawnLaunchHitbox(kdf[0]->x, kdf[0]->y, 0, 0);
    UpdateAttackObjects();
    EXPECT_LT(kdf[1]->hp, 3000) << "the first flying Kdf in its way is hit";
    EXPECT_EQ(kdf[1]->hitStop, 20);
    EXPECT_LT(kdf[1]->vy, -9.0f) << "and flung up";
    EXPECT_EQ(kdf[2]->hp, 3000) << "the second is passed by";
    EXPECT_EQ(kdf[0]->launchKnocks, 1);

    // A new flight's hitbox of the same carrier: still no second knock.
    kdf[1]->x = 900.0f;
    SpawnLaunchHitbox(kdf[0]->x, kdf[0]->y, 0, 0);
    UpdateAttackObjects();
    EXPECT_EQ(kdf[2]->hp, 3000);

    // On the ground the count is cleared.
    kdf[0]->y = kFloorY;
    kdf[0]->airborne = 0;
    kdf[0]->vx = kdf[0]->vy = 0.0f;
    Frame();
    EXPECT_EQ(kdf[0]->launchKnocks, 0);
}

// Two Kdf flung side by side knock each other up once each and then pass
// each other by, and both come down. Knocking each other up again and
// again, each new flight bringing a new hitbox, a pair pinned under the top
// of the arena would never land and the area would never clear.
TEST_F(Stage3Hits, TwoFlungKdfKnockEachOtherOnceAndLand) {
    EnemySlot* kdf[2] = {&Place(0, ENEMY_TYPE_KDF, 300.0f, kFloorY - 4.0f, ENEMY_STATE_DOWN, 0),
                         &Place(1, ENEMY_TYPE_KDF, 320.0f, kFloorY - 4.0f, ENEMY_STATE_DOWN, 0)};
    for (int k = 0; k < 2; k++) {
        kdf[k]->hp = 3000;
        kdf[k]->airborne = 1;
        kdf[k]->knockback = KNOCKBACK_BLOW_AWAY;
        kdf[k]->vx = k == 0 ? 1.0f : -1.0f;
        kdf[k]->vy = -6.0f;
        kdf[k]->age = 1;
    }
    int hits[2] = {0, 0};
    int frames = 0;
    while ((kdf[0]->airborne || kdf[1]->airborne) && frames < 400) {
        const int16_t hp[2] = {kdf[0]->hp, kdf[1]->hp};
        UpdateAttackObjects();
        Frame();
        frames++;
        for (int k = 0; k < 2; k++)
            if (kdf[k]->hp < hp[k]) hits[k]++;
    }
    UpdateAttackObjects(); // the boxes see their carriers down
    int boxes = 0;
    for (const AttackObject& o : g_attackObjects)
        if (o.state != ATTACK_STATE_FREE && o.ownerType == CHARACTER_LAUNCH) boxes++;
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(kdf[k]->airborne, 0) << "Kdf " << k << " landed";
        EXPECT_EQ(hits[k], 1) << "Kdf " << k << " was knocked once";
    }
    EXPECT_EQ(boxes, 0);
}

} // namespace
