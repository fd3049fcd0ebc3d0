// Enemy shots: spawning (placement, launch, refusals), the hit on the active
// character (who can be hit, damage and gauge by difficulty, reactions,
// knock-outs, hit-stop and shake), map contact of map-hitting rows, and the
// slams of Kda, Kdh and Kdi played through the enemy update and the
// attack-object pass.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/effect_log.h"
#include "support/enemy_world.h"

namespace {

// Kda's bank holds the slam at image 6 (frame 2: a 32 × 32 box at (8, 4),
// life 96). Image 10 is free for hand-made rows.
constexpr int kSlamImage = 6;
constexpr int kSlamFrame = 2;
constexpr int kTestImage = 10;

class EnemyShots : public EnemyWorld {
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
        g_slowMotionFrames = 0;
        g_tagFlashTimer = 0;
        g_difficulty = DIFFICULTY_NORMAL;
        for (int k = 0; k < 2; k++) {
            PlayerState& p = g_players[k];
            p.index = (uint8_t)k;
            p.character = k == 0 ? CHARACTER_KO : CHARACTER_VE;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
        }
        PutTarget(400.0f, kFloorY);
        g_players[1].x = 100.0f;
        g_players[1].y = kFloorY;
    }
    void TearDown() override {
        g_seVolume = savedSeVolume_;
        g_slowMotionFrames = 0;
        g_tagFlashTimer = 0;
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        EnemyWorld::TearDown();
    }

    static PlayerState& Active() { return g_players[g_activePlayer]; }
    // The active character standing at (400, floor) with full life; its
    // tables are kept.
    static PlayerState& FreshActive() {
        PlayerState& p = Active();
        ClearPlayerHeader(&p);
        p.index = (uint8_t)g_activePlayer;
        p.hp = 500;
        PutTarget(400.0f, kFloorY);
        return p;
    }

    // A hand-made row at image 10 of Kda's bank with a box of its frame 0.
    static ActionRecord& MakeRow(int damage, int reaction, int width = 32, int height = 32) {
        ActionRecord& a = g_enemyActions[0][kTestImage];
        a = ActionRecord{};
        a.cellCount = 1;
        a.damage = (uint16_t)damage;
        a.reaction = (uint8_t)reaction;
        a.hurtTime = 24;
        a.hitStop = 16;
        a.gauge = 10;
        FrameRecord& f = g_enemyFrames[0][kTestImage][0];
        f = FrameRecord{};
        f.duration = 100;
        f.boxX = 8;
        f.boxY = 4;
        f.boxWidth = (uint16_t)width;
        f.boxHeight = (uint16_t)height;
        f.attackLife = 96;
        return a;
    }

