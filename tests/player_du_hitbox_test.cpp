// Du's attack objects: the shots' fan, eruptions placed on the floor, the
// wave's pulses, the template drops, the time bomb, the orbs' targets and
// flight, the blasts' directions, the special's streaks, first-hit CP and
// drawing.
#include <cstring>
#include <vector>

#include "platform/platform_host.h"
#include "stage/items.h"
#include "support/effect_log.h"
#include "support/move_world.h"

namespace {

constexpr int ActionOf(int move) {
    return move + (int)PLAYER_ACTION_FIRST_MOVE;
}

class DuHitboxes : public MoveWorld {
  protected:
    void SetUp() override {
        SetUpPair(CHARACTER_DU, CHARACTER_VE);
        g_enemySlotCount = 8;
        SetPad(0);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_items, 0, sizeof g_items);
        std::memset(g_chainFeats, 0, sizeof g_chainFeats);
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
    }

    AttackObject* Spawn(int move, int frame, int param) {
        int index = 0;
        while (index < ATTACK_OBJECT_COUNT && g_attackObjects[index].state != ATTACK_STATE_FREE)
            index++;
        P(0).action = (uint8_t)ActionOf(move);
        P(0).frame = (uint8_t)frame;
        SpawnPlayerHitbox(&P(0), param);
        return &g_attackObjects[index];
    }
    static AttackObject& Object(int index, int move, uint8_t state) {
        AttackObject& o = g_attackObjects[index];
        o = AttackObject{};
        o.state = state;
        o.owner = ATTACK_OWNER_PLAYER;
        o.ownerType = CHARACTER_DU;
        o.ownerAction = (uint8_t)ActionOf(move);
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
    // The live objects of a move, in pool order.
    static std::vector<AttackObject*> ObjectsOf(int move) {
        std::vector<AttackObject*> found;
        for (AttackObject& o : g_attackObjects)
            if (o.state != ATTACK_STATE_FREE && o.ownerAction == ActionOf(move)) found.push_back(&o);
        return found;
    }
};

} // namespace

// The shot's volley fans out at 0, 254, 3, 252 and 5, mirrored facing left;
// charged, it flies a quarter faster.
TEST_F(DuHitboxes, ShotAngles) {
    const int angles[5] = {0, 254, 3, 252, 5};
    for (int facing = 0; facing < 2; facing++)
        for (bool charged : {false, true}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << " charged " << charged);
            SetUp();
            P(0).facing = (uint8_t)facing;
            P(0).chargeFrames = charged ? 20 : 0;
            for (int k = 0; k < 5; k++) {
                AttackObject* o = Spawn(DU_MOVE_SHOT, 3, k);
                const int a = (facing ? 128 - angles[k] : angles[k]) & 255;
                EXPECT_EQ(o->angle, a) << k;
                EXPECT_EQ(o->speed, charged ? (float)(16.0f * 1.25) : 16.0f);
                EXPECT_EQ(o->vx, o->speed * g_cosTable[a] / 256);
            }
        }
}

// Eruptions stand 48 and 96 px to either side of her, never beyond 34..765,
// on the floor under where they stop; they wait 17 frames, then hit for 8.
TEST_F(DuHitboxes, EruptionsStandOnTheFloor) {
    struct Case {
        float ownerX;
        int k;
        float x;
    };
    const Case cases[] = {
        {60, 0, 108},  {60, 1, 34},   {60, 2, 156},  {60, 3, 34},   {740, 0, 765}, {740, 1, 692},
        {740, 2, 765}, {740, 3, 644}, {400, 0, 448}, {400, 1, 352}, {400, 2, 496}, {400, 3, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownerX << " " << c.k);
        SetUp();
        P(0).x = c.ownerX;
        AttackObject* o = Spawn(DU_MOVE_ERUPTION, 1, c.k);
        EXPECT_EQ(o->x, c.x);
        EXPECT_EQ(o->y, 416.0f - 32); // the 64-high box stands on the floor row's top
        EXPECT_EQ(o->state, 2);
        EXPECT_EQ(o->flagA, 0);
        EXPECT_EQ(o->vx, 0.0f);
        EXPECT_EQ(o->vy, 0.0f);
        EXPECT_EQ(o->facing, c.k % 2);
        EXPECT_EQ(o->xHistory[15], (int16_t)c.x);
    }
    // Its rise: harmless for 17 passes, then hitting in 8.
    SetUp();
    AttackObject* o = Spawn(DU_MOVE_ERUPTION, 1, 0);
    int waiting = 0, hitting = 0;
    for (int i = 0; i < 60 && o->state != ATTACK_STATE_FREE; i++) {
        UpdateAttackObjects();
        if (o->state == 2) waiting++;
        if (o->state == ATTACK_STATE_ACTIVE) hitting++;
    }
    EXPECT_EQ(waiting, 17);
    EXPECT_EQ(hitting, 8);
    EXPECT_EQ(g_shakeTimer, 24);
}

