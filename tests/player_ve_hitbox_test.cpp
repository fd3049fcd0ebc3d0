// Ve's attack objects: placement and aim, the volley's ring, the mine's
// cruise, wait and blast with its fling, the snare's throw, pull and finish,
// the seeker's freeze, the grabs and releases, first-hit CP, and drawing.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/platform_host.h"
#include "stage/items.h"
#include "support/effect_log.h"
#include "support/move_world.h"

namespace {

class VeHitboxes : public MoveWorld {
  protected:
    void SetUp() override {
        SetUpPair(CHARACTER_VE, CHARACTER_DU);
        g_enemySlotCount = 8;
        SetPad(0);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_chainFeats, 0, sizeof g_chainFeats);
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
        if (!volumeSaved_) savedSeVolume_ = g_seVolume;
        volumeSaved_ = true;
        g_seVolume = 10; // sounds are noted only at a volume
    }
    void TearDown() override { g_seVolume = savedSeVolume_; }

    // Spawns the object of `move` as frame `frame` of its action would, and
    // returns it (the pool is empty, so it is the first free record).
    AttackObject* Spawn(int move, int frame, int param) {
        int index = 0;
        while (index < ATTACK_OBJECT_COUNT && g_attackObjects[index].state != ATTACK_STATE_FREE)
            index++;
        P(0).action = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
        P(0).frame = (uint8_t)frame;
        SpawnPlayerHitbox(&P(0), param);
        return &g_attackObjects[index];
    }
    // A bare live object of a move, for the motion and reaction steps.
    static AttackObject& Object(int index, int move, uint8_t state) {
        AttackObject& o = g_attackObjects[index];
        o = AttackObject{};
        o.state = state;
        o.owner = ATTACK_OWNER_PLAYER;
        o.ownerType = CHARACTER_VE;
        o.ownerAction = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
        o.freeFlying = 1;
        o.selfIndex = (uint16_t)index;
        return o;
    }
    static EnemySlot& Enemy(int slot, float x, float y) {
        EnemySlot& e = g_enemySlots[slot];
        e = EnemySlot{};
        e.type = ENEMY_TYPE_KDA;
        e.state = ENEMY_STATE_HURT;
        e.x = x;
        e.y = y;
        e.slotIndex = (uint16_t)slot;
        return e;
    }
    static void ClearSounds() { std::memset(g_sePlayed, 0, sizeof g_sePlayed); }

  private:
    bool volumeSaved_ = false;
    int32_t savedSeVolume_ = 0;
};

constexpr int ActionOf(int move) {
    return move + (int)PLAYER_ACTION_FIRST_MOVE;
}

uint8_t Mirrored(int a, int facing) {
    return (uint8_t)((facing ? 128 - a : a) & 255);
}

} // namespace

// The volley's five shots stand on a ring around the aim point and fly
// across it; only the first shot takes a new aim.
TEST_F(VeHitboxes, StarVolleyRingAndFlight) {
    const int ring[5] = {12, 114, 216, 62, 164};
    const int flight[5] = {127, 229, 75, 177, 23};
    for (int facing = 0; facing < 2; facing++) {
        SCOPED_TRACE(facing ? "facing left" : "facing right");
        SetUp();
        Enemy(3, 400, 300);
        g_chainTarget = 3;
        P(0).facing = (uint8_t)facing;
        const float dir = facing ? -1.0f : 1.0f;
        for (int k = 0; k < 5; k++) {
            SCOPED_TRACE(k);
            // The target moves after the first shot: the rest keep its aim.
            if (k == 1) g_enemySlots[3].x = 100;
            AttackObject* o = Spawn(VE_MOVE_STAR_VOLLEY, 2, k);
            const int a = Mirrored(flight[k], facing);
            EXPECT_EQ(o->angle, a);
            float x = 400 + dir * 64 * g_cosTable[ring[k]] / 256;
            float y = 300 + 64 * g_negSinTable[ring[k]] / 256;
            x -= 24.0f * g_cosTable[a] / 256;
            y -= 24.0f * g_negSinTable[a] / 256;
            EXPECT_EQ(o->x, x);
            EXPECT_EQ(o->y, y);
            EXPECT_EQ(o->vx, 18.0f * g_cosTable[a] / 256);
            EXPECT_EQ(o->facing, o->vx > 0 ? 0 : 1);
        }
    }
}