    // An enemy of the type in slot 0 in an action that shows `image`.
    static EnemySlot& Attacker(int type, float x, float y, uint8_t facing, int image = kSlamImage,
                               int frame = kSlamFrame) {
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

    // An attacker whose box (centred 8 px ahead and 4 px below it) sits on
    // the active character's hurt box, fired and given one update.
    static AttackObject* HitOnce(int type = ENEMY_TYPE_KDA, int image = kSlamImage, int frame = kSlamFrame) {
        EnemySlot& e = Attacker(type, Active().x - 8, Active().y - 20, 0, image, frame);
        AttackObject* obj = Fire(e);
        if (obj != nullptr) UpdateEnemyShot(obj);
        return obj;
    }

    // One game frame of the parts that matter here: the attack objects, then
    // the enemies.
    static void GameFrame() {
        UpdateAttackObjects();
        Frame();
    }

  private:
    int32_t savedSeVolume_ = 0;
};

// ---------------------------------------------------------------- spawning

TEST_F(EnemyShots, TheSlamIsPlacedFromTheFrameBoxMirroredByFacing) {
    for (uint8_t facing : {0, 1}) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_attackObjects[0].state = 1; // taken: the first free one is used
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.5f, 200.25f, facing);
        e.slotIndex = 5;
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->selfIndex, 1);
        EXPECT_EQ(obj->state, 1);
        EXPECT_EQ(obj->owner, ATTACK_OWNER_ENEMY);
        EXPECT_FLOAT_EQ(obj->x, facing ? 292.5f : 308.5f);
        EXPECT_FLOAT_EQ(obj->y, 204.25f);
        EXPECT_EQ(obj->width, 32);
        EXPECT_EQ(obj->height, 32);
        EXPECT_EQ(obj->ownerAction, kSlamImage);
        EXPECT_EQ(obj->ownerFrame, kSlamFrame);
        EXPECT_EQ(obj->ownerType, ENEMY_TYPE_KDA);
        EXPECT_EQ(obj->ownerIndex, 5);
        EXPECT_EQ(obj->facing, facing);
        EXPECT_EQ(obj->freeFlying, 0);
        EXPECT_EQ(obj->angle, 0);
        EXPECT_EQ(obj->round, 0);
        EXPECT_EQ(obj->persistsOnHit, 0);
        for (int k = 0; k < 16; k++) {
            ASSERT_EQ(obj->xHistory[k], (int16_t)obj->x);
            ASSERT_EQ(obj->yHistory[k], 204);
            ASSERT_EQ(obj->angleHistory[k], 0);
        }
    }
}

// A free-flying row launches at its angle (128 − angle facing left) and speed.
TEST_F(EnemyShots, AFreeFlyingRowLaunchesAtItsAngle) {
    struct Case {
        int launchAngle;
        uint8_t facing;
        int angle;
    };
    const Case cases[] = {{32, 0, 32}, {32, 1, 96}, {200, 1, 184}, {0, 1, 128}};
    for (const Case& c : cases) {
        ActionRecord& a = MakeRow(10, 0);
        a.freeFlying = 1;
        a.launchAngle = (uint8_t)c.launchAngle;
        a.launchSpeed = 4.5f;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 200.0f, c.facing, kTestImage, 0);
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->freeFlying, 1);
        EXPECT_EQ(obj->angle, c.angle) << c.launchAngle << " facing " << (int)c.facing;
        EXPECT_FLOAT_EQ(obj->speed, 4.5f);
        EXPECT_FLOAT_EQ(obj->vx, 4.5f * g_cosTable[c.angle] / 256);
        EXPECT_NE(obj->vx, 0.0f);
        EXPECT_FLOAT_EQ(obj->vy, 4.5f * g_negSinTable[c.angle] / 256);
        EXPECT_EQ(obj->angleHistory[15], c.angle);
        obj->state = 0;
    }
}

// The spawn reads the enemy only through the record it is given: a scratch
// copy fires from its own position and frame, owned by the copy's slot.
TEST_F(EnemyShots, AScratchCopyFiresFromItsOwnValues) {
    EnemySlot& real = Attacker(ENEMY_TYPE_KDA, 100.0f, 100.0f, 0, 0, 0);
    real.slotIndex = 0;
    EnemySlot copy = real;
    copy.x = 500.0f;
    copy.y = 300.0f;
    copy.facing = 1;
    copy.image = kSlamImage;
    copy.frame = kSlamFrame;
    AttackObject* obj = Fire(copy);
    ASSERT_NE(obj, nullptr);
    EXPECT_FLOAT_EQ(obj->x, 492.0f);
    EXPECT_FLOAT_EQ(obj->y, 304.0f);
    EXPECT_EQ(obj->width, 32) << "the copy's frame box";
    EXPECT_EQ(obj->ownerIndex, 0);
    EXPECT_FLOAT_EQ(real.x, 100.0f) << "the slot itself is left alone";
    EXPECT_EQ(real.image, 0);
}

