// Ve's grabs played out in the enemy arena through the real frame order
// (characters, attack objects, enemies): each chain catches, carries and lets
// go, and a holder that lets go frees its enemy later. Also the launch
// hitbox a flung Kdf carries: its reach, whom it hits, its end, its fling.
#include <cstring>
#include <vector>

#include "platform/platform_host.h"
#include "player/characters.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/hit_world.h"

namespace {

constexpr int ActionOf(int move) {
    return move + (int)PLAYER_ACTION_FIRST_MOVE;
}

class GrabChains : public HitWorld {
  protected:
    void SetUp() override {
        SetUpPair(CHARACTER_VE, CHARACTER_DU);
        g_activePlayer = 0;
        g_partnerPlayer = 1;
        PlayerState& ve = g_players[0];
        ve.x = 300;
        ve.y = kFloorY;
        ve.state = PLAYER_STATE_STAND;
        ve.facing = 0;
        g_players[1].x = 60;
        g_players[1].y = kFloorY;
        g_stockGauge = 300;
        g_difficulty = DIFFICULTY_NORMAL;
        Hold(0);
    }
    // Pad counters [0] as the pad reader keeps them.
    static void Hold(uint32_t attack) {
        g_holdAttack[0] = attack ? g_holdAttack[0] + 1 : 0;
        g_holdUp[0] = g_holdDown[0] = g_holdLeft[0] = g_holdRight[0] = 0;
        g_holdJump[0] = g_holdTag[0] = g_holdSpecial[0] = 0;
    }
    // One frame in the game's order.
    static void Play(bool attack = false) {
        Hold(attack);
        // The game mode's count of the zoom pulse.
        if (g_zoomPulseTimer > 0) g_zoomPulseTimer--;
        if (g_zoomPulseTimer < 0) g_zoomPulseTimer++;
        UpdatePlayer(&g_players[g_activePlayer]);
        UpdatePlayer(&g_players[g_partnerPlayer]);
        UpdateAttackObjects();
        UpdateEnemies();
        g_modeFrame++;
    }
    // Which objects are live, to count those a frame spawned.
    struct LiveObjects {
        bool live[ATTACK_OBJECT_COUNT];
    };
    static LiveObjects NoteLive() {
        LiveObjects set{};
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++)
            set.live[i] = g_attackObjects[i].state != ATTACK_STATE_FREE;
        return set;
    }
    static int NewOf(const LiveObjects& before, int move) {
        int n = 0;
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
            const AttackObject& o = g_attackObjects[i];
            if (!before.live[i] && o.state != ATTACK_STATE_FREE && o.ownerType == CHARACTER_VE &&
                o.ownerAction == ActionOf(move))
                n++;
        }
        return n;
    }
    static EnemySlot& Victim(float x) {
        EnemySlot& e = Stand(2, x);
        e.hp = 5000;
        e.maxHp = 5000;
        return e;
    }
};

} // namespace

// The arc catches the enemy and hides it on its hold; the launch that
// follows lets it go, visible again, flying.
TEST_F(GrabChains, GrabArcCatchesAndLaunches) {
    EnemySlot& e = Victim(390);
    PlayerState& ve = g_players[0];
    StartPlayerMove(&ve, VE_MOVE_GRAB_ARC);
    int caught = -1, released = -1;
    bool rodeTheHold = false;
    for (int f = 0; f < 120 && released < 0; f++) {
        Play();
        if (caught < 0 && e.holdState == 1) {
            caught = f;
            EXPECT_EQ(e.hidden, 1);
            EXPECT_EQ(ve.move, VE_MOVE_GRAB_LAUNCH);
            EXPECT_EQ(ve.holdingEnemy, 1);
        }
        if (caught >= 0 && e.holdState == 1) {
            const AttackObject& hold = g_attackObjects[ve.moveWork];
            if (hold.state == 2 && e.x == hold.x && e.y == hold.y) rodeTheHold = true;
        }
        if (caught >= 0 && e.holdState == 0) released = f;
    }
    ASSERT_GE(caught, 0);
    ASSERT_GT(released, caught);
    EXPECT_TRUE(rodeTheHold);
    EXPECT_EQ(e.hidden, 0);
    EXPECT_EQ(ve.holdingEnemy, 0);
    EXPECT_EQ(e.state, ENEMY_STATE_DOWN);
    EXPECT_EQ(e.knockback, KNOCKBACK_LAUNCH);
    EXPECT_EQ(e.noMapCollision, 42 - 1);
    EXPECT_LT(e.hp, 5000);
}