// Shots and their aim: the held direction turns the shot (up wins), the
// cross and rush shots start from an aim point ahead of her without a target.
TEST_F(VeHitboxes, ShotPlacementAndAim) {
    struct Case {
        const char* name;
        int move, frame, param;
        uint32_t held;
        uint8_t facing;
        float x, y; // relative to Ve (128, 400)
        int angle;
    };
    const Case cases[] = {
        {"shot", VE_MOVE_SHOT, 2, 0, 0, 0, 16, -8, 0},
        {"shot up", VE_MOVE_SHOT, 2, 0, PAD_UP, 0, 16, -8, 20},
        {"shot down", VE_MOVE_SHOT, 2, 0, PAD_DOWN, 0, 16, -8, 236},
        {"shot up and down", VE_MOVE_SHOT, 2, 0, PAD_UP | PAD_DOWN, 0, 16, -8, 20},
        {"shot up facing left", VE_MOVE_SHOT, 2, 0, PAD_UP, 1, -16, -8, 108},
        {"cross shot", VE_MOVE_CROSS_SHOT, 0, 0, 0, 0, 64 - 44, -28, 244},
        {"cross shot's second", VE_MOVE_CROSS_SHOT, 0, 1, 0, 0, 64 - 42, 11, 14},
        {"cross shot's second facing left", VE_MOVE_CROSS_SHOT, 0, 1, 0, 1, -64 + 42, 11, 114},
        {"rush shot", VE_MOVE_RUSH_SHOT, 2, 0, 0, 0, 0, 0, 0},
        {"air rush shot facing left", VE_MOVE_AIR_RUSH_SHOT, 2, 0, 0, 1, 0, 0, 128},
        {"grab arc", VE_MOVE_GRAB_ARC, 2, 0, 0, 1, 0, -96, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetPad(c.held);
        P(0).facing = c.facing;
        AttackObject* o = Spawn(c.move, c.frame, c.param);
        EXPECT_EQ(o->x, 128 + c.x);
        EXPECT_EQ(o->y, 400 + c.y);
        EXPECT_EQ(o->angle, c.angle);
        EXPECT_EQ(o->vx, o->speed * g_cosTable[o->angle] / 256);
    }
    // The air shot stops her fall.
    SetUp();
    P(0).vy = 3.0f;
    Spawn(VE_MOVE_AIR_SHOT, 2, 0);
    EXPECT_EQ(P(0).vy, 0.0f);
}

// Shots hit in their first 7 passes (ages 0-6), then fade (no more hits,
// slowing to a stop) and end in the pass at age 37; the launch sound goes by
// move.
TEST_F(VeHitboxes, ShotsFadeAndEnd) {
    AttackObject* o = Spawn(VE_MOVE_SHOT, 2, 0);
    int active = 0, passes = 0;
    float lastVx = o->vx;
    while (o->state != ATTACK_STATE_FREE && passes < 100) {
        UpdateAttackObjects();
        passes++;
        if (o->state == ATTACK_STATE_ACTIVE) active++;
        if (o->state == ATTACK_STATE_SPENT) {
            EXPECT_EQ(o->vx, std::fabs((float)(lastVx * 0.4)) < 0.5f ? 0.0f : (float)(lastVx * 0.4));
            lastVx = o->vx;
        }
    }
    EXPECT_EQ(active, 7);
    EXPECT_EQ(passes, 38);
    struct Case {
        int move, frame;
        int sound;
    };
    const Case sounds[] = {{VE_MOVE_SHOT, 2, SE_ACT02},   {VE_MOVE_RUSH_SHOT, 2, SE_ACT01},
                           {VE_MOVE_CLUTCH, 1, SE_ACT00}, {VE_MOVE_SPECIAL_FINALE, 0, SE_SPEL05},
                           {VE_MOVE_TEAM, 0, SE_ACT02},   {VE_MOVE_BOMB, 3, SE_ACT01}};
    for (const Case& c : sounds) {
        SetUp();
        ClearSounds();
        Spawn(c.move, c.frame, 0);
        EXPECT_EQ(g_sePlayed[c.sound], 1) << c.move;
    }
    SetUp();
    ClearSounds();
    Spawn(VE_MOVE_RESCUE, 0, 0);
    for (int id = 0; id < SE_COUNT; id++)
        EXPECT_EQ(g_sePlayed[id], 0) << id;
}

// A mine cruises for 25 frames, then lies in wait: an enemy within 60 px or
// its 601st frame of waiting sets it off.
TEST_F(VeHitboxes, MineWaitsAndBlows) {
    struct Case {
        const char* name;
        float enemyDistance; // 0: none
        int waited;
    };
    const Case cases[] = {{"alone", 0, 601}, {"enemy at 59 px", 59, 1}, {"enemy at 60 px", 60, 601}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AttackObject* o = Spawn(VE_MOVE_MINE, 2, 0);
        ASSERT_EQ(o->state, 2);
        int cruise = 0;
        while (o->state == 2 && cruise < 100) {
            UpdateAttackObjects();
            cruise++;
        }
        EXPECT_EQ(cruise, 26); // ages 0-25
        ASSERT_EQ(o->state, 3);
        EXPECT_EQ(o->vx, 0.0f);
        if (c.enemyDistance > 0) Enemy(0, o->x + c.enemyDistance, o->y);
        int waited = 0;
        ClearSounds();
        while (o->state == 3 && waited < 1000) {
            UpdateAttackObjects();
            waited++;
        }
        EXPECT_EQ(waited, c.waited);
        EXPECT_EQ(o->state, ATTACK_STATE_ACTIVE);
        EXPECT_EQ(o->param0, 0);
        EXPECT_EQ(g_sePlayed[SE_ACT05], 1);
    }
    // Cruising, attack near an enemy sets it off at once and marks it.
    SetUp();
    AttackObject* o = Spawn(VE_MOVE_MINE, 2, 0);
    Enemy(0, o->x + 20, o->y);
    SetPad(PAD_ATTACK);
    UpdateAttackObjects();
    EXPECT_EQ(o->state, ATTACK_STATE_ACTIVE);
    EXPECT_EQ(o->param0, 1);
}

// A mine's blast flings its enemy toward the nearest other mine lying in
// wait, else toward Ve; a mine set off by attack throws it straight up.
TEST_F(VeHitboxes, MineFling) {
    struct Case {
        const char* name;
        bool waitingMines, byAttack;
        int16_t hitWindow;
        float tx, ty; // where the enemy is sent
    };
    const Case cases[] = {
        {"toward the nearer waiting mine", true, false, 0, 500, 300},
        {"toward Ve", false, false, 0, 128, 380},
        {"set off by attack", true, true, 0, 0, 0},
        {"armoured: not flung", true, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.waitingMines) {
            Object(5, VE_MOVE_MINE, 3).x = 600; // farther
            g_attackObjects[5].y = 300;
            AttackObject& near = Object(6, VE_MOVE_MINE, 3);
            near.x = 500;
            near.y = 300;
            Object(7, VE_MOVE_MINE, 2).x = 320; // cruising: not waiting
            g_attackObjects[7].y = 300;
        }
        AttackObject& blast = Object(0, VE_MOVE_MINE, ATTACK_STATE_ACTIVE);
        blast.param0 = c.byAttack ? 1 : 0;
        EnemySlot& e = Enemy(2, 300, 300);
        e.hitWindow = c.hitWindow;
        P(0).hitStop = 9;
        VeHitboxHits(&blast, &e);
        EXPECT_EQ(g_chainFeats[0][2], 1);
        if (c.hitWindow != 0) {
            EXPECT_EQ(e.vx, 0.0f);
            EXPECT_EQ(P(0).hitStop, 9);
            continue;
        }
        if (c.byAttack) {
            EXPECT_EQ(e.knockback, KNOCKBACK_LAUNCH);
            EXPECT_EQ(e.angle, 64);
            EXPECT_EQ(e.vy, 8.0f * g_negSinTable[64] / 256 - 2);
            EXPECT_EQ(P(0).hitStop, 9);
            continue;
        }
        const int a = (257 - GetDirectionBetween(300, 300, (int)c.tx, (int)c.ty)) & 255;
        EXPECT_EQ(e.angle, a);
        EXPECT_EQ(e.vx, 16.0f * g_cosTable[a] / 256);
        EXPECT_EQ(e.vy, 16.0f * g_negSinTable[a] / 256 - 2);
        EXPECT_EQ(P(0).hitStop, 0);
    }
}

// The snare needs a chain target, and in a boss area a running phase; a
// dead snare still sounds. Close below the target it throws low.
TEST_F(VeHitboxes, SnareStart) {
    struct Case {
        const char* name;
        bool target;
        int bossStage;
        bool phase;
        float targetY;
        bool alive;
        int throwMode;
    };
    const Case cases[] = {
        {"no chain target", false, 0, false, 300, false, 0},
        {"boss area between phases", true, 1, false, 300, false, 0},
        {"boss phase running", true, 1, true, 300, true, 1},
        {"target 100 px above", true, 0, false, 300, true, 1},
        {"target 101 px above", true, 0, false, 299, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Enemy(4, 500, c.targetY);
        if (c.target) g_chainTarget = 4;
        g_bossStage = c.bossStage;
        g_bossPhase.active = c.phase;
        ClearSounds();
        AttackObject* o = Spawn(VE_MOVE_SNARE, 2, 0);
        EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
        EXPECT_EQ(o->state != ATTACK_STATE_FREE, c.alive);
        if (!c.alive) continue;
        EXPECT_EQ(o->x, 500.0f);
        EXPECT_EQ(o->param0, c.throwMode);
    }
}

// At age 24 the carried enemy is thrown along the snare's direction to Ve,
// tilted upward: a high throw levels out to the sides, a low one arcs at 40
// or 88; with attack held it is pulled in instead.
TEST_F(VeHitboxes, SnareThrowDirection) {
    struct Case {
        const char* name;
        float x, y; // the snare; Ve's aim point is (400, 300)
        int mode;
        bool attack;
        int angle, mode2;
        float speed;
    };
    const Case cases[] = {
        {"high, Ve to the right", 200, 300, 0, false, 0, 0, 42},
        {"high, Ve to the left", 600, 300, 0, false, 128, 0, 42},
        {"high, Ve below", 400, 100, 0, false, 0, 0, 42},
        {"high, Ve above", 400, 500, 0, false, 128, 0, 42},
        {"low, Ve to the right", 200, 300, 1, false, 40, 1, 48},
        {"low, Ve to the left", 600, 300, 1, false, 88, 1, 48},
        {"low, Ve above", 400, 500, 1, false, 40, 1, 48},
        {"pulled, Ve to the left", 600, 300, 0, true, 129, 2, 64},
        {"pulled, Ve below", 400, 100, 1, true, 193, 2, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        P(0).x = 400;
        P(0).y = 316;
        P(0).state = PLAYER_STATE_ATTACK;
        g_correctionRate = 1.0f;
        AttackObject& o = Object(0, VE_MOVE_SNARE, 2);
        o.x = c.x;
        o.y = c.y;
        o.age = 24;
        o.param0 = (int16_t)c.mode;
        SetPad(c.attack ? (uint32_t)PAD_ATTACK : 0u);
        VeMoveHitbox(&o);
        EXPECT_EQ(o.angle, c.angle);
        EXPECT_EQ(o.param0, c.mode2);
        EXPECT_EQ(o.speed, c.speed);
        if (c.attack) {
            EXPECT_EQ(g_correctionRate, (float)(1.0f * 0.88));
            EXPECT_EQ(o.vx, (float)((400 + 64 - c.x) * 0.2));
        } else {
            EXPECT_EQ(o.vx, c.speed * g_cosTable[c.angle] / 256);
        }
    }
}

// The snare's end: pulled in, it cuts her finishing move short with no
// finishing hit; otherwise it spawns the finishing object of her current
// action. An action below the moves spawns its plain row, which no handler
// treats as a move.
TEST_F(VeHitboxes, SnareFinish) {
    struct Case {
        const char* name;
        int mode;
        int ownerAction;
        bool finisher;
    };
    const Case cases[] = {
        {"pulled in", 2, ActionOf(VE_MOVE_SNARE_FINISH), false},
        {"thrown into a wall", 1, ActionOf(VE_MOVE_SNARE_FINISH), true},
        {"landed", 0, ActionOf(VE_MOVE_SNARE_FINISH), true},
        {"she already stands", 0, PLAYER_ACTION_STAND, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerState& ve = P(0);
        ve.action = (uint8_t)c.ownerAction;
        ve.move = (uint8_t)(c.ownerAction - PLAYER_ACTION_FIRST_MOVE);
        ve.frame = 3;
        ve.moveWork = 0;
        AttackObject& snare = Object(0, VE_MOVE_SNARE, 3);
        snare.x = 300;
        snare.y = 200;
        snare.age = 1;
        snare.param0 = (int16_t)c.mode;
        ClearSounds();
        VeMoveHitbox(&snare);
        snare.age++;
        const AttackObject& next = g_attackObjects[1];
        if (!c.finisher) {
            EXPECT_EQ(snare.state, ATTACK_STATE_FREE);
            EXPECT_EQ(ve.frame, 8);
            EXPECT_EQ(next.state, ATTACK_STATE_FREE);
            continue;
        }
        ASSERT_NE(next.state, ATTACK_STATE_FREE);
        EXPECT_EQ(next.ownerAction, c.ownerAction);
        if (c.ownerAction == PLAYER_ACTION_STAND) {
            // The plain row: not placed, no sound, no reaction.
            EXPECT_EQ(next.hitsHeldEnemy, 0);
            EXPECT_EQ(g_sePlayed[SE_ACT02], 0);
            EnemySlot& e = Enemy(1, 300, 200);
            ClearSounds();
            VeHitboxHits(&g_attackObjects[1], &e);
            for (int id = 0; id < SE_COUNT; id++)
                EXPECT_EQ(g_sePlayed[id], 0) << id;
            EXPECT_EQ(FindEffect(EFFECT_HIT), nullptr);
            continue;
        }
        EXPECT_EQ(next.x, 300.0f); // on the snare, its hold object
        EXPECT_EQ(next.param0, c.mode);
        EXPECT_EQ(next.hitsHeldEnemy, 1);
        int life = 1;
        while (snare.state != ATTACK_STATE_FREE && life < 60) {
            VeMoveHitbox(&snare);
            snare.age++;
            life++;
        }
        EXPECT_EQ(life, 25);
    }
}

// The finishing hit lets the enemy go: thrown into a wall it is blown back
// off it; the clutch's slam throws it forward.
TEST_F(VeHitboxes, ReleasesLetGo) {
    struct Case {
        const char* name;
        int move, mode;
        float enemyX;
        uint8_t knockback;
        float vx; // 99: random spin
    };
    const Case cases[] = {
        {"finish after landing", VE_MOVE_SNARE_FINISH, 0, 300, KNOCKBACK_SLAM, 99},
        {"finish at the right wall", VE_MOVE_SNARE_FINISH, 1, 790, KNOCKBACK_BLOW_AWAY, 16},
        {"finish at the left wall", VE_MOVE_SNARE_FINISH, 1, 10, KNOCKBACK_BLOW_AWAY, -16},
        {"slam", VE_MOVE_CLUTCH_SLAM, 0, 300, KNOCKBACK_SLAM, 6},
        {"launch", VE_MOVE_GRAB_LAUNCH, 0, 300, KNOCKBACK_SLAM, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AttackObject& o = Object(1, c.move, ATTACK_STATE_ACTIVE);
        o.param0 = (int16_t)c.mode;
        EnemySlot& e = Enemy(2, c.enemyX, 300);
        e.knockback = KNOCKBACK_SLAM;
        e.holdState = 2;
        e.hidden = 1;
        P(0).holdingEnemy = 2;
        VeHitboxHits(&o, &e);
        EXPECT_EQ(e.holdState, 0);
        EXPECT_EQ(P(0).holdingEnemy, 0);
        EXPECT_EQ(e.knockback, c.knockback);
        EXPECT_GE(e.x, 24.0f);
        EXPECT_LE(e.x, 775.0f);
        if (c.vx != 99) {
            EXPECT_EQ(e.vx, c.vx);
        } else {
            EXPECT_LE(e.vx, 1.0f);
            EXPECT_GE(e.vx, -1.0f);
        }
        if (c.move == VE_MOVE_GRAB_LAUNCH) {
            EXPECT_EQ(e.hidden, 0);
            EXPECT_EQ(e.noMapCollision, 42);
        }
    }
}

// The grabs: an enemy open to hits is taken and she goes on with the grab's
// next move; one that is not is left, and the hit does not count unless she
// already holds one.
TEST_F(VeHitboxes, Grabs) {
    struct Case {
        int move;
        int grab, nextMove;
    };
    const Case cases[] = {
        {VE_MOVE_GRAB_ARC, 1, VE_MOVE_GRAB_LAUNCH},
        {VE_MOVE_SNARE, 2, VE_MOVE_SNARE_FINISH},
        {VE_MOVE_CLUTCH, 3, VE_MOVE_CLUTCH_PUMMEL},
        {VE_MOVE_SCREEN_SPECIAL, 4, VE_MOVE_SPECIAL_BARRAGE},
    };
    for (const Case& c : cases) {
        for (int16_t hitWindow : {0, -1}) {
            for (int holding : {0, 1}) {
                if (hitWindow == 0 && holding) continue;
                SCOPED_TRACE(testing::Message()
                             << "move " << c.move << " window " << hitWindow << " holding " << holding);
                SetUp();
                PlayerState& ve = P(0);
                ve.move = (uint8_t)c.move;
                ve.frame = 2;
                ve.stateTick = 3;
                ve.vx = 2.0f;
                ve.attackConnected = 1;
                ve.holdingEnemy = (uint8_t)holding;
                AttackObject& o = Object(9, c.move, ATTACK_STATE_ACTIVE);
                o.x = 333;
                o.y = 222;
                o.vx = 5;
                EnemySlot& e = Enemy(6, 330, 220);
                e.hitWindow = hitWindow;
                e.vx = 3.0f;
                VeHitboxHits(&o, &e);
                EXPECT_EQ(g_chainFeats[0][0], c.move == VE_MOVE_SNARE ? 1 : 0);
                if (hitWindow != 0) {
                    EXPECT_EQ(e.holdState, 0);
                    EXPECT_EQ(ve.move, c.move);
                    EXPECT_EQ(ve.attackConnected, holding ? 1 : 0);
                    if (c.move == VE_MOVE_SCREEN_SPECIAL) {
                        EXPECT_EQ(o.state, holding ? ATTACK_STATE_ACTIVE : 4);
                    }
                    continue;
                }
                EXPECT_EQ(e.holdState, c.grab);
                EXPECT_EQ(e.holderIndex, 0);
                EXPECT_EQ(e.holdObjectIndex, 9);
                EXPECT_EQ(e.x, 333.0f);
                EXPECT_EQ(e.vx, 0.0f);
                EXPECT_EQ(e.hidden, c.move == VE_MOVE_GRAB_ARC ? 1 : 0);
                EXPECT_EQ(ve.holdingEnemy, c.grab);
                EXPECT_EQ(ve.moveWork, 9);
                EXPECT_EQ(ve.move, c.nextMove);
                EXPECT_EQ(ve.action, c.nextMove + PLAYER_ACTION_FIRST_MOVE);
                EXPECT_EQ(ve.frame, 0);
                EXPECT_EQ(ve.stateTick, 0);
                EXPECT_EQ(ve.invulnerableTimer, 8);
                EXPECT_EQ(ve.vx, c.move == VE_MOVE_CLUTCH ? 0.0f : 2.0f);
                if (c.move == VE_MOVE_SCREEN_SPECIAL) {
                    EXPECT_EQ(o.state, 2);
                    EXPECT_EQ(o.vx, 0.0f);
                    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ENEMY);
                    EXPECT_EQ(g_cameraEnemy, 6);
                }
            }
        }
    }
}

// The first hit of the snare, clutch or mine earns CP once per move; a hit
// on a Kde earns none but still uses up the move's first hit.
TEST_F(VeHitboxes, FirstHitCp) {
    struct Case {
        int move;
        uint8_t type;
        int rise;
    };
    const Case cases[] = {{VE_MOVE_SNARE, ENEMY_TYPE_KDA, 1},    {VE_MOVE_CLUTCH, ENEMY_TYPE_KDA, 1},
                          {VE_MOVE_MINE, ENEMY_TYPE_KDA, 1},     {VE_MOVE_MINE, ENEMY_TYPE_KDE, 0},
                          {VE_MOVE_SNARE, ENEMY_TYPE_HUL, 0},    {VE_MOVE_CLUTCH, ENEMY_TYPE_AIDE19, 0},
                          {VE_MOVE_RUSH_SHOT, ENEMY_TYPE_KDA, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " type " << (int)c.type);
        SetUp();
        g_cpBase = 0;
        AttackObject& o = Object(0, c.move, ATTACK_STATE_ACTIVE);
        for (int hit = 0; hit < 2; hit++) {
            EnemySlot& e = Enemy(1, 300, 300);
            e.type = c.type;
            e.hitWindow = -1; // no grab, the award alone
            VeHitboxHits(&o, &e);
        }
        EXPECT_EQ(g_cpBase, c.rise);
        EXPECT_EQ(P(0).moveFlag, c.move == VE_MOVE_RUSH_SHOT ? 0 : 1);
    }
}

// The seeker holds still while its enemy is in hit-stop, without ageing;
// then it rises from age 36 and drops from 108, spawning the barrage.
TEST_F(VeHitboxes, SeekerFrozenByHitStop) {
    P(0).action = (uint8_t)ActionOf(VE_MOVE_SPECIAL_BARRAGE);
    P(0).frame = 7;
    Enemy(3, 300, 300);
    g_cameraEnemy = 3;
    AttackObject& o = Object(0, VE_MOVE_SCREEN_SPECIAL, 2);
    o.x = 300;
    o.y = 300;
    o.age = 36;
    o.param1 = 3;
    for (int i = 0; i < 3; i++) {
        UpdateAttackObjects();
        EXPECT_EQ(o.age, 36) << i;
        EXPECT_EQ(o.y, 300.0f) << i;
        EXPECT_EQ(o.vy, 0.0f) << i;
    }
    EXPECT_EQ(o.param1, 0);
    EXPECT_GE(g_tagCooldown, 2);
    UpdateAttackObjects(); // age 36: it starts to rise
    EXPECT_EQ(o.age, 37);
    EXPECT_EQ(o.vy, 9.0f * g_negSinTable[64] / 256);
    EXPECT_LT(o.y, 300.0f);
    while (o.age < 110)
        UpdateAttackObjects();
    EXPECT_EQ(o.vy, 12.0f);
    int barrage = 0;
    for (const AttackObject& b : g_attackObjects)
        if (b.state != ATTACK_STATE_FREE && b.ownerAction == ActionOf(VE_MOVE_SPECIAL_BARRAGE)) {
            EXPECT_EQ(b.param0, barrage); // the first at 108, then one every third frame
            barrage++;
        }
    EXPECT_EQ(barrage, 2);
}

// The barrage's first hit holds the enemy for 28 frames, and the seeker waits
// out whatever hit-stop the enemy has.
TEST_F(VeHitboxes, BarrageHoldsTheSeeker) {
    for (int first : {1, 0}) {
        SCOPED_TRACE(first ? "first" : "later");
        SetUp();
        AttackObject& seeker = Object(4, VE_MOVE_SCREEN_SPECIAL, 2);
        P(0).moveWork = 4;
        P(0).hitStop = 7;
        AttackObject& hit = Object(5, VE_MOVE_SPECIAL_BARRAGE, ATTACK_STATE_ACTIVE);
        hit.param0 = first ? 0 : 1;
        EnemySlot& e = Enemy(2, 5, 300);
        e.hitStop = 2;
        e.vx = 3;
        g_shakeTimer = 0;
        VeHitboxHits(&hit, &e);
        EXPECT_EQ(e.x, 25.0f);
        EXPECT_EQ(e.vx, 0.0f);
        EXPECT_EQ(e.hitStop, first ? 28 : 2);
        EXPECT_EQ(seeker.param1, e.hitStop);
        EXPECT_EQ(P(0).hitStop, 0);
        EXPECT_EQ(g_shakeTimer, first ? 32 : 0);
    }
}

// The finale releases a held enemy with 16 slow-motion frames; an enemy
// that was not held is launched without them.
TEST_F(VeHitboxes, FinaleSlowMotionOnlyWhileHeld) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "free");
        SetUp();
        g_slowMotionFrames = 0;
        AttackObject& o = Object(0, VE_MOVE_SPECIAL_FINALE, ATTACK_STATE_ACTIVE);
        EnemySlot& e = Enemy(1, 300, 300);
        e.holdState = held ? 4 : 0;
        P(0).holdingEnemy = held ? 4 : 0;
        SeedRandom(21);
        const int r = 60 + GetRandomUpTo(8);
        SeedRandom(21);
        VeHitboxHits(&o, &e);
        EXPECT_EQ(g_slowMotionFrames, held ? 16 : 0);
        EXPECT_EQ(e.holdState, 0);
        EXPECT_EQ(P(0).holdingEnemy, 0);
        EXPECT_EQ(e.angle, r);
        EXPECT_EQ(e.vy, 24.0f * g_negSinTable[r] / 256 - 2);
        EXPECT_EQ(e.hitStop, 8);
    }
}

// What each object draws, through the draw log.
TEST_F(VeHitboxes, Drawing) {
    EnableDrawLog(true);
    struct Case {
        const char* name;
        int move;
        uint8_t state, facing;
        int age;
        double zoom;
        size_t calls;
    };
    const Case cases[] = {
        {"young shot", VE_MOVE_SHOT, ATTACK_STATE_ACTIVE, 0, 2, 1.0, 2 + 1 + 1},
        {"old faded shot", VE_MOVE_SHOT, ATTACK_STATE_SPENT, 1, 20, 1.5, 8 + 1},
        {"bomb", VE_MOVE_BOMB, ATTACK_STATE_ACTIVE, 0, 4, 1.0, 4 + 1},
        {"snare", VE_MOVE_SNARE, 2, 1, 30, 1.0, 8 + 1},
        {"cruising mine", VE_MOVE_MINE, 2, 0, 3, 1.0, 3 + 1},
        {"lying mine", VE_MOVE_MINE, 3, 0, 40, 1.0, 1},
        {"mine blast", VE_MOVE_MINE, ATTACK_STATE_ACTIVE, 0, 5, 1.0, 3},
        {"grab arc", VE_MOVE_GRAB_ARC, ATTACK_STATE_ACTIVE, 0, 2, 1.0, 2 + 1 + 1},
        {"grab arc holding", VE_MOVE_GRAB_ARC, 2, 0, 30, 1.0, 3},
        {"finale", VE_MOVE_SPECIAL_FINALE, ATTACK_STATE_ACTIVE, 0, 5, 1.0, 6},
        {"seeker at the end", VE_MOVE_SCREEN_SPECIAL, 3, 0, 5, 1.0, 0},
        {"clutch", VE_MOVE_CLUTCH, 2, 0, 5, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackObject o{};
        o.state = c.state;
        o.ownerType = CHARACTER_VE;
        o.ownerAction = (uint8_t)(c.move + PLAYER_ACTION_FIRST_MOVE);
        o.facing = c.facing;
        o.age = c.age;
        o.x = 300;
        o.y = 300;
        o.angle = 40;
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)(300 - 4 * k);
            o.yHistory[k] = 300;
            o.angleHistory[k] = 40;
        }
        g_zoom = c.zoom;
        ClearDrawLog();
        DrawPlayerHitbox(&o);
        const auto& log = GetDrawLog();
        ASSERT_EQ(log.size(), c.calls);
        for (const DrawLogEntry& d : log)
            EXPECT_EQ(d.sampling, c.zoom <= 1.0 ? SAMPLING_BILINEAR : SAMPLING_NEAREST);
        if (c.move == VE_MOVE_SHOT) {
            // Blue afterimages fading by 16, then the shot itself plain.
            EXPECT_EQ(log[0].tintB, 255);
            EXPECT_EQ(log[0].tintR, 0);
            EXPECT_EQ(log[0].blendMode, BLEND_MODE_ALPHA);
            EXPECT_EQ(log[0].blendParam, 128);
            EXPECT_EQ(log[1].blendParam, 112);
            const size_t head = c.age >= 8 ? 8 : (size_t)c.age;
            EXPECT_EQ(log[head].tintR, 255);
            EXPECT_EQ(log[head].blendMode, BLEND_MODE_NONE);
            if (c.zoom == 1.0) { // at the object, the trail behind it
                EXPECT_EQ(log[head].x, 300);
                EXPECT_EQ(log[0].x, 300);
                EXPECT_EQ(log[1].x, 296);
            }
            if (c.state == ATTACK_STATE_ACTIVE) {
                EXPECT_EQ(log[head + 1].blendMode, BLEND_MODE_ADD);
                EXPECT_EQ(log[head + 1].blendParam, 224);
            }
        }
        if (c.move == VE_MOVE_MINE && c.state == ATTACK_STATE_ACTIVE) {
            EXPECT_EQ(log[1].blendParam, 224);
            EXPECT_EQ(log[2].blendParam, 108 - 9 * 5);
        }
    }
    g_zoom = 1.0;
    EnableDrawLog(false);
}