// Boss areas of stages 2 and up fire only while a boss phase runs; stage 1's
// boss area always fires. A full pool fires nothing.
TEST_F(EnemyShots, RefusalsInBossAreasAndWithAFullPool) {
    struct Case {
        int stage, bossStage, phaseActive;
        bool fires;
    };
    const Case cases[] = {
        {1, 1, 0, true}, {2, 2, 0, false}, {2, 2, 1, true},
        {2, 0, 0, true}, {5, 5, 0, false}, {6, 6, 1, true},
    };
    for (const Case& c : cases) {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_stage = c.stage;
        g_bossStage = c.bossStage;
        g_bossPhase.active = (uint8_t)c.phaseActive;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 200.0f, 0);
        EXPECT_EQ(Fire(e) != nullptr, c.fires) << "stage " << c.stage << " boss " << c.bossStage;
    }
    g_stage = 1;
    g_bossStage = 0;
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    for (AttackObject& o : g_attackObjects)
        o.state = 1;
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 200.0f, 0);
    SpawnEnemyShot(&e, 0);
    for (const AttackObject& o : g_attackObjects)
        ASSERT_EQ(o.ownerType, 0) << "nothing written";
}

// Kda's and Kdh's slams sound at the spawn; Kdi's is silent.
TEST_F(EnemyShots, SpawnSoundByType) {
    struct Case {
        int type;
        bool sound;
    };
    for (const Case& c :
         {Case{ENEMY_TYPE_KDA, true}, Case{ENEMY_TYPE_KDH, true}, Case{ENEMY_TYPE_KDI, false}}) {
        ClearSoundEffectFlags();
        EnemySlot& e = Attacker(c.type, 300.0f, 200.0f, 0);
        ASSERT_NE(Fire(e), nullptr);
        EXPECT_EQ(g_sePlayed[SE_ACT01] != 0, c.sound) << c.type;
    }
}

// ---------------------------------------------------------------- the hit

TEST_F(EnemyShots, SlamDamageByDifficulty) {
    struct Case {
        int difficulty, damage, hp;
    };
    const Case cases[] = {
        {0, 70, 444}, {1, 70, 430}, {2, 70, 416}, {3, 70, 395},
        {4, 70, 360}, {0, 0, 499},  {1, 0, 500},  {0, 1, 499},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        FreshActive();
        g_enemyActions[0][kSlamImage].damage = (uint16_t)c.damage;
        AttackObject* obj = HitOnce();
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(Active().hp, c.hp) << "difficulty " << c.difficulty << " damage " << c.damage;
        EXPECT_EQ(Active().shownHp, 500);
        EXPECT_EQ(Active().damageTrailTimer, c.hp < 500 ? 48 : 0);
        EXPECT_EQ(obj->state, 0) << "a hit ends the object";
    }
}

// g = trunc(damage × f × 1.5) with f = pair factor × difficulty factor
// computed first; doubled when the character's life after the hit is below
// 160; the gauge stops at 3000.
TEST_F(EnemyShots, GaugeFromBeingHit) {
    struct Case {
        int damage;
        bool du;
        int difficulty, hp, gaugeBefore, gaugeAfter;
    };
    const Case cases[] = {
        {48, true, 0, 500, 0, 99},   {55, false, 0, 500, 0, 99},      {70, false, 3, 500, 0, 68},
        {70, true, 0, 500, 0, 144},  {100, true, 0, 500, 0, 207},     {55, false, 0, 204, 0, 99},
        {55, false, 0, 203, 0, 198}, {70, false, 1, 500, 2950, 3000}, {0, false, 1, 500, 7, 7},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        g_players[1].character = c.du ? CHARACTER_DU : CHARACTER_VE;
        Active().hp = (int16_t)c.hp;
        Active().state = PLAYER_STATE_STAND;
        g_specialGauge = (uint16_t)c.gaugeBefore;
        MakeRow(c.damage, 7);
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDA, kTestImage, 0), nullptr);
        EXPECT_EQ(g_specialGauge, c.gaugeAfter)
            << c.damage << (c.du ? " with Du" : "") << " d" << c.difficulty << " hp " << c.hp;
    }
}