// The snare catches the chain target, carries it, throws it and finishes
// with move 14's hit; with attack held at age 24 it pulls the enemy in,
// lets it go at age 46 and cuts move 14 short with no finishing hit.
TEST_F(GrabChains, SnareThrowsOrPulls) {
    for (bool pull : {false, true}) {
        SCOPED_TRACE(pull ? "pulled" : "thrown");
        SetUp();
        // A target reeling from the chain: a standing one would close it.
        EnemySlot& e = Victim(420);
        e.state = ENEMY_STATE_HURT;
        e.stunTime = 300;
        g_chainTarget = 2;
        g_chainCount = 3;
        PlayerState& ve = g_players[0];
        StartPlayerMove(&ve, VE_MOVE_SNARE);
        int caught = -1, released = -1, finishers = 0, moveEnd = -1;
        for (int f = 0; f < 200 && (released < 0 || moveEnd < 0); f++) {
            const LiveObjects before = NoteLive();
            Play(pull && caught >= 0);
            finishers += NewOf(before, VE_MOVE_SNARE_FINISH);
            if (caught < 0 && e.holdState == 2) {
                caught = f;
                EXPECT_EQ(ve.move, VE_MOVE_SNARE_FINISH);
                EXPECT_EQ(ve.holdingEnemy, 2);
                EXPECT_EQ(e.hidden, 0);
            }
            if (caught >= 0 && released < 0 && e.holdState == 0) released = f;
            if (caught >= 0 && moveEnd < 0 && ve.state != PLAYER_STATE_ATTACK &&
                ve.state != PLAYER_STATE_AIR_ATTACK)
                moveEnd = f;
        }
        ASSERT_GE(caught, 0);
        ASSERT_GT(released, caught);
        if (pull) {
            // Caught in the snare's first frame, carried from its third, let
            // go once the carry is 46 frames old.
            EXPECT_EQ(released - caught, 47);
            EXPECT_EQ(finishers, 0);
            EXPECT_LT(moveEnd - caught, 70) << "move 14 cut short";
            EXPECT_LT(e.vy, 0.0f);
            Play(); // standing again, she holds nothing
        } else {
            EXPECT_EQ(finishers, 1);
            EXPECT_EQ(e.state, ENEMY_STATE_DOWN);
        }
        EXPECT_EQ(ve.holdingEnemy, 0);
        EXPECT_EQ(g_chainFeats[0][0], 1);
    }
}

// The clutch holds the enemy while her pummel strikes it, then after 128
// frames the slam throws it forward.
TEST_F(GrabChains, ClutchPummelsAndSlams) {
    EnemySlot& e = Victim(335);
    PlayerState& ve = g_players[0];
    StartPlayerMove(&ve, VE_MOVE_CLUTCH);
    int caught = -1, released = -1, strikes = 0, slam = -1;
    for (int f = 0; f < 260 && released < 0; f++) {
        const int hpBefore = e.hp;
        Play();
        if (ve.move == VE_MOVE_CLUTCH_PUMMEL && e.holdState == 3 && e.hp < hpBefore) strikes++;
        if (caught < 0 && e.holdState == 3) caught = f;
        if (slam < 0 && ve.move == VE_MOVE_CLUTCH_SLAM) slam = f;
        if (caught >= 0 && e.holdState == 0) released = f;
    }
    ASSERT_GE(caught, 0);
    ASSERT_GT(slam, caught);
    ASSERT_GT(released, slam);
    EXPECT_GE(strikes, 5); // one every 20 frames at least
    EXPECT_EQ(ve.holdingEnemy, 0);
    EXPECT_EQ(e.vx > 0.0f, true);
    EXPECT_EQ(g_chainFeats[0][1], 1);
}