// The wave's carrier grows 6 a frame for its first 10 frames and drops a
// round pulse of its width every 4 frames: 82, 106, then 130. Each pulse
// hits for 3 frames.
TEST_F(DuHitboxes, WavePulses) {
    AttackObject* carrier = Spawn(DU_MOVE_WAVE, 4, 0);
    ASSERT_EQ(carrier->width, 70);
    EXPECT_EQ(carrier->state, 2);
    std::vector<int> sizes;
    std::vector<int> lives;
    for (int i = 0; i < 20; i++) {
        UpdateAttackObjects();
        for (AttackObject* p : ObjectsOf(DU_MOVE_WAVE_PULSE))
            if (p->age == 1) {
                sizes.push_back(p->width);
                EXPECT_EQ(p->height, p->width);
                EXPECT_EQ(p->round, 1);
            }
    }
    EXPECT_EQ(sizes, (std::vector<int>{82, 106, 130, 130, 130}));
    SetUp();
    AttackObject* pulse = Spawn(DU_MOVE_WAVE_PULSE, 0, 82);
    int passes = 0;
    for (int i = 0; i < 10; i++) {
        UpdateAttackObjects();
        if (pulse->state == ATTACK_STATE_ACTIVE) passes++;
    }
    EXPECT_EQ(passes, 3);
}

// A template drop spawns what she would spawn standing at the point in the
// template's first frame, and leaves her record exactly as it was.
TEST_F(DuHitboxes, TemplateDropLeavesTheOwnerUntouched) {
    PlayerState& du = P(0);
    du.chargeFrames = 5;
    AttackObject* carrier = Spawn(DU_MOVE_WAVE, 4, 0);
    carrier->x = 333;
    carrier->y = 222;
    carrier->age = 1;
    du.action = 9;
    du.frame = 2;
    du.stateTick = 7;
    static PlayerState before;
    std::memcpy(&before, &du, sizeof before);
    DuMoveHitbox(carrier);
    EXPECT_EQ(std::memcmp(&before, &du, sizeof before), 0);
    std::vector<AttackObject*> pulses = ObjectsOf(DU_MOVE_WAVE_PULSE);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]->x, 333.0f);
    EXPECT_EQ(pulses[0]->y, 222.0f);
    EXPECT_EQ(pulses[0]->ownerFrame, 0);
    EXPECT_EQ(pulses[0]->ownerIndex, 0);
    EXPECT_EQ(pulses[0]->charged, 5);
    EXPECT_EQ(pulses[0]->breaksGuard, 1);
}