// Only the active character is hit, and not while it cannot be.
TEST_F(EnemyShots, WhoCanBeHit) {
    struct Case {
        const char* what;
        void (*set)();
        bool hit;
    };
    const Case cases[] = {
        {"plain", [] {}, true},
        {"invulnerable", [] { g_players[0].invulnerableTimer = 1; }, false},
        {"holding an enemy", [] { g_players[0].holdingEnemy = 1; }, false},
        {"down", [] { g_players[0].state = PLAYER_STATE_DOWN; }, false},
        {"knocked out", [] { g_players[0].state = PLAYER_STATE_KO; }, false},
        {"no life", [] { g_players[0].hp = 0; }, false},
        {"input lock", [] { g_inputLock = 1; }, false},
        {"tag flash", [] { g_tagFlashTimer = 1; }, false},
        {"hurt", [] { g_players[0].state = PLAYER_STATE_HURT; }, true},
        {"the partner under it, the active one away",
         [] {
             g_players[1].x = g_players[0].x;
             g_players[1].y = g_players[0].y;
             g_players[0].x = 700.0f;
         },
         false},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 2; k++) {
            ClearPlayerHeader(&g_players[k]);
            g_players[k].index = (uint8_t)k;
            g_players[k].hp = 500;
        }
        PutTarget(400.0f, kFloorY);
        g_players[1].x = 100.0f;
        g_inputLock = 0;
        g_tagFlashTimer = 0;
        c.set();
        const int before = g_players[0].hp;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 392.0f, kFloorY - 20, 0);
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        UpdateEnemyShot(obj);
        EXPECT_EQ(g_players[0].hp != before, c.hit) << c.what;
        EXPECT_EQ(g_players[1].hp, 500) << c.what;
        EXPECT_EQ(obj->state == 0, c.hit) << c.what;
        obj->state = 0;
    }
    g_inputLock = 0;
    g_tagFlashTimer = 0;
}

// Box: 14 × 14 around the point 16 px above the feet against width / 2 ×
// height / 2, strict. Round: the truncated points closer than width / 2 + 14.
TEST_F(EnemyShots, EdgesThatOnlyTouchDoNotHit) {
    struct Case {
        bool round;
        float dx, dy; // box centre − hurt-box centre
        bool hit;
    };
    const Case cases[] = {
        {false, 30, 0, false}, {false, 29.5f, 0, true}, {false, -30, 0, false}, {false, 0, 30, false},
        {false, 0, -29, true}, {false, 29, 29, true},   {true, 30, 0, false},   {true, 29, 0, true},
        {true, 18, 24, false}, {true, 18, 23, true},    {true, 0, -30, false},  {true, 29.5f, 0, true},
    };
    for (const Case& c : cases) {
        FreshActive();
        // The box sits 8 px ahead of and 4 px below the attacker.
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 400.0f + c.dx - 8, kFloorY - 16 + c.dy - 4, 0);
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        obj->round = c.round ? 1 : 0;
        UpdateEnemyShot(obj);
        EXPECT_EQ(Active().hp < 500, c.hit) << (c.round ? "round " : "box ") << c.dx << ", " << c.dy;
        obj->state = 0;
    }
}

