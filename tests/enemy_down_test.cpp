// The hurt and down states: the stun and its hang, recovery, gravity by
// knock-back kind, wall and floor bounces, get-up, death and its timing,
// hits on enemies lying down by difficulty, the chain hold and the chain
// close, waves and the area clear with its music, grabs, Kdf's flight, the
// boss rules, and the tag-in dash's prediction on a copy.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "enemy/enemy.h"
#include "platform/sound.h"
#include "player/characters.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/hit_world.h"
#include "support/stage_fixture.h"

namespace {

class EnemyDown : public HitWorld {
  protected:
    // A downed enemy: in the air at (x, y) or lying on the floor.
    static EnemySlot& Down(int slot, float x, float y, bool airborne, int knockback = KNOCKBACK_STUN) {
        EnemySlot& e = Stand(slot, x);
        e.y = y;
        e.yHistory[0] = (int16_t)y;
        e.state = ENEMY_STATE_DOWN;
        e.image = ENEMY_IMAGE_DOWN;
        e.airborne = airborne ? 1 : 0;
        e.knockback = (uint8_t)knockback;
        return e;
    }
    // Updates until the slot leaves the state, at most `limit`; the count.
    static int UpdatesUntilLeaves(const EnemySlot& e, uint8_t state, int limit) {
        for (int n = 1; n <= limit; n++) {
            Frame();
            if (e.state != state) return n;
        }
        return -1;
    }
};

// Hit in the air with the hang, an enemy keeps its height for 8 frames (its
// horizontal motion goes on), then falls with gravity 0.56 by whole pixels.
TEST_F(EnemyDown, HurtHangThenFallByWholePixels) {
    EnemySlot& e = Stand(0, 400.0f);
    e.state = ENEMY_STATE_HURT;
    e.y = 300.0f;
    e.airborne = 1;
    e.knockback = KNOCKBACK_STUN_HANG;
    e.vx = 0.25f;
    e.vy = -5.5f;
    e.stunTime = 100;
    for (int i = 0; i < 8; i++) {
        Frame();
        EXPECT_FLOAT_EQ(e.y, 300.0f) << i;
        EXPECT_FLOAT_EQ(e.vy, -5.5f) << "no gravity in the hang";
        EXPECT_FLOAT_EQ(e.vx, 0.25f) << "no drag in the hang";
    }
    EXPECT_FLOAT_EQ(e.x, 402.0f);
    Frame();
    EXPECT_FLOAT_EQ(e.vy, (float)(-5.5f + 0.56));
    EXPECT_FLOAT_EQ(e.y, 296.0f) << "-4.94 moves 4 pixels";
    EXPECT_FLOAT_EQ(e.vx, 0.24f) << "air drag 24:1";
    EXPECT_EQ(e.image, ENEMY_IMAGE_HURT);
    // Hit-stopped, it stays where it is.
    e.hitStop = 2;
    const float x = e.x, y = e.y, vy = e.vy;
    Frame();
    EXPECT_FLOAT_EQ(e.x, x);
    EXPECT_FLOAT_EQ(e.y, y);
    EXPECT_FLOAT_EQ(e.vy, vy);
}

// The stun ends at its time unless the boss stun window runs: standing or in
// the air, facing the active character; a boss restarts its phase clock
// (the second clock for slot 1 while it runs), except the stage-2 and
// stage-4 pairs in their last phase.
TEST_F(EnemyDown, HurtRecovery) {
    struct Case {
        const char* name;
        int slot;
        bool airborne, boss;
        int stunWindow, stage, phasesLeft, tick2;
        uint8_t state;
        int tick, tick2After;
    };
    const Case cases[] = {
        {"ground", 0, false, false, 0, 1, 3, 0, ENEMY_STATE_IDLE, 50, 0},
        {"air", 0, true, false, 0, 1, 3, 0, ENEMY_STATE_AIR, 50, 0},
        {"stun window", 0, false, false, 5, 1, 3, 0, ENEMY_STATE_HURT, 50, 0},
        {"boss", 0, false, true, 0, 1, 3, 30, ENEMY_STATE_IDLE, 0, 30},
        {"boss in slot 1", 1, false, true, 0, 1, 3, 30, ENEMY_STATE_IDLE, 50, 0},
        {"boss in slot 1, second clock idle", 1, false, true, 0, 1, 3, 0, ENEMY_STATE_IDLE, 0, 0},
        {"stage 2, last phase", 0, false, true, 0, 2, 1, 30, ENEMY_STATE_IDLE, 50, 30},
        {"stage 4, last phase", 1, false, true, 0, 4, 1, 30, ENEMY_STATE_IDLE, 50, 30},
        {"stage 4, earlier phase", 0, false, true, 0, 4, 2, 30, ENEMY_STATE_IDLE, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_stage = c.stage;
        g_bossStunWindow = (uint8_t)c.stunWindow;
        g_bossPhase.tick = 50;
        g_bossPhase.tick2 = (uint16_t)c.tick2;
        g_enemySlots[0].phasesLeft = (uint8_t)c.phasesLeft;
        PutTarget(100.0f, kFloorY);
        EnemySlot& e = Stand(c.slot, 400.0f);
        if (c.slot == 0) e.phasesLeft = (uint8_t)c.phasesLeft;
        e.state = ENEMY_STATE_HURT;
        e.isBoss = c.boss ? 1 : 0;
        e.stunTime = 20;
        e.age = 20;
        e.comboDamage = 300;
        e.floorHits = 2;
        if (c.airborne) {
            e.y = 200.0f;
            e.airborne = 1;
        }
        Frame();
        EXPECT_EQ(e.state, c.state);
        EXPECT_EQ(g_bossPhase.tick, c.tick);
        EXPECT_EQ(g_bossPhase.tick2, c.tick2After);
        if (c.state == ENEMY_STATE_HURT) continue;
        EXPECT_EQ(e.image, c.airborne ? ENEMY_IMAGE_AIR : ENEMY_IMAGE_STAND);
        EXPECT_EQ(e.age, 1);
        EXPECT_EQ(e.comboDamage, 0);
        EXPECT_EQ(e.floorHits, 0);
        EXPECT_EQ(e.facing, 1) << "toward the active character on its left";
    }
}

// One airborne update by knock-back kind: the gravity of each, its cap, and
// the trip that turns into a pop-up.
TEST_F(EnemyDown, DownGravityByKind) {
    struct Case {
        const char* name;
        int kind;
        bool heavy;
        int age;
        float vy0, vy, vx;
        float step; // how far y moved
        int kindAfter;
    };
    const Case cases[] = {
        {"hang", KNOCKBACK_STUN_HANG, false, 3, -5.5f, -5.5f, 1.0f, 0.0f, KNOCKBACK_STUN_HANG},
        {"hang over", KNOCKBACK_STUN_HANG, false, 8, -5.5f, -4.94f, 1.0f, -4.94f, KNOCKBACK_STUN_HANG},
        {"blow-away", KNOCKBACK_BLOW_AWAY, false, 3, 0.0f, 0.5f, 1.0f, 0.5f, KNOCKBACK_BLOW_AWAY},
        {"blow-away cap", KNOCKBACK_BLOW_AWAY, false, 3, 11.8f, 12.0f, 1.0f, 12.0f, KNOCKBACK_BLOW_AWAY},
        {"blow-away, heavy", KNOCKBACK_BLOW_AWAY, true, 3, 0.0f, 0.6f, 1.0f, 0.6f, KNOCKBACK_BLOW_AWAY},
        {"blow-away, heavy cap", KNOCKBACK_BLOW_AWAY, true, 3, 7.9f, 8.0f, 1.0f, 8.0f, KNOCKBACK_BLOW_AWAY},
        {"launch, rising", KNOCKBACK_LAUNCH, false, 3, -5.0f, -4.65f, 1.0f, -4.65f, KNOCKBACK_LAUNCH},
        {"launch, top", KNOCKBACK_LAUNCH, false, 3, -1.0f, -0.4f, 1.0f, -0.4f, KNOCKBACK_LAUNCH},
        {"pop-up cap", KNOCKBACK_POP_UP, false, 3, 7.8f, 8.0f, 1.0f, 8.0f, KNOCKBACK_POP_UP},
        {"slam", KNOCKBACK_SLAM, false, 3, 18.0f, 18.0f, 1.0f, 18.0f, KNOCKBACK_SLAM},
        {"trip", KNOCKBACK_TRIP, false, 3, 3.0f, -0.6f, 0.95f, -0.6f, KNOCKBACK_TRIP},
        {"trip into pop-up", KNOCKBACK_TRIP, false, 9, 3.0f, -0.6f, 0.95f, -0.6f, KNOCKBACK_POP_UP},
        {"fling", KNOCKBACK_FLING, false, 3, 7.9f, 8.0f, 1.0f, 8.0f, KNOCKBACK_FLING},
        {"stun", KNOCKBACK_STUN, false, 3, 6.8f, 7.0f, 1.0f, 7.0f, KNOCKBACK_STUN},
        {"stun 2", KNOCKBACK_STUN_2, false, 3, 0.0f, 0.56f, 1.0f, 0.56f, KNOCKBACK_STUN_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& e = Down(0, 400.0f, 200.0f, true, c.kind);
        e.heavyFall = c.heavy ? 1 : 0;
        e.age = c.age;
        e.vx = 1.0f;
        e.vy = c.vy0;
        e.hp = 500;
        Frame();
        EXPECT_FLOAT_EQ(e.vy, c.vy);
        EXPECT_FLOAT_EQ(e.vx, c.vx);
        EXPECT_FLOAT_EQ(e.y, 200.0f + c.step);
        EXPECT_FLOAT_EQ(e.x, 400.0f + c.vx);
        EXPECT_EQ(e.knockback, c.kindAfter);
        if (c.kindAfter != c.kind) {
            EXPECT_EQ(e.age, 1) << "the pop-up starts its own clock";
        }
    }
}

// A blown-away enemy that meets the side of the arena bounces back once:
// vy -9, hit-stop 8, shake 24, the chain hold back at 36; heavy from then on.
TEST_F(EnemyDown, WallBounceOnce) {
    EnemySlot& e = Down(0, 40.0f, 200.0f, true, KNOCKBACK_BLOW_AWAY);
    e.vx = -16.0f;
    e.vy = -5.0f;
    e.hp = 500;
    e.chainHoldTimer = 50;
    Frame();
    EXPECT_FLOAT_EQ(e.x, 24.0f);
    EXPECT_EQ(e.heavyFall, 0) << "the first frame at the side only stops it";
    Frame();
    EXPECT_EQ(e.heavyFall, 1);
    EXPECT_EQ(e.facing, 1);
    EXPECT_FLOAT_EQ(e.vx, 1.6f);
    EXPECT_FLOAT_EQ(e.vy, -9.0f);
    EXPECT_EQ(e.hitStop, 7) << "8, one counted off";
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(g_shakeTimer, 24);
    EXPECT_EQ(e.chainHoldTimer, 36) << "hit-stopped from the bounce on";
    EXPECT_EQ(ActiveEffects(EFFECT_WALL_BLAST), 1);
    // Back against the wall, no second bounce.
    Frames(8);
    e.vx = -16.0f;
    Frames(3);
    EXPECT_EQ(ActiveEffects(EFFECT_WALL_BLAST), 1);
    EXPECT_GT(e.vy, -9.0f + 0.6f * 2);
}

// A slammed enemy bounces once off the floor, on the update after it lands:
// up at -9 when the slam lasted at most 3 frames, else -5, and falls on as a
// plain stun.
TEST_F(EnemyDown, FloorBounceAfterASlam) {
    struct Case {
        float y;
        bool airborne;
        int updates;
        float vy;
    };
    const Case cases[] = {{kFloorY, false, 1, -9.0f}, {420.0f, true, 4, -9.0f}, {402.0f, true, 5, -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        EnemySlot& e = Down(0, 400.0f, c.y, c.airborne, KNOCKBACK_SLAM);
        e.vy = 18.0f;
        e.hp = 500;
        e.chainHoldTimer = 80;
        int n = 0;
        while (n < 20 && e.heavyFall == 0) {
            Frame();
            n++;
        }
        EXPECT_EQ(n, c.updates);
        EXPECT_FLOAT_EQ(e.vy, c.vy);
        EXPECT_EQ(e.knockback, KNOCKBACK_STUN);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.hitStop, 15);
        EXPECT_EQ(g_shakeTimer, 24);
        EXPECT_EQ(e.chainHoldTimer, 36);
        EXPECT_EQ(ActiveEffects(EFFECT_FLOOR_BLAST), 1);
        Frames(60);
        EXPECT_EQ(ActiveEffects(EFFECT_FLOOR_BLAST), 1) << "once";
        EXPECT_EQ(e.airborne, 0);
    }
}

// A living enemy gets up at age 556 on the floor (Kde 800); its age jumps to
// 500 on the first grounded update. From difficulty 2 it is out of reach
// for 48 (64 from difficulty 3) frames after.
TEST_F(EnemyDown, GetUp) {
    struct Case {
        int type, difficulty, updates, hitWindow;
    };
    const Case cases[] = {
        {ENEMY_TYPE_KDA, 0, 57, 0},  {ENEMY_TYPE_KDA, 1, 57, 0},  {ENEMY_TYPE_KDA, 2, 57, 47},
        {ENEMY_TYPE_KDA, 3, 57, 63}, {ENEMY_TYPE_KDA, 4, 57, 63}, {ENEMY_TYPE_KDE, 1, 301, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.difficulty);
        SetUp();
        g_difficulty = (uint8_t)c.difficulty;
        PutTarget(700.0f, kFloorY);
        EnemySlot& e = Down(0, 400.0f, kFloorY, false);
        e.type = (uint8_t)c.type;
        e.facing = 1;
        e.hp = 500;
        e.comboDamage = 40;
        Frame();
        EXPECT_EQ(e.age, 501);
        EXPECT_EQ(UpdatesUntilLeaves(e, ENEMY_STATE_DOWN, 400), c.updates - 1);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        EXPECT_EQ(e.image, ENEMY_IMAGE_STAND);
        EXPECT_EQ(e.hitWindow, c.hitWindow);
        EXPECT_EQ(e.comboDamage, 0);
        EXPECT_EQ(e.facing, 0);
    }
    // In the air at that age it stays down and its clock starts over.
    SetUp();
    EnemySlot& e = Down(0, 400.0f, 100.0f, true);
    e.hp = 500;
    e.age = 600;
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_DOWN);
    EXPECT_EQ(e.age, 1);
}

// A dead enemy dies 33 updates after it last landed: the landing sets its
// age to 0, the next grounded update 500, death comes at 532. A hit that
// throws it up again starts the count over.
TEST_F(EnemyDown, DeathComesThirtyThreeUpdatesAfterTheLastLanding) {
    Stand(1, 700.0f); // another enemy keeps the area going
    EnemySlot& e = Down(0, 400.0f, 440.0f, true);
    e.hp = -20;
    e.vy = 7.0f;
    e.scoreValue = 150;
    int n = 0;
    while (e.airborne && n < 10) {
        Frame();
        n++;
    }
    ASSERT_EQ(e.airborne, 0);
    EXPECT_EQ(e.age, 1) << "the landing set it to 0";
    Frames(10);
    // Thrown up again by a hit.
    e.airborne = 1;
    e.vy = -3.0f;
    e.y -= 10.0f;
    n = 0;
    while (e.airborne && n < 20) {
        Frame();
        n++;
    }
    ClearSoundEffectFlags();
    EXPECT_EQ(UpdatesUntilLeaves(e, ENEMY_STATE_DOWN, 100), 33);
    EXPECT_EQ(e.state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_score, 150u);
    EXPECT_EQ(g_shakeTimer, 16);
    EXPECT_EQ(g_sePlayed[SE_EDEAD], 1);
    EXPECT_EQ(ActiveEffects(EFFECT_DEFEAT_FLASH), 2);
    EXPECT_EQ(g_areaEndCounter, 0);
}

// On difficulty 0 an enemy lying on the floor can be hit again; on 1 until
// its second landing; from 2 never. A dead one never.
TEST_F(EnemyDown, HitsOnAnEnemyLyingDown) {
    struct Case {
        int difficulty, floorHitsBefore, hp;
        bool hittable;
    };
    const Case cases[] = {
        {0, 4, 500, true},  {1, 0, 500, true},  {1, 1, 500, false},
        {2, 0, 500, false}, {4, 0, 500, false}, {0, 0, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << " " << c.floorHitsBefore << " " << c.hp);
        SetUp();
        g_difficulty = (uint8_t)c.difficulty;
        Stand(1, 700.0f);
        EnemySlot& e = Down(0, 400.0f, kFloorY, false);
        e.hp = (int16_t)c.hp;
        e.floorHits = (uint8_t)c.floorHitsBefore;
        Frame();
        EXPECT_EQ(e.floorHits, c.floorHitsBefore + 1);
        EXPECT_EQ(e.hasLanded, 1);
        Strike(0, KO_MOVE_STRIKE_1, e);
        EXPECT_EQ(g_chainCount, c.hittable ? 1 : 0);
    }
}

// The chain hold runs out on the downed target: the chain closes with its
// CP award (read from the marks before they are cleared), and in the air
// the enemy cannot be hit until it lands.
TEST_F(EnemyDown, ChainHoldRunsOutAndClosesTheChain) {
    EnemySlot& e = Down(0, 400.0f, 200.0f, true);
    e.hp = 500;
    e.vy = -12.0f;
    e.chainHoldTimer = 2;
    g_chainTarget = 0;
    g_chainCount = 7;
    g_maxChain = 3;
    g_chainDamage = 900;
    g_correctionRate = 0.7f;
    g_cpBase = 9;
    g_tagComboCount = 2;
    g_chainBonusMarks[0] = 2;
    g_chainBonusMarks[1] = 5;
    g_chainBonusMarkTimers[0] = g_chainBonusMarkTimers[1] = 128;
    g_items[3].active = 1;
    Frame();
    EXPECT_EQ(g_chainCount, 7);
    Frame();
    EXPECT_EQ(g_chainCount, 0);
    EXPECT_EQ(g_lastChainLength, 7);
    EXPECT_EQ(g_maxChain, 7);
    EXPECT_EQ(g_chainEndTimer, 128);
    EXPECT_EQ(g_lastChainDamage, 900);
    EXPECT_EQ(g_chainDamage, 0);
    EXPECT_EQ(g_chainTarget, INDEX_NONE);
    EXPECT_FLOAT_EQ(g_correctionRate, 1.0f);
    EXPECT_EQ(g_cpBase, 1);
    EXPECT_EQ(g_tagComboCount, 0);
    EXPECT_EQ(g_chainBonusMarkTimers[0], 129);
    EXPECT_EQ(g_chainBonusMarkTimers[1], 129);
    EXPECT_EQ(g_chainBonusMarkTimers[2], 0);
    EXPECT_EQ(g_cpTotal, 360) << "two marks: 2 x 3 stocks x 100, x 1.2 with Ko, halved outside boss areas";
    EXPECT_EQ(g_items[3].homing, 1);
    EXPECT_EQ(e.hitWindow, 199);
    // Its hit window opening while the hold runs closes the chain at once.
    SetUp();
    EnemySlot& w = Down(0, 400.0f, 200.0f, true);
    w.hp = 500;
    w.chainHoldTimer = 50;
    w.hitWindow = 5;
    g_chainTarget = 0;
    g_chainCount = 2;
    Frame();
    EXPECT_EQ(g_chainCount, 0);
}

// The chain close outside and inside boss areas, and in practice.
TEST_F(EnemyDown, ChainCloseItemsAndPractice) {
    struct Case {
        const char* name;
        int bossStage;
        bool phase, practice, attracted;
    };
    const Case cases[] = {
        {"ordinary area", 0, false, false, true},
        {"boss area between phases", 5, false, false, false},
        {"boss area in a phase", 5, true, false, true},
        {"practice", 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_bossStage = c.bossStage;
        g_bossPhase.active = c.phase ? 1 : 0;
        g_practiceMode = c.practice ? 1 : 0;
        g_items[0].active = 1;
        g_itemCount = 40;
        g_cpTotal = 5000;
        g_specialGauge = 100;
        g_stockGauge = 50;
        g_chainCount = 3;
        CloseChain();
        EXPECT_EQ(g_items[0].homing, c.attracted ? 1 : 0);
        EXPECT_EQ(g_itemCount, c.practice ? 0 : 40);
        EXPECT_EQ(g_cpTotal, c.practice ? 0 : 5000);
        EXPECT_EQ(g_specialGauge, c.practice ? 3000 : 100);
        EXPECT_EQ(g_stockGauge, c.practice ? 300 : 50);
    }
}

// A chain whose target is up again, or gone, closes in the next behaviour
// step of any enemy that is not hit-stopped.
TEST_F(EnemyDown, BehaviourStepClosesTheChainOfATargetUpAgain) {
    EnemySlot& target = Stand(3, 200.0f);
    target.chainHoldTimer = 40;
    EnemySlot& other = Stand(5, 600.0f);
    other.hitStop = 3;
    g_chainTarget = 3;
    g_chainCount = 4;
    target.hitStop = 2;
    Frame();
    EXPECT_EQ(g_chainCount, 4) << "every behaviour step was hit-stopped";
    target.hitStop = 0;
    Frame();
    EXPECT_EQ(g_chainCount, 0);
    EXPECT_EQ(target.chainHoldTimer, 0);
    EXPECT_EQ(g_lastChainLength, 4);
    // A target slot that is free closes too.
    g_chainTarget = 7;
    g_chainCount = 2;
    Frame();
    EXPECT_EQ(g_chainCount, 0);
}

// The last death loads the area's second wave instead of clearing it; the
// second wave's last death clears it. A second wave that cannot be read
// clears the area at once (mended).
TEST_F(EnemyDown, SecondWaveThenTheClear) {
    for (bool waveFile : {true, false}) {
        SCOPED_TRACE(waveFile ? "second wave" : "second wave unreadable");
        SetUp();
        ScratchGameFolder folder;
        std::vector<uint8_t> cells(MAP_COLUMNS * MAP_ROWS, 0);
        cells[5 * MAP_ROWS + 14] = ENEMY_TYPE_KDB;
        cells[20 * MAP_ROWS + 14] = ENEMY_TYPE_KDA;
        if (waveFile) folder.Write("Resource\\Mpd\\03_e01.mpd", MakeMpd(MAP_COLUMNS, MAP_ROWS, cells));
        g_area = 4;
        EnemySlot& last = Down(0, 400.0f, kFloorY, false);
        last.hp = 0;
        last.age = 532;
        Frame();
        EXPECT_EQ(last.state, waveFile ? ENEMY_STATE_APPEAR : ENEMY_STATE_FREE);
        EXPECT_EQ(g_enemyWave, 1);
        EXPECT_EQ(g_areaEndCounter, waveFile ? 0 : 1);
        EXPECT_FALSE(LoadNextEnemyWave()) << "one second wave";
        if (!waveFile) continue;
        EXPECT_EQ(last.type, ENEMY_TYPE_KDB) << "the freed slot is taken again";
        EXPECT_EQ(g_enemySlots[1].type, ENEMY_TYPE_KDA);
        EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_APPEAR);
        EXPECT_EQ(g_enemySlots[2].state, ENEMY_STATE_FREE);
        for (int i = 0; i < 3; i++) {
            EnemySlot& s = g_enemySlots[i];
            if (s.state == ENEMY_STATE_FREE) continue;
            s = Down(i, 300.0f + 100 * i, kFloorY, false);
            s.hp = 0;
            s.age = 532;
        }
        Frame();
        EXPECT_EQ(g_areaEndCounter, 1);
    }
}

// The area clear: slow motion, the play time since frame 260 (saturated at
// 65535, mended), the run time, the area end, and the clear music loaded
// with 3 copies and started at the music volume (silent at volume 0).
TEST_F(EnemyDown, AreaClearValuesAndMusic) {
    std::ifstream in(std::string(QV_SAMPLE_DIR) + "/Resource/BGM/00.bgm", std::ios::binary);
    const std::vector<uint8_t> music((std::istreambuf_iterator<char>(in)), {});
    if (music.empty()) GTEST_SKIP() << "no sample music";
    struct Case {
        int modeFrame, introFrame, volume;
        uint16_t clearTime;
    };
    const Case cases[] = {{1000, 0, 10, 740}, {3000, 700, 1, 2040}, {70000, 0, 0, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeFrame);
        SetUp();
        ScratchGameFolder folder;
        folder.Write("Resource\\BGM\\00.bgm", music);
        g_modeFrame = c.modeFrame;
        g_bossIntroFrame = c.introFrame;
        g_bgmVolume = c.volume;
        g_runTime = 100;
        const int stageMusic = LoadSoundFile("Resource\\BGM\\00.bgm", 1, -1);
        g_bgmHandle = stageMusic;
        ClearArea();
        EXPECT_EQ(g_slowMotionFrames, 24);
        EXPECT_EQ(g_areaClearTime, c.clearTime);
        EXPECT_EQ(g_runTime, 100 + c.clearTime);
        EXPECT_EQ(g_areaEndCounter, 1);
        EXPECT_EQ(IsSoundPlaying(stageMusic), -1) << "the stage music was released";
        ASSERT_GT(g_bgmHandle, 0);
        EXPECT_EQ(IsSoundPlaying(g_bgmHandle), c.volume > 0 ? 1 : 0);
        const int reference = LoadSoundFile("Resource\\BGM\\00.bgm", 1, -1);
        SetSoundVolume(VolumeLevel(c.volume), reference);
        for (const SoundRecord& r : g_sounds) {
            if (r.handle != g_bgmHandle) continue;
            EXPECT_EQ(r.copyCount, 3);
            for (const SoundRecord& ref : g_sounds)
                if (ref.handle == reference && c.volume > 0) {
                    EXPECT_FLOAT_EQ(r.gain, ref.gain);
                }
        }
        ReleaseSound(reference, 0);
        ReleaseSound(g_bgmHandle, 0);
    }
}

// A dying Fac takes every Kde of the area with it, whoever summoned them.
TEST_F(EnemyDown, FacTakesEveryKdeWithIt) {
    EnemySlot& fac = Down(0, 400.0f, kFloorY, false);
    fac.type = ENEMY_TYPE_FAC;
    fac.hp = 0;
    fac.age = 532;
    fac.scoreValue = 1000;
    Stand(1, 200.0f, ENEMY_TYPE_KDE).work0 = 0;
    Stand(2, 300.0f, ENEMY_TYPE_KDA);
    Stand(4, 500.0f, ENEMY_TYPE_KDE).work0 = 9; // another Fac's
    Frame();
    EXPECT_EQ(fac.state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[4].state, ENEMY_STATE_FREE);
    EXPECT_NE(g_enemySlots[2].state, ENEMY_STATE_FREE);
    EXPECT_EQ(ActiveEffects(EFFECT_DEFEAT_FLASH), 6) << "three defeat bursts";
    EXPECT_EQ(g_score, 1000u) << "the Kde score nothing";
    EXPECT_EQ(g_areaEndCounter, 0);
}

// Mended: over a column with no floor tile, a hurt or downed enemy held at
// the arena floor (y 615) lands there, so a dead one still dies and the
// last one clears the area. A walker there is only held, as before.
TEST_F(EnemyDown, ArenaFloorWithoutTilesLandsTheFallen) {
    ClearMap();
    EnemySlot& e = Down(0, 400.0f, 600.0f, true);
    e.hp = 0;
    e.vy = 7.0f;
    int n = 0;
    while (e.state != ENEMY_STATE_FREE && n < 100) {
        Frame();
        n++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_areaEndCounter, 1);

    SetUp();
    ClearMap();
    EnemySlot& walker = Stand(0, 400.0f);
    walker.state = ENEMY_STATE_AIR;
    walker.y = 614.0f;
    walker.vy = 5.0f;
    walker.airborne = 1;
    g_practiceMode = 1; // its behaviour stays out of the way
    walker.y = 620.0f;
    CollideEnemyWithMap(&walker);
    EXPECT_FLOAT_EQ(walker.y, 615.0f);
    EXPECT_EQ(walker.airborne, 1);
    EXPECT_EQ(walker.state, ENEMY_STATE_AIR);
}

// Mended: the chain's and the combo's damage stop at 32767.
TEST_F(EnemyDown, DamageTotalsSaturate) {
    EnemySlot& e = Stand(0, 400.0f);
    e.hp = 30000;
    e.comboDamage = 32700;
    g_chainDamage = 32700;
    Strike(0, KO_MOVE_STRIKE_1, e);
    EXPECT_EQ(e.comboDamage, 32767);
    EXPECT_EQ(g_chainDamage, 32767);
}

// Kdf in flight leaves its red trail on odd ages in the heavy flights and
// carries a launch hitbox from age 1; its first grounded update shakes and
// blasts. Other enemies falling heavily leave sparks on odd ages.
TEST_F(EnemyDown, KdfFlightAndHeavyFalls) {
    struct Case {
        int type, kind, age;
        bool heavy;
        int trail, sparks, launch;
    };
    const Case cases[] = {
        {ENEMY_TYPE_KDF, KNOCKBACK_BLOW_AWAY, 1, false, 1, 0, 1},
        {ENEMY_TYPE_KDF, KNOCKBACK_BLOW_AWAY, 2, false, 0, 0, 0},
        {ENEMY_TYPE_KDF, KNOCKBACK_POP_UP, 1, false, 0, 0, 1},
        {ENEMY_TYPE_KDF, KNOCKBACK_FLING, 3, true, 1, 0, 0},
        {ENEMY_TYPE_KDA, KNOCKBACK_STUN, 3, true, 0, 1, 0},
        {ENEMY_TYPE_KDA, KNOCKBACK_STUN, 4, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.kind << " " << c.age);
        SetUp();
        EnemySlot& e = Down(4, 400.0f, 200.0f, true, c.kind);
        e.type = (uint8_t)c.type;
        e.hp = 500;
        e.age = c.age;
        e.heavyFall = c.heavy ? 1 : 0;
        Frame();
        EXPECT_EQ(ActiveEffects(EFFECT_DOWN_SPARK_RED), c.trail);
        EXPECT_EQ(ActiveEffects(EFFECT_DOWN_SPARK), c.sparks);
        int launches = 0;
        for (const AttackObject& obj : g_attackObjects)
            if (obj.state != ATTACK_STATE_FREE && obj.ownerType == CHARACTER_LAUNCH && obj.param0 == 4)
                launches++;
        EXPECT_EQ(launches, c.launch);
    }
    SetUp();
    EnemySlot& e = Down(0, 400.0f, kFloorY, false);
    e.type = ENEMY_TYPE_KDF;
    e.hp = 500;
    g_shakeTimer = 5;
    Frame();
    EXPECT_EQ(g_shakeTimer, 18);
    EXPECT_EQ(ActiveEffects(EFFECT_FLOOR_BLAST), 1);
    Frame();
    EXPECT_EQ(ActiveEffects(EFFECT_FLOOR_BLAST), 1) << "only on the first grounded update";
}

// Carried and thrown by a grab: the hold object leads.
TEST_F(EnemyDown, CarriedAndThrown) {
    struct Case {
        const char* name;
        int holdState, objectState, param0, objectAge;
        float objectX, objectY, objectVx;
        int age;
        bool holderHolds;
        // after the update
        int holdStateAfter, objectStateAfter, param0After;
        float x, y, vy;
    };
    const Case cases[] = {
        {"carried", 1, ATTACK_STATE_SPENT, 2, 20, 420, 300, 0, 5, true, 1, ATTACK_STATE_SPENT, 2, 420, 300,
         -100},
        {"carried to the end", 1, ATTACK_STATE_SPENT, 2, 46, 420, 300, 0, 5, true, 0, ATTACK_STATE_STOPPED, 2,
         420, 300, -5},
        {"thrown, not yet moving", 2, ATTACK_STATE_SPENT, 0, 3, 420, 300, 0, 5, true, 2, ATTACK_STATE_SPENT,
         0, 420, 300, -100},
        {"thrown to the floor", 2, ATTACK_STATE_SPENT, 0, 3, 420, 470, 6, 5, true, 2, ATTACK_STATE_STOPPED, 0,
         420, kFloorY, 0},
        {"thrown at the left side", 2, ATTACK_STATE_SPENT, 0, 3, 20, 300, -6, 5, true, 2,
         ATTACK_STATE_STOPPED, 1, 24, 300, -100},
        {"gripped", 1, ATTACK_STATE_ACTIVE, 0, 0, 420, 300, 0, 5, true, 1, ATTACK_STATE_ACTIVE, 0, 420, 300,
         -100},
        {"gripped, let go", 1, ATTACK_STATE_ACTIVE, 2, 0, 420, 300, 0, 5, true, 0, ATTACK_STATE_ACTIVE, 2,
         420, 300, -4},
        {"holder let go long ago", 1, ATTACK_STATE_SPENT, 2, 20, 420, 300, 0, 181, false, 0,
         ATTACK_STATE_SPENT, 2, 400, 200, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& e = Down(0, 400.0f, 200.0f, true);
        e.hp = 500;
        e.age = c.age;
        e.holdState = (int16_t)c.holdState;
        e.hidden = 1;
        e.holderIndex = 1;
        e.holdObjectIndex = 7;
        e.vy = -100.0f; // marks "unchanged"
        g_players[1].holdingEnemy = c.holderHolds ? 1 : 0;
        AttackObject& g = g_attackObjects[7];
        g.state = (uint8_t)c.objectState;
        g.param0 = (int16_t)c.param0;
        g.age = c.objectAge;
        g.x = c.objectX;
        g.y = c.objectY;
        g.vx = c.objectVx;
        Frame();
        EXPECT_EQ(e.holdState, c.holdStateAfter);
        EXPECT_EQ(g.state, c.objectStateAfter);
        EXPECT_EQ(g.param0, c.param0After);
        EXPECT_FLOAT_EQ(e.x, c.x);
        EXPECT_FLOAT_EQ(e.y, c.y);
        if (c.vy != -100.0f) {
            EXPECT_FLOAT_EQ(e.vy, c.vy);
        } else if (c.holdStateAfter != 0 && c.objectStateAfter == ATTACK_STATE_SPENT) {
            EXPECT_FLOAT_EQ(e.vy, e.y - 200.0f) << "the velocity of the ride";
        }
        if (c.holdStateAfter == 0) {
            EXPECT_EQ(e.hidden, 0);
            EXPECT_EQ(e.noMapCollision, 0);
        }
        if (c.objectStateAfter == ATTACK_STATE_STOPPED) {
            EXPECT_EQ(g.age, 0);
        }
    }
}

// Mended: a hold link naming no attack object or no player record lets go
// instead of reading outside the tables.
TEST_F(EnemyDown, HoldLinkOutOfRangeLetsGo) {
    struct Case {
        uint16_t object, holder;
    };
    const Case cases[] = {{ATTACK_OBJECT_COUNT, 0}, {7, 3}, {0xffff, 0xffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.object << " " << c.holder);
        SetUp();
        EnemySlot& e = Down(0, 400.0f, 200.0f, true);
        e.hp = 500;
        e.holdState = 1;
        e.hidden = 1;
        e.noMapCollision = 5;
        e.holdObjectIndex = c.object;
        e.holderIndex = c.holder;
        Frame();
        EXPECT_EQ(e.holdState, 0);
        EXPECT_EQ(e.hidden, 0);
        EXPECT_EQ(e.noMapCollision, 0);
    }
}

// The final defeat of stages 1, 4, 5 and 6 waits until both bosses have lain
// still, in slow motion; then both go, the boss scores and the area clears.
// On stage 5 the partner stays. Elsewhere the boss recovers at 556, not
// while the stun window runs, and restarts the phase clock.
TEST_F(EnemyDown, BossDefeatAndRecovery) {
    for (int stage : {1, 5}) {
        SCOPED_TRACE(stage);
        SetUp();
        g_stage = stage;
        g_bossStage = stage;
        EnemySlot& boss = Down(0, 400.0f, kFloorY, false);
        boss.isBoss = 1;
        boss.hp = -10;
        boss.phasesLeft = 1;
        boss.scoreValue = 5000;
        EnemySlot& partner = Down(1, 600.0f, kFloorY, false);
        partner.hp = 300;
        partner.age = 520;
        Frame();
        EXPECT_EQ(g_slowMotionFrames, 2);
        EXPECT_EQ(boss.state, ENEMY_STATE_DOWN) << "the partner is still down";
        partner.state = ENEMY_STATE_IDLE;
        boss.age = 532;
        Frame();
        EXPECT_EQ(boss.state, ENEMY_STATE_FREE);
        EXPECT_EQ(boss.phasesLeft, 0);
        EXPECT_EQ(partner.state, stage < 5 ? ENEMY_STATE_FREE : ENEMY_STATE_IDLE);
        EXPECT_EQ(g_score, 5000u);
        EXPECT_EQ(g_flashTimer, 16);
        EXPECT_EQ(g_flashLength, 16);
        EXPECT_EQ(g_areaEndCounter, 1);
        EXPECT_EQ(g_slowMotionFrames, 24);
    }
    // Stage 2 ends its fight elsewhere; the fallen boss only slows the game.
    SetUp();
    g_stage = 2;
    EnemySlot& dru = Down(0, 400.0f, kFloorY, false);
    dru.isBoss = 1;
    dru.hp = -10;
    dru.phasesLeft = 1;
    dru.age = 600;
    Frame();
    EXPECT_EQ(g_slowMotionFrames, 2);
    EXPECT_EQ(g_areaEndCounter, 0);

    struct Case {
        const char* name;
        int type, stunWindow, age;
        bool recovers;
    };
    const Case cases[] = {
        {"recovers", ENEMY_TYPE_WIX, 0, 556, true},
        {"too early", ENEMY_TYPE_WIX, 0, 555, false},
        {"stun window", ENEMY_TYPE_WIX, 40, 600, false},
        {"Dru waits for its partner", ENEMY_TYPE_DRU, 0, 600, false},
        {"Zet stays down late in its fight", ENEMY_TYPE_ZET, 0, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_stage = 3;
        g_bossStunWindow = (uint8_t)c.stunWindow;
        g_bossPhase.tick = 70;
        PutTarget(100.0f, kFloorY);
        EnemySlot& boss = Down(0, 400.0f, kFloorY, false);
        boss.type = (uint8_t)c.type;
        boss.isBoss = 1;
        boss.hp = 3000;
        boss.phasesLeft = 2;
        boss.age = c.age;
        EnemySlot& partner = Stand(1, 600.0f);
        partner.hp = 0;
        if (c.type == ENEMY_TYPE_DRU) partner.state = ENEMY_STATE_HURT;
        Frame();
        EXPECT_EQ(boss.state, c.recovers ? ENEMY_STATE_IDLE : ENEMY_STATE_DOWN);
        EXPECT_EQ(g_bossPhase.tick, c.recovers ? 0 : 70);
        if (c.recovers) {
            EXPECT_EQ(boss.hitWindow, 63);
            EXPECT_EQ(boss.facing, 1);
        }
        if (c.type == ENEMY_TYPE_ZET) {
            EXPECT_EQ(boss.hitWindow, 1) << "kept out of reach";
        }
    }
}

// The tag-in dash runs the down state on a copy: the copy changes, nothing
// else does (no chain close, score, slots, hold objects, effects, items,
// music or timers), and the random draws are still made.
TEST_F(EnemyDown, PredictionChangesOnlyTheCopy) {
    struct Case {
        const char* name;
        void (*setUp)(EnemySlot& e);
        bool draws;
    };
    const Case cases[] = {
        {"chain hold runs out in flight",
         [](EnemySlot& e) {
             e.chainHoldTimer = 1;
             g_chainTarget = 0;
             g_chainCount = 5;
         },
         false},
        {"the last enemy dies",
         [](EnemySlot& e) {
             e.y = kFloorY;
             e.airborne = 0;
             e.hp = 0;
             e.age = 532;
             e.type = ENEMY_TYPE_FAC;
             EnemyWorld::Place(2, ENEMY_TYPE_KDE, 100.0f, kFloorY, ENEMY_STATE_IDLE);
         },
         false},
        {"Kdf takes off",
         [](EnemySlot& e) {
             e.type = ENEMY_TYPE_KDF;
             e.knockback = KNOCKBACK_BLOW_AWAY;
             e.age = 1;
         },
         true},
        {"Kdf lands",
         [](EnemySlot& e) {
             e.type = ENEMY_TYPE_KDF;
             e.y = kFloorY;
             e.airborne = 0;
         },
         false},
        {"wall bounce",
         [](EnemySlot& e) {
             e.x = 24.0f;
             e.xHistory[0] = 24;
             e.vx = -16.0f;
             e.knockback = KNOCKBACK_BLOW_AWAY;
         },
         false},
        {"thrown to the floor",
         [](EnemySlot& e) {
             e.holdState = 2;
             e.holdObjectIndex = 7;
             g_players[0].holdingEnemy = 1;
             AttackObject& g = g_attackObjects[7];
             g.state = ATTACK_STATE_SPENT;
             g.x = 400.0f;
             g.y = 470.0f;
             g.vx = 6.0f;
         },
         false},
        {"boss defeat",
         [](EnemySlot& e) {
             g_stage = 1;
             e.isBoss = 1;
             e.hp = -5;
             e.phasesLeft = 1;
             e.y = kFloorY;
             e.airborne = 0;
             e.age = 600;
         },
         false},
        {"boss recovery",
         [](EnemySlot& e) {
             e.isBoss = 1;
             e.phasesLeft = 3;
             e.y = kFloorY;
             e.airborne = 0;
             e.age = 600;
             g_bossPhase.tick = 40;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& real = Down(0, 400.0f, 300.0f, true);
        real.hp = 500;
        c.setUp(real);
        g_shakeTimer = 3;
        static RecordBlock records;
        static AttackObject objects[ATTACK_OBJECT_COUNT];
        static EnemySlot slots[ENEMY_SLOT_COUNT];
        static Effect effects[EFFECT_POOL_SIZE];
        static Item items[ITEM_POOL_SIZE];
        records = g_records;
        std::memcpy(objects, g_attackObjects, sizeof objects);
        std::memcpy(slots, g_enemySlots, sizeof slots);
        std::memcpy(effects, g_effects, sizeof effects);
        std::memcpy(items, g_items, sizeof items);
        const SpecialSlot phase = g_bossPhase;
        const int bgm = g_bgmHandle;
        ClearSoundEffectFlags();

        EnemySlot copy = real;
        g_enemyFlightPrediction = 1;
        UpdateEnemyDowned(&copy, 0);
        g_enemyFlightPrediction = 0;

        EXPECT_EQ(std::memcmp(&records, &g_records, sizeof records), 0);
        EXPECT_EQ(std::memcmp(objects, g_attackObjects, sizeof objects), 0);
        EXPECT_EQ(std::memcmp(slots, g_enemySlots, sizeof slots), 0);
        EXPECT_EQ(std::memcmp(effects, g_effects, sizeof effects), 0);
        EXPECT_EQ(std::memcmp(items, g_items, sizeof items), 0);
        EXPECT_EQ(std::memcmp(&phase, &g_bossPhase, sizeof phase), 0);
        EXPECT_EQ(g_bgmHandle, bgm);
        EXPECT_EQ(g_shakeTimer, 3);
        EXPECT_EQ(g_slowMotionFrames, 0);
        EXPECT_EQ(g_flashTimer, 0);
        EXPECT_EQ(g_areaEndCounter, 0);
        for (uint8_t played : g_sePlayed)
            EXPECT_EQ(played, 0);
        EXPECT_NE(std::memcmp(&copy, &real, sizeof copy), 0) << "the copy moved on";
        // The draws are made as in the real update.
        EnemySlot again = real;
        g_enemyFlightPrediction = 1;
        const int draws = EnemyWorld::CountDraws([&] { UpdateEnemyDowned(&again, 0); }, 99);
        g_enemyFlightPrediction = 0;
        EXPECT_EQ(draws > 0, c.draws);
    }
}

} // namespace