// The screen special's seeker catches an enemy, lifts it, holds it under the
// barrage and drops it; on the floor the finale launches it with slow motion.
TEST_F(GrabChains, ScreenSpecialCarriesAndReleases) {
    EnemySlot& e = Victim(420);
    e.hp = 30000;
    PlayerState& ve = g_players[0];
    g_specialGauge = 3000;
    StartPlayerMove(&ve, MOVE_REQUEST_SCREEN_SPECIAL);
    ASSERT_EQ(ve.move, VE_MOVE_SCREEN_SPECIAL);
    int caught = -1, released = -1, finale = -1, barrage = 0, slowAtRelease = 0;
    float highest = 1000;
    for (int f = 0; f < 600 && released < 0; f++) {
        const LiveObjects before = NoteLive();
        Play();
        barrage += NewOf(before, VE_MOVE_SPECIAL_BARRAGE);
        if (caught < 0 && e.holdState == 4) caught = f;
        if (e.holdState == 4 && e.y < highest) highest = e.y;
        if (finale < 0 && ve.move == VE_MOVE_SPECIAL_FINALE) finale = f;
        if (caught >= 0 && e.holdState == 0) {
            released = f;
            slowAtRelease = g_slowMotionFrames;
        }
    }
    ASSERT_GE(caught, 0);
    EXPECT_EQ(ve.move, VE_MOVE_SPECIAL_FINALE);
    ASSERT_GT(finale, caught);
    ASSERT_GE(released, finale);
    EXPECT_GT(barrage, 5);
    EXPECT_LT(highest, kFloorY - 100) << "lifted";
    EXPECT_EQ(slowAtRelease, 16);
    // The zoom comes back down over the finale.
    for (int f = 0; f < 30; f++)
        Play();
    EXPECT_EQ(g_zoom, 1.0);
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
}

// A holder that let go (here hurt) no longer holds; its enemy is freed 180
// frames after it was caught.
TEST_F(GrabChains, HolderThatLetsGoFreesItsEnemyLater) {
    EnemySlot& e = Victim(390);
    PlayerState& ve = g_players[0];
    StartPlayerMove(&ve, VE_MOVE_GRAB_ARC);
    int f = 0;
    while (e.holdState == 0 && f < 40) {
        Play();
        f++;
    }
    ASSERT_EQ(e.holdState, 1);
    // She is knocked out of her move: she holds nothing any more.
    ve.state = PLAYER_STATE_HURT;
    ve.hurtTime = 400;
    ve.hp = 400;
    int held = 0;
    while (e.holdState != 0 && held < 400) {
        Play();
        held++;
    }
    EXPECT_EQ(ve.holdingEnemy, 0);
    EXPECT_EQ(e.holdState, 0);
    EXPECT_EQ(e.hidden, 0);
    EXPECT_GT(held, 150);
    EXPECT_LT(held, 200);
}

// The launch hitbox rides its flying carrier and reaches 39 px; it never
// hits the carrier and hits every other enemy once.
TEST_F(GrabChains, LaunchHitboxReachAndTargets) {
    EnemySlot& carrier = Stand(1, 400, ENEMY_TYPE_KDF);
    carrier.state = ENEMY_STATE_DOWN;
    carrier.airborne = 1;
    carrier.age = 5;
    carrier.y = 300;
    Stand(3, 438).y = 300; // 38 px: in reach
    Stand(4, 400).y = 339; // 39 px: out of reach
    SpawnLaunchHitbox(400, 300, 0, 1);
    AttackObject& o = g_attackObjects[0];
    ASSERT_EQ(o.ownerType, CHARACTER_LAUNCH);
    EXPECT_EQ(o.round, 1);
    EXPECT_EQ(o.width, 48);
    for (int i = 0; i < 5; i++)
        UpdatePlayerHitbox(&o);
    EXPECT_EQ(o.hitEnemy[1], 1);
    EXPECT_EQ(o.hitEnemy[3], 1);
    EXPECT_EQ(o.hitEnemy[4], 0);
    EXPECT_EQ(g_enemySlots[1].hp, 1000) << "never the carrier";
    EXPECT_EQ(g_enemySlots[3].hp, 500) << "hit once";
    EXPECT_EQ(g_enemySlots[4].hp, 1000);
}