// Reactions of a survivor by kind, on the ground and in the air. The shot
// travels right (s = +1), so the character turns left to face it and is
// thrown right.
TEST_F(EnemyShots, ReactionsByKind) {
    struct Case {
        int kind;
        bool air;
        int stunBefore;
        uint8_t state;
        float vx, vy;
        uint8_t airborne;
    };
    const float keep = 99.0f; // the velocity before the hit
    const Case cases[] = {
        {0, false, 0, PLAYER_STATE_HURT, 14.0f, keep, 0},  {1, true, 0, PLAYER_STATE_HURT, 5.0f, -5.5f, 1},
        {2, false, 39, PLAYER_STATE_HURT, 14.0f, keep, 0}, {0, false, 40, PLAYER_STATE_DOWN, 5.0f, -5.5f, 1},
        {3, false, 0, PLAYER_STATE_DOWN, 16.0f, -5.0f, 1}, {4, false, 0, PLAYER_STATE_DOWN, 0.5f, -11.5f, 1},
        {5, true, 0, PLAYER_STATE_DOWN, 0.2f, -7.0f, 1},   {6, true, 0, PLAYER_STATE_DOWN, 0.05f, 18.0f, 1},
        {7, false, 0, PLAYER_STATE_STAND, keep, keep, 0},  {8, true, 0, PLAYER_STATE_STAND, keep, keep, 1},
        {9, false, 0, PLAYER_STATE_DOWN, 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        FreshActive();
        Active().stateTick = 77;
        Active().reaction = 55;
        Active().facing = 0;
        Active().vx = Active().vy = keep;
        Active().airborne = c.air ? 1 : 0;
        Active().onSlope = 1;
        Active().stunGauge = (int16_t)c.stunBefore;
        PutTarget(400.0f, kFloorY);
        ActionRecord& a = MakeRow(70, c.kind);
        a.gauge = 60;
        a.hurtTime = 30;
        a.hitStop = 12;
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDA, kTestImage, 0), nullptr);
        const PlayerState& p = Active();
        const std::string what = "kind " + std::to_string(c.kind) + (c.air ? " air" : " ground");
        EXPECT_EQ(p.hp, 430) << what;
        EXPECT_EQ(p.state, c.state) << what;
        EXPECT_EQ(p.facing, 1) << what << ": turned toward the attack";
        EXPECT_FLOAT_EQ(p.vx, c.vx) << what;
        EXPECT_FLOAT_EQ(p.vy, c.vy) << what;
        EXPECT_EQ(p.airborne, c.airborne) << what;
        const bool reacts = c.kind <= 6 || c.kind == 9;
        EXPECT_EQ(p.stateTick, reacts ? 0 : 77) << what;
        EXPECT_EQ(p.reaction, reacts ? c.kind : 55) << what;
        EXPECT_EQ(p.stunGauge, c.kind <= 2 ? c.stunBefore + 60 : c.stunBefore) << what;
        EXPECT_EQ(p.hitStop, 12) << what;
        EXPECT_EQ(p.hurtTime, 30) << what;
        EXPECT_EQ(p.onSlope, c.airborne ? 0 : 1) << what;
        EXPECT_EQ(p.poisonTimer, 0) << what;
    }
}

// A killing hit knocks out; slow motion when the partner is out too, else
// the flash. Kinds 0-2 fly as in the air, 3-6 as tabled, 7-9 keep their
// velocity.
TEST_F(EnemyShots, KillingHits) {
    struct Case {
        int kind;
        bool partnerOut;
        float vx, vy;
    };
    const Case cases[] = {
        {0, false, 5.0f, -5.5f},  {2, true, 5.0f, -5.5f}, {3, false, 16.0f, -5.0f},
        {6, false, 0.05f, 18.0f}, {7, true, 1.0f, 2.0f},  {9, false, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        FreshActive();
        Active().hp = 70;
        Active().vx = 1.0f;
        Active().vy = 2.0f;
        Active().stateTick = 9;
        PutTarget(400.0f, kFloorY);
        g_players[1].hp = c.partnerOut ? 0 : 500;
        g_slowMotionFrames = 0;
        g_flashTimer = g_flashLength = 0;
        MakeRow(80, c.kind);
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDI, kTestImage, 0), nullptr);
        const PlayerState& p = Active();
        EXPECT_EQ(p.hp, 0) << c.kind;
        EXPECT_EQ(p.state, PLAYER_STATE_KO) << c.kind;
        EXPECT_EQ(p.airborne, 1);
        EXPECT_EQ(p.stateTick, 0);
        EXPECT_EQ(p.reaction, c.kind);
        EXPECT_FLOAT_EQ(p.vx, c.vx) << c.kind;
        EXPECT_FLOAT_EQ(p.vy, c.vy) << c.kind;
        EXPECT_EQ(g_slowMotionFrames, c.partnerOut ? 42 : 0) << c.kind;
        EXPECT_EQ(g_flashTimer, c.partnerOut ? 0 : 8);
        EXPECT_EQ(g_flashLength, c.partnerOut ? 0 : 10);
        EXPECT_EQ(p.poisonTimer, 0) << "only a survivor is poisoned";
    }
}