// The time bomb sticks only to an enemy open to hits and holds its clock;
// it goes off when the enemy is hit some other way or after 160 frames, and
// fizzles when the enemy gets up first.
TEST_F(DuHitboxes, TimeBomb) {
    struct Case {
        const char* name;
        int16_t hitWindow;
        uint8_t laterKnockback, laterState;
        int age;
        bool sticks, detonates, fizzles;
    };
    const Case cases[] = {
        {"armoured: no", -1, KNOCKBACK_TRIP, ENEMY_STATE_DOWN, 5, false, false, false},
        {"still tripped", 0, KNOCKBACK_TRIP, ENEMY_STATE_DOWN, 5, true, false, false},
        {"hit by another kind", 0, KNOCKBACK_BLOW_AWAY, ENEMY_STATE_DOWN, 5, true, true, false},
        {"killed and freed", 0, KNOCKBACK_STUN, ENEMY_STATE_FREE, 5, true, true, false},
        {"got up", 0, KNOCKBACK_TRIP, ENEMY_STATE_IDLE, 5, true, false, true},
        {"time out", 0, KNOCKBACK_TRIP, ENEMY_STATE_DOWN, 161, true, true, false},
        {"at 160 still waits", 0, KNOCKBACK_TRIP, ENEMY_STATE_DOWN, 160, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AttackObject& bomb = Object(0, DU_MOVE_TIME_BOMB, ATTACK_STATE_ACTIVE);
        bomb.vx = 3;
        EnemySlot& e = Enemy(5, 300, 350);
        e.hitWindow = c.hitWindow;
        DuHitboxHits(&bomb, &e);
        EXPECT_EQ(bomb.state == 2, c.sticks);
        if (!c.sticks) continue;
        EXPECT_EQ(bomb.param0, 5);
        EXPECT_EQ(bomb.vx, 0.0f);
        EXPECT_EQ(g_chainFeats[0][1], 1);
        e.knockback = c.laterKnockback;
        e.state = c.laterState;
        e.x = 320;
        e.age = 40;
        bomb.age = c.age;
        DuMoveHitbox(&bomb);
        EXPECT_EQ(e.age, -1);
        EXPECT_EQ(bomb.x, 320.0f);
        const std::vector<AttackObject*> blasts = ObjectsOf(DU_MOVE_BOMB_BLAST);
        EXPECT_EQ(blasts.size(), c.detonates ? 1u : 0u);
        if (c.detonates) {
            EXPECT_EQ(blasts[0]->x, 320.0f);
            EXPECT_EQ(blasts[0]->round, 1);
        }
        EXPECT_EQ(bomb.state == ATTACK_STATE_FREE, c.detonates || c.fizzles);
    }
}

// After spreading, the orbs pick the chain target, else the nearest enemy
// open to hits within 192 px of her; the first orb marks it.
TEST_F(DuHitboxes, OrbTargets) {
    struct Case {
        const char* name;
        int chainTarget;
        float near, far; // distances of slots 1 and 2 from Du (0: empty)
        int16_t nearWindow;
        int target;
    };
    const Case cases[] = {
        {"chain target", 2, 100, 150, 0, 2},
        {"nearest", INDEX_NONE, 100, 150, 0, 1},
        {"nearest open to hits", INDEX_NONE, 100, 150, 5, 2},
        {"armoured counts", INDEX_NONE, 100, 150, -1, 1},
        {"none within 192", INDEX_NONE, 192, 250, 0, INDEX_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_chainTarget = (uint16_t)c.chainTarget;
        Enemy(1, 128 + c.near, 400).hitWindow = c.nearWindow;
        Enemy(2, 128 - c.far, 400);
        AttackObject& orb = Object(0, DU_MOVE_ORBS, 2);
        orb.targetPoint = 1;
        orb.age = 17;
        orb.speed = 5;
        DuMoveHitbox(&orb);
        EXPECT_EQ(orb.state, ATTACK_STATE_ACTIVE);
        EXPECT_EQ(orb.age, 0);
        EXPECT_EQ(orb.param0, c.target);
        const Effect* mark = FindEffect(71);
        ASSERT_EQ(mark != nullptr, c.target != INDEX_NONE);
        if (mark) {
            EXPECT_EQ(mark->x, g_enemySlots[c.target].x);
        }
    }
}

// Without a target an orb flies on: its speed rises from 16 by 0.5 a frame
// and its velocity is blended toward it until age 39, then left alone. With
// a target it homes and lets go within 16 px.
TEST_F(DuHitboxes, OrbFlight) {
    AttackObject& orb = Object(0, DU_MOVE_ORBS, ATTACK_STATE_ACTIVE);
    orb.param0 = INDEX_NONE;
    orb.angle = 30;
    orb.speed = 6;
    orb.vx = -3;
    orb.vy = 1;
    float lastVx = orb.vx;
    for (int age = 0; age < 50; age++) {
        orb.age = age;
        DuMoveHitbox(&orb);
        EXPECT_EQ(orb.speed, age == 0 ? 16.0f : 16.0f + 0.5f * age) << age;
        if (age < 8 || age >= 40) {
            EXPECT_EQ(orb.vx, lastVx) << age;
        } else {
            EXPECT_NE(orb.vx, lastVx) << age;
        }
        lastVx = orb.vx;
    }
    // Homing: the target is let go once the orb is within 16 px.
    Enemy(3, 400, 300);
    AttackObject& homing = Object(1, DU_MOVE_ORBS, ATTACK_STATE_ACTIVE);
    homing.param0 = 3;
    homing.x = 380;
    homing.y = 300;
    homing.vx = 4;
    homing.age = 10;
    DuMoveHitbox(&homing);
    EXPECT_EQ(homing.param0, 3);
    EXPECT_EQ(homing.owner, ATTACK_OWNER_PLAYER);
    homing.x = 390;
    homing.vx = 0;
    DuMoveHitbox(&homing);
    EXPECT_EQ(homing.param0, INDEX_NONE);
    // Mended: a target past the slots in play is let go, not steered to.
    AttackObject& stale = Object(2, DU_MOVE_ORBS, ATTACK_STATE_ACTIVE);
    stale.param0 = 20;
    stale.age = 10;
    DuMoveHitbox(&stale);
    EXPECT_EQ(stale.param0, INDEX_NONE);
}

// Through the hit pass a homing orb strikes only its target and passes
// every other enemy in its way.
TEST_F(DuHitboxes, TargetedOrbPassesOthers) {
    struct Case {
        const char* name;
        int target;
        bool hitsTarget;
    };
    const Case cases[] = {{"homing on slot 3", 3, true}, {"homing on slot 5, far away", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Enemy(3, 330, 300).hp = 1000;
        Enemy(4, 300, 300).hp = 1000;
        Enemy(5, 700, 100).hp = 1000;
        AttackObject& orb = Object(0, DU_MOVE_ORBS, ATTACK_STATE_ACTIVE);
        orb.x = 300;
        orb.y = 300;
        orb.width = orb.height = 48;
        orb.age = 50; // past its steering
        orb.param0 = (int16_t)c.target;
        UpdatePlayerHitbox(&orb);
        EXPECT_EQ(g_enemySlots[4].hp, 1000);
        EXPECT_EQ(orb.hitEnemy[4], 0);
        EXPECT_EQ(orb.hitEnemy[3], c.hitsTarget ? 1 : 0);
        EXPECT_EQ(g_enemySlots[3].hp < 1000, c.hitsTarget);
    }
}

// Blasts send the enemy away from below the blast into the upper half,
// kept within the move's range by a random inward margin; an enemy exactly
// on the blast goes up and forward, the way Du faces. One 36 px below has
// the two measuring points on top of each other: no special case, its
// measured direction (1) is clamped like any other.
TEST_F(DuHitboxes, BlastDirections) {
    struct Case {
        const char* name;
        int move;
        float ex, ey; // the blast is at (300, 300) facing right
        uint8_t facing;
        int low, high, expected; // -1: clamped at low, -2: clamped at high
    };
    const Case cases[] = {
        {"straight up", DU_MOVE_HEAVY_BLAST, 300, 236, 0, 16, 112, 65},
        {"below folds up", DU_MOVE_HEAVY_BLAST, 300, 436, 0, 16, 112, 63},
        {"to the right, clamped", DU_MOVE_HEAVY_BLAST, 400, 336, 0, 16, 112, -1},
        {"to the left, clamped", DU_MOVE_HEAVY_BLAST, 200, 336, 0, 16, 112, -2},
        {"on it, facing right", DU_MOVE_HEAVY_BLAST, 300, 300, 0, 16, 112, 24},
        {"on it, facing left", DU_MOVE_HEAVY_BLAST, 300, 300, 1, 16, 112, 104},
        {"on it within the pixel", DU_MOVE_HEAVY_BLAST, 300.75f, 300.5f, 1, 16, 112, 104},
        {"bomb blast on it", DU_MOVE_BOMB_BLAST, 300, 300, 0, 16, 112, 54},
        {"bomb blast on it, left", DU_MOVE_BOMB_BLAST, 300, 300, 1, 16, 112, 74},
        {"orb burst on it, clamped", DU_MOVE_ORB_BURST, 300, 300, 0, 48, 80, -1},
        {"orb burst on it, left, clamped", DU_MOVE_ORB_BURST, 300, 300, 1, 48, 80, -2},
        {"36 below, measured", DU_MOVE_HEAVY_BLAST, 300, 336, 1, 16, 112, -1},
        {"orb burst up", DU_MOVE_ORB_BURST, 300, 236, 0, 48, 80, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AttackObject& o = Object(0, c.move, ATTACK_STATE_ACTIVE);
        o.x = 300;
        o.y = 300;
        o.facing = c.facing;
        EnemySlot& e = Enemy(1, c.ex, c.ey);
        SeedRandom(3);
        const int margin = GetRandomUpTo(8);
        SeedRandom(3);
        DuHitboxHits(&o, &e);
        const int a = c.expected == -1 ? c.low + margin : c.expected == -2 ? c.high - margin : c.expected;
        const float speed = c.move == DU_MOVE_HEAVY_BLAST  ? 16.0f
                            : c.move == DU_MOVE_BOMB_BLAST ? 12.0f
                                                           : 10.0f;
        EXPECT_EQ(e.vx, speed * g_cosTable[a] / 256);
        EXPECT_EQ(e.vy, speed * g_negSinTable[a] / 256);
    }
}

// Other reactions: the shot and the heavy shot end on their hit, the heavy
// shot leaving its blast; the uppercut knocks down and away; the special's
// streaks throw an open enemy up.
TEST_F(DuHitboxes, Reactions) {
    AttackObject& shot = Object(0, DU_MOVE_SHOT, ATTACK_STATE_ACTIVE);
    EnemySlot& e = Enemy(1, 300, 300);
    P(0).hitStop = 3;
    P(0).invulnerableTimer = 9;
    DuHitboxHits(&shot, &e);
    EXPECT_EQ(shot.state, ATTACK_STATE_FREE);
    EXPECT_EQ(P(0).hitStop, 1);
    EXPECT_EQ(P(0).invulnerableTimer, 0);

    AttackObject& heavy = Object(0, DU_MOVE_HEAVY_SHOT, ATTACK_STATE_ACTIVE);
    P(0).hitStop = 20;
    Enemy(1, 310, 290);
    DuHitboxHits(&heavy, &e);
    EXPECT_EQ(heavy.state, ATTACK_STATE_FREE);
    EXPECT_EQ(heavy.x, 310.0f);
    EXPECT_EQ(P(0).hitStop, 15);
    std::vector<AttackObject*> blasts = ObjectsOf(DU_MOVE_HEAVY_BLAST);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, 310.0f);
    EXPECT_EQ(blasts[0]->y, 290.0f);
    // The blast stands on the enemy it was dropped for: up and forward
    // (Du faces right), not straight up.
    DuHitboxHits(blasts[0], &e);
    EXPECT_EQ(e.vx, 16.0f * g_cosTable[24] / 256);
    EXPECT_EQ(e.vy, 16.0f * g_negSinTable[24] / 256);

    // Uppercut: from 128 px above the blow, down at 144..240.
    SetUp();
    AttackObject& cut = Object(0, DU_MOVE_UPPERCUT, ATTACK_STATE_ACTIVE);
    cut.x = 300;
    cut.y = 300;
    EnemySlot& low = Enemy(1, 300, 300);
    DuHitboxHits(&cut, &low);
    const int down = (257 - GetDirectionBetween(300, 172, 300, 320)) & 255;
    EXPECT_EQ(low.vy, 16.0f * g_negSinTable[down] / 256);
    EXPECT_GT(low.vy, 0.0f);

    for (int move : {DU_MOVE_SCREEN_SPECIAL, DU_MOVE_SPECIAL_FINALE}) {
        for (int16_t window : {0, -1}) {
            SetUp();
            AttackObject& streak = Object(0, move, ATTACK_STATE_ACTIVE);
            EnemySlot& t = Enemy(1, 300, 300);
            t.hitWindow = window;
            t.state = ENEMY_STATE_IDLE;
            DuHitboxHits(&streak, &t);
            EXPECT_EQ(t.state, window == 0 ? ENEMY_STATE_DOWN : ENEMY_STATE_IDLE) << move;
            if (window == 0) {
                EXPECT_EQ(t.knockback, KNOCKBACK_LAUNCH);
                EXPECT_EQ(t.vy, move == DU_MOVE_SCREEN_SPECIAL ? -8.0f : -4.0f);
                EXPECT_EQ(t.airborne, 1);
            }
        }
    }
}

// The first hit of the rain, the time bomb or the orbs earns CP once.
TEST_F(DuHitboxes, FirstHitCp) {
    struct Case {
        int move;
        uint8_t type;
        int rise;
    };
    const Case cases[] = {{DU_MOVE_RAIN, ENEMY_TYPE_KDA, 1},       {DU_MOVE_TIME_BOMB, ENEMY_TYPE_KDA, 1},
                          {DU_MOVE_ORBS, ENEMY_TYPE_KDA, 1},       {DU_MOVE_ORBS, ENEMY_TYPE_KDE, 0},
                          {DU_MOVE_BOMB_BLAST, ENEMY_TYPE_KDA, 0}, {DU_MOVE_SHOT, ENEMY_TYPE_KDA, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        SetUp();
        g_cpBase = 0;
        for (int hit = 0; hit < 2; hit++) {
            AttackObject& o = Object(0, c.move, ATTACK_STATE_ACTIVE);
            EnemySlot& e = Enemy(1, 300, 300);
            e.type = c.type;
            DuHitboxHits(&o, &e);
        }
        EXPECT_EQ(g_cpBase, c.rise);
    }
}

// Drawing: all additive and smoothed, turned by (256 - angle), never mirrored.
TEST_F(DuHitboxes, Drawing) {
    EnableDrawLog(true);
    struct Case {
        const char* name;
        int move;
        uint8_t state;
        int age;
        size_t calls;
        int firstAlpha;
    };
    const Case cases[] = {
        {"shot", DU_MOVE_SHOT, ATTACK_STATE_ACTIVE, 3, 1, 255},
        {"shot fading", DU_MOVE_SHOT, ATTACK_STATE_ACTIVE, 14, 1, 255 * 2 / 4},
        {"heavy shot fading", DU_MOVE_HEAVY_SHOT, ATTACK_STATE_ACTIVE, 6, 1, 255 * 3 / 4},
        {"wave", DU_MOVE_WAVE, 2, 12, 8 + 2, 255 / 9},
        {"bomb in flight", DU_MOVE_TIME_BOMB, ATTACK_STATE_ACTIVE, 10, 1, 192},
        {"bomb stuck", DU_MOVE_TIME_BOMB, 2, 10, 2, 160},
        {"bomb blast", DU_MOVE_BOMB_BLAST, ATTACK_STATE_ACTIVE, 4, 3, 255},
        {"orb", DU_MOVE_ORBS, ATTACK_STATE_ACTIVE, 4, 4, 224},
        {"streak", DU_MOVE_SCREEN_SPECIAL, ATTACK_STATE_ACTIVE, 4, 1, 224},
        {"eruption", DU_MOVE_ERUPTION, ATTACK_STATE_ACTIVE, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackObject o{};
        o.state = c.state;
        o.ownerType = CHARACTER_DU;
        o.ownerAction = (uint8_t)ActionOf(c.move);
        o.facing = 1;
        o.age = c.age;
        o.width = 100;
        o.angle = 40;
        o.x = 300;
        o.y = 300;
        o.vy = -30;
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = 300;
            o.yHistory[k] = (int16_t)(300 + 8 * k);
        }
        g_zoom = 2.0;
        ClearDrawLog();
        DrawPlayerHitbox(&o);
        const auto& log = GetDrawLog();
        ASSERT_GE(log.size(), c.calls);
        if (c.calls == 0) continue;
        EXPECT_EQ(log[0].blendParam, c.firstAlpha);
        for (const DrawLogEntry& d : log) {
            EXPECT_EQ(d.blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(d.sampling, SAMPLING_BILINEAR);
            if (d.op == "DrawImageRotatedF") {
                EXPECT_EQ(d.c, 0.0);
            }
        }
        if (c.move == DU_MOVE_SHOT) {
            EXPECT_NEAR(log[0].b, (256 - 40) * 2 * 3.14159265358979 / 256, 1e-9);
        }
    }
    g_zoom = 1.0;
    EnableDrawLog(false);
}