// It ends the frame its carrier lands, has fallen heavily, or is past 192.
TEST_F(GrabChains, LaunchHitboxEnds) {
    struct Case {
        const char* name;
        bool airborne, heavy;
        int age; // of the object
        bool ends;
    };
    const Case cases[] = {
        {"flying", true, false, 10, false},   {"landed", false, false, 10, true},
        {"heavy", true, true, 10, true},      {"at 192", true, false, 192, false},
        {"past 192", true, false, 193, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& carrier = Stand(1, 400, ENEMY_TYPE_KDF);
        carrier.state = ENEMY_STATE_DOWN;
        carrier.airborne = c.airborne;
        carrier.heavyFall = c.heavy;
        carrier.age = 5;
        SpawnLaunchHitbox(400, 300, 0, 1);
        AttackObject& o = g_attackObjects[0];
        o.age = c.age;
        carrier.x = 420;
        LaunchMoveHitbox(&o);
        EXPECT_EQ(o.state == ATTACK_STATE_FREE, c.ends);
        EXPECT_EQ(o.x, 420.0f);
    }
}

// A struck enemy open to hits is flung along with the carrier, which takes
// its hit-stop; the drift is drawn before the rise. An armoured one takes
// the armour damage and is not flung.
TEST_F(GrabChains, LaunchHitboxFlings) {
    for (int16_t window : {0, -1}) {
        SCOPED_TRACE(window);
        SetUp();
        EnemySlot& carrier = Stand(1, 400, ENEMY_TYPE_KDF);
        carrier.state = ENEMY_STATE_DOWN;
        carrier.airborne = 1;
        carrier.age = 5;
        carrier.vx = 10;
        carrier.vy = -5;
        EnemySlot& e = Stand(3, 410);
        e.hitWindow = window;
        e.y = carrier.y;
        SpawnLaunchHitbox(400, carrier.y, 0, 1);
        AttackObject& o = g_attackObjects[0];
        // The draws of the common hit code and the hit's effects come first.
        const uint32_t seed = 77;
        const EnemySlot eBefore = e;
        const EnemySlot carrierBefore = carrier;
        const int draws = CountDraws([&] { UpdatePlayerHitbox(&o); }, seed);
        ASSERT_GE(draws, 2);
        e = eBefore;
        carrier = carrierBefore;
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_items, 0, sizeof g_items);
        o.hitEnemy[3] = 0;
        o.age = 0;
        SeedRandom(seed);
        for (int k = 0; k < draws - 2; k++)
            GetRandomUpTo(1);
        const int drift = GetRandomUpTo(20);
        const int rise = GetRandomUpTo(20);
        SeedRandom(seed);
        ClearSoundEffectFlags();
        UpdatePlayerHitbox(&o);
        EXPECT_EQ(g_sePlayed[SE_HIT01], 1);
        if (window != 0) {
            EXPECT_EQ(e.vx, eBefore.vx);
            EXPECT_LT(e.hp, 1000);
            EXPECT_EQ(carrier.hitStop, 0);
            continue;
        }
        EXPECT_EQ(carrier.hitStop, e.hitStop);
        EXPECT_EQ(e.hitStop, 20);
        EXPECT_EQ(e.vx, (float)(10.0f * 0.4 - 2 + 0.2 * drift));
        EXPECT_EQ(e.vy, (float)(-5.0f * 0.2 + 0.1 * rise - 12));
    }
}

// Drawn red and additive, turning 8 steps a frame.
TEST_F(GrabChains, LaunchHitboxDraws) {
    EnemySlot& carrier = Stand(1, 400, ENEMY_TYPE_KDF);
    carrier.airborne = 1;
    SpawnLaunchHitbox(400, 300, 0, 1);
    AttackObject& o = g_attackObjects[0];
    o.age = 40;
    EnableDrawLog(true);
    ClearDrawLog();
    DrawPlayerHitbox(&o);
    const auto& log = GetDrawLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].tintR, 255);
    EXPECT_EQ(log[0].tintG, 64);
    EXPECT_EQ(log[0].tintB, 64);
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[0].blendParam, 160);
    EXPECT_EQ(log[0].sampling, SAMPLING_BILINEAR);
    EXPECT_DOUBLE_EQ(log[0].a, 0.65);
    EXPECT_NEAR(log[0].b, (256 - (40 * 8) % 256) * 2 * 3.14159265358979 / 256, 1e-9);
    EnableDrawLog(false);
}