// Hit-stop of 3 or more shakes the screen 1.5 times as long, unless it
// already shakes longer; the attached box freezes its enemy too; a
// standing free-flying shot turns the character toward its position.
TEST_F(EnemyShots, HitStopShakeAndFacing) {
    struct Case {
        int hitStop, shakeBefore, shakeAfter;
    };
    for (const Case& c : {Case{16, 0, 24}, Case{16, 30, 30}, Case{3, 0, 4}, Case{2, 0, 0}, Case{5, 7, 7}}) {
        FreshActive();
        g_shakeTimer = c.shakeBefore;
        MakeRow(10, 7).hitStop = (uint16_t)c.hitStop;
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDA, kTestImage, 0), nullptr);
        EXPECT_EQ(g_shakeTimer, c.shakeAfter) << c.hitStop << " over " << c.shakeBefore;
        EXPECT_EQ(Active().hitStop, c.hitStop);
        EXPECT_EQ(g_enemySlots[0].hitStop, c.hitStop) << "attached: the enemy freezes too";
        EXPECT_EQ(g_enemySlots[0].attackConnected, 1);
    }
    g_shakeTimer = 0;

    // Free-flying objects: a moving one by its travel side, a standing one by
    // its position (unchanged when level), and the enemy does not freeze.
    struct Turn {
        float speed, dx;
        uint8_t shotFacing, facingBefore, facingAfter;
    };
    const Turn turns[] = {
        {2, 10, 1, 1, 0}, {2, 10, 0, 0, 1}, {0, 10, 1, 1, 0}, {0, -10, 0, 0, 1}, {0, 0, 0, 1, 1}};
    for (const Turn& t : turns) {
        FreshActive();
        Active().facing = t.facingBefore;
        PutTarget(400.0f, kFloorY);
        ActionRecord& a = MakeRow(10, 7);
        a.freeFlying = 1;
        a.launchSpeed = t.speed;
        EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 400.0f + t.dx - 8, kFloorY - 20, 0, kTestImage, 0);
        AttackObject* obj = Fire(e);
        ASSERT_NE(obj, nullptr);
        obj->facing = t.shotFacing;
        obj->x = 400.0f + t.dx; // a free-flying object does not ride its enemy
        UpdateEnemyShot(obj);
        ASSERT_EQ(Active().hp, 490);
        EXPECT_EQ(Active().facing, t.facingAfter) << t.speed << " " << t.dx;
        EXPECT_EQ(e.hitStop, 0);
    }
}

// An object that persists through its hit stays live and ages on.
TEST_F(EnemyShots, APersistingObjectStaysAfterItsHit) {
    MakeRow(10, 7);
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 392.0f, kFloorY - 20, 0, kTestImage, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    obj->persistsOnHit = 1;
    UpdateEnemyShot(obj);
    EXPECT_EQ(Active().hp, 490);
    EXPECT_EQ(obj->state, 1);
    EXPECT_EQ(obj->age, 1);
}

// Kdi's slam poisons a survivor: 600 on difficulties 0-1, 900 from 2 on.
TEST_F(EnemyShots, KdiPoisonsBySurvivorAndDifficulty) {
    for (int d = 0; d <= 4; d++) {
        g_difficulty = (uint8_t)d;
        FreshActive();
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDI), nullptr);
        EXPECT_EQ(Active().poisonTimer, d >= 2 ? 900 : 600) << d;
        FreshActive();
        ASSERT_NE(HitOnce(ENEMY_TYPE_KDA), nullptr);
        EXPECT_EQ(Active().poisonTimer, 0) << "Kda does not poison";
    }
}