// Drawn turned by (256 - angle) facing right and (128 - angle) facing left,
// mirrored facing left; the snare by (128 - angle) either way.
TEST_F(VeHitboxes, DrawingTurns) {
    EnableDrawLog(true);
    struct Case {
        int move;
        uint8_t facing;
        int turn;
        bool mirrored;
    };
    const Case cases[] = {{VE_MOVE_SHOT, 0, 256 - 40, false},
                          {VE_MOVE_SHOT, 1, 128 - 40, true},
                          {VE_MOVE_SNARE, 0, 128 - 40, false},
                          {VE_MOVE_SNARE, 1, 128 - 40, true}};
    for (const Case& c : cases) {
        AttackObject o{};
        o.state = 2;
        o.ownerType = CHARACTER_VE;
        o.ownerAction = (uint8_t)(c.move + PLAYER_ACTION_FIRST_MOVE);
        o.facing = c.facing;
        o.x = 300;
        o.y = 300;
        o.angle = 40;
        ClearDrawLog();
        DrawPlayerHitbox(&o);
        const auto& log = GetDrawLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NEAR(log[0].b, c.turn * 2 * 3.14159265358979 / 256, 1e-9) << c.move << " " << (int)c.facing;
        EXPECT_EQ(log[0].c, c.mirrored ? 1.0 : 0.0);
    }
    EnableDrawLog(false);
}