// ---------------------------------------------------------------- map contact and lifetimes

// A live map-hitting shot that meets the floor bounces off upward at speed
// 8, harmless, with a shot-end effect; out of the field it ends. Rows
// without map contact are never culled.
TEST_F(EnemyShots, MapHittingRowBouncesAndIsCulled) {
    ActionRecord& a = MakeRow(10, 0);
    a.freeFlying = 1;
    a.hitsMap = 1;
    PutTarget(2000.0f, 0.0f);
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 400.0f, 0, kTestImage, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    // Falling from above the floor (row 15 starts at y 480) into it.
    obj->xHistory[0] = 308;
    obj->yHistory[0] = 450;
    obj->x = 308.0f;
    obj->y = 470.0f;
    obj->age = 20;
    SeedRandom(SeedGiving({{32, 5}}));
    UpdateEnemyShot(obj);
    EXPECT_EQ(obj->state, 2);
    EXPECT_EQ(obj->angle, 53);
    EXPECT_FLOAT_EQ(obj->vx, 8 * g_cosTable[53] / 256);
    EXPECT_FLOAT_EQ(obj->vy, 8 * g_negSinTable[53] / 256);
    EXPECT_LT(obj->vy, 0.0f);
    EXPECT_EQ(obj->age, 1) << "age 0, then the frame's ageing";
    EXPECT_NE(FindEffect(EFFECT_SHOT_END), nullptr);

    struct Case {
        float x, y;
        bool hitsMap, ends;
    };
    const Case cases[] = {
        {-4, 100, true, false},     {-4.5f, 100, true, true}, {803.9f, 100, true, false},
        {804, 100, true, true},     {400, -4, true, false},   {400, -5, true, true},
        {400, 539.5f, true, false}, {400, 540, true, true},   {-100, 100, false, false},
        {400, 900, false, false},
    };
    ClearMap();
    for (const Case& c : cases) {
        a.hitsMap = c.hitsMap ? 1 : 0;
        obj->state = 1;
        obj->x = c.x;
        obj->y = c.y;
        obj->xHistory[0] = (int16_t)c.x;
        obj->yHistory[0] = (int16_t)c.y;
        UpdateEnemyShot(obj);
        EXPECT_EQ(obj->state == 0, c.ends) << c.x << ", " << c.y << (c.hitsMap ? "" : " (no map contact)");
    }
    // A bounced shot (state 2) is neither culled nor hits.
    a.hitsMap = 1;
    obj->state = 2;
    obj->x = 2000.0f;
    UpdateEnemyShot(obj);
    EXPECT_EQ(obj->state, 2);
}

// Mended: an object whose owner link is outside the slot table ends.
TEST_F(EnemyShots, AnOwnerOutsideTheSlotsEndsTheObject) {
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 392.0f, kFloorY - 20, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    obj->ownerIndex = ENEMY_SLOT_COUNT;
    UpdateEnemyShot(obj);
    EXPECT_EQ(obj->state, 0);
    EXPECT_EQ(Active().hp, 500);
}

// ---------------------------------------------------------------- the slams played out

// From the jump to the landing the slam box rides the moving Kda, then the
// landing (the slide) ends it; it hits nobody out of reach.
TEST_F(EnemyShots, TheSlamFollowsKdaAndEndsAtTheLanding) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 0);
    e.age = 1;
    PutTarget(2000.0f, kFloorY);
    AttackObject& obj = g_attackObjects[0];
    int frames = 0, ridden = 0, landedAt = -1, endedAt = -1;
    bool sawSpawn = false;
    while (frames < 100 && endedAt < 0) {
        UpdateAttackObjects();
        if (obj.state != 0) {
            ASSERT_FLOAT_EQ(obj.x, e.x + 8) << frames;
            ASSERT_FLOAT_EQ(obj.y, e.y + 4) << frames;
            ridden++;
        } else if (sawSpawn) {
            endedAt = frames;
        }
        Frame();
        if (obj.state != 0 && !sawSpawn) {
            sawSpawn = true;
            EXPECT_EQ(e.frame, 2);
            EXPECT_EQ(e.airborne, 1) << "spawned with the jump";
            EXPECT_EQ(g_sePlayed[SE_ACT01], 1);
        }
        if (landedAt < 0 && e.action == 1) landedAt = frames;
        frames++;
    }
    ASSERT_TRUE(sawSpawn);
    ASSERT_GT(landedAt, 0);
    EXPECT_EQ(endedAt, landedAt + 1) << "the pass after the landing";
    EXPECT_GT(ridden, 10) << "rode the flight";
    EXPECT_EQ(Active().hp, 500);
}

// A Kda slam that meets the team hits once (difficulty 1: 500 to 430),
// freezes Kda for the hit-stop, and is gone.
TEST_F(EnemyShots, TheSlamHitsOnceAndFreezesKda) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 0);
    e.age = 1;
    PutTarget(400.0f, kFloorY);
    AttackObject& obj = g_attackObjects[0];
    int hits = 0;
    for (int f = 0; f < 120; f++) {
        const int hp = Active().hp;
        UpdateAttackObjects();
        if (Active().hp != hp) {
            hits++;
            EXPECT_EQ(e.hitStop, 16);
            EXPECT_EQ(e.attackConnected, 1);
            EXPECT_EQ(obj.state, 0);
            const float x = e.x;
            Frame();
            EXPECT_FLOAT_EQ(e.x, x) << "frozen";
            EXPECT_EQ(e.hitStop, 15);
            continue;
        }
        Frame();
    }
    EXPECT_EQ(hits, 1);
    const PlayerState& p = Active();
    EXPECT_EQ(p.hp, 430);
    EXPECT_EQ(p.shownHp, 500);
    EXPECT_EQ(p.damageTrailTimer, 48);
    EXPECT_EQ(p.state, PLAYER_STATE_HURT);
    EXPECT_EQ(p.hurtTime, 24);
    EXPECT_EQ(p.hitStop, 16);
    EXPECT_EQ(p.stunGauge, 60);
    EXPECT_EQ(p.facing, 1) << "turned to the slam";
    EXPECT_FLOAT_EQ(p.vx, 14.0f) << "pushed away from its facing by 0.2 × 70";
    EXPECT_EQ(g_shakeTimer, 24);
    EXPECT_EQ(g_specialGauge, 105) << "trunc(70 × 1.0 × 1.5)";
    EXPECT_NE(FindEffect(EFFECT_HIT), nullptr);
}

// A Kda that is hit leaves its action: its slam vanishes in the next pass.
TEST_F(EnemyShots, TheSlamEndsWhenKdaIsHit) {
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 300.0f, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    UpdateAttackObjects();
    EXPECT_EQ(obj->state, 1);
    e.state = ENEMY_STATE_HURT;
    UpdateAttackObjects();
    EXPECT_EQ(obj->state, 0);
    EXPECT_EQ(Active().hp, 500);
}

// A slam that never lands (over a pit) runs out once its age passes 96.
TEST_F(EnemyShots, TheSlamRunsOutAfterItsLife) {
    EnemySlot& e = Attacker(ENEMY_TYPE_KDA, 300.0f, 100.0f, 0);
    AttackObject* obj = Fire(e);
    ASSERT_NE(obj, nullptr);
    for (int k = 1; k <= 96; k++) {
        UpdateAttackObjects();
        ASSERT_EQ(obj->state, 1) << k;
    }
    UpdateAttackObjects();
    EXPECT_EQ(obj->state, 0);
    EXPECT_EQ(obj->age, 97);
}

} // namespace
