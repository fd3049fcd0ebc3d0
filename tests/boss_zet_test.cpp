// Zet on the flat arena of the boss world: Ibb waiting far off in slot 0
// (it owns the shared life and the phase count), Zet in slot 1, the aide in
// slot 2. The phase scripts, the parry and its counter, the fans, the beam
// and the copies the aide makes of Zet's blows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "boss/zet.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "support/boss_world.h"

namespace {

class ZetTest : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(3);
    }

    static EnemySlot& Ibb() { return g_enemySlots[0]; }
    static EnemySlot& Zet() { return g_enemySlots[1]; }
    static EnemySlot& Aide() { return g_enemySlots[2]; }
    static PlayerState& Player() { return g_players[g_activePlayer]; }

    // Ibb off the arena with `phasesLeft` and `hp` of 4000, Zet standing on
    // the floor at x facing left, the aide floating, the player on the floor
    // at x 500.
    static EnemySlot& PlaceFight(int phasesLeft, float x, int hp = 4000) {
        EnemySlot& ibb = Place(0, ENEMY_TYPE_IBB, 1700, 200, ENEMY_STATE_IDLE);
        ibb.phasesLeft = (uint8_t)phasesLeft;
        ibb.hp = (int16_t)hp;
        ibb.maxHp = 4000;
        ibb.isBoss = 1;
        ibb.airborne = 1;
        ibb.noMapCollision = 2;
        EnemySlot& zet = Place(1, ENEMY_TYPE_ZET, x, kFloorY, ENEMY_STATE_IDLE, 1);
        zet.hp = zet.maxHp = 9999;
        zet.isBoss = 1;
        zet.sharesBossHp = 1;
        EnemySlot& aide = Place(2, ENEMY_TYPE_AIDE18, 180, 270, ENEMY_STATE_AIR);
        aide.airborne = 1;
        aide.hp = 9999;
        PutTarget(500, kFloorY);
        return zet;
    }

    // Zet in `action` at (frame, age).
    static void PutInAction(EnemySlot& zet, int action, int frame, int age) {
        StartEnemyAction(&zet, action);
        zet.frame = (uint8_t)frame;
        zet.age = age;
    }

    // Frames of the fight with the phase clock; a running freeze holds
    // everything but itself, as in the game.
    static void PlayFrames(int n) {
        for (int i = 0; i < n; i++) {
            if (g_freezeTimer > 0) {
                g_freezeTimer--;
                continue;
            }
            FightFrame(true);
        }
    }

    // Zet approaching in phase 1 with the player `dx` to its right,
    // attacking; Ibb at `hp`.
    static EnemySlot& Approaching(float dx, int hp) {
        EnemySlot& zet = PlaceFight(3, 300, hp);
        zet.facing = 0;
        RunPhase(1, 100);
        PutTarget(300 + dx, kFloorY);
        Player().state = PLAYER_STATE_ATTACK;
        return zet;
    }
};

// Each phase-0 cycle flips the choice: the first sends the aide to the
// bottom barrage (action 1) and lunges with the beam (action 3), the second
// the top barrage (action 0) and the slash (action 2).
TEST_F(ZetTest, PhaseZeroCyclesAlternate) {
    PlaceFight(4, 300);
    RunPhase(0, 0);
    std::vector<int> seen; // aide actions as 100 + action, Zet's lunges as the action
    int aideWas = -1, zetWas = -1;
    for (int i = 0; i < 1200; i++) {
        for (PlayerState& p : g_players)
            p.invulnerableTimer = 100; // the shots must not end the run
        PlayFrames(1);
        const int aideNow = Aide().state == ENEMY_STATE_ACTION ? Aide().action : -1;
        const int zetNow = Zet().state == ENEMY_STATE_ACTION ? Zet().action : -1;
        if (aideNow != aideWas && aideNow >= 0) seen.push_back(100 + aideNow);
        if (zetNow != zetWas && (zetNow == 2 || zetNow == 3)) seen.push_back(zetNow);
        aideWas = aideNow;
        zetWas = zetNow;
    }
    const std::vector<int> want = {101, 3, 100, 2};
    ASSERT_GE(seen.size(), want.size());
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 4), want);
}

// Tick 144 of phase 0: a leap toward the nearer side wall, facing the
// centre, twice as fast from the middle of the arena.
TEST_F(ZetTest, PhaseZeroLeapToTheWall) {
    struct Case {
        float x, zetY, playerY, vx, vy;
        int facing, image, airborne, work1;
    };
    const Case cases[] = {
        {300, kFloorY, kFloorY, -24, -4, 0, 11, 0, 0}, // both on the floor
        {520, kFloorY, kFloorY, 24, -4, 1, 11, 0, 0},  {600, kFloorY, kFloorY, 12, -4, 1, 11, 0, 0},
        {100, kFloorY, kFloorY, -12, -4, 0, 11, 0, 0}, {300, 250, kFloorY, -6, 0.1f, 0, 2, 1, 0}, // a drop
        {700, kFloorY, 250, 3, -12, 1, 2, 1, 1}, // a high jump
    };
    for (const Case& c : cases) {
        EnemySlot& zet = PlaceFight(4, c.x);
        zet.y = c.zetY;
        PutTarget(500, c.playerY);
        RunPhase(0, 144);
        ZetPhaseScript1(&zet);
        EXPECT_EQ(zet.state, ENEMY_STATE_AIR) << c.x;
        EXPECT_FLOAT_EQ(zet.vx, c.vx) << c.x;
        EXPECT_FLOAT_EQ(zet.vy, c.vy) << c.x;
        EXPECT_EQ(zet.facing, c.facing) << c.x;
        EXPECT_EQ(zet.image, c.image) << c.x;
        EXPECT_EQ(zet.airborne, c.airborne) << c.x;
        EXPECT_EQ(zet.work1, c.work1) << c.x;
        EXPECT_EQ(zet.hitWindow, -2) << c.x;
    }
}

// The draws of one approach frame: the jump-dash chance only from more than
// 96 away with Ibb below half life above the easiest difficulty, the guard's
// chance whenever the approach reaches it, none while Zet is still far off.
TEST_F(ZetTest, ApproachDraws) {
    struct Case {
        int difficulty;
        float dx;
        int hp, draws;
    };
    const Case cases[] = {
        {1, 128, 1000, 2}, {0, 128, 1000, 1}, {1, 128, 3000, 1}, {1, 64, 1000, 1},
        {4, 200, 1000, 2}, {1, 300, 1000, 0}, {0, 300, 1000, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& zet = Approaching(c.dx, c.hp);
        EXPECT_EQ(CountDraws([&] { ZetPhaseScript2(&zet); }), c.draws) << c.difficulty << " " << c.dx;
    }
    // The guard draws its exit anew every frame.
    EnemySlot& zet = Approaching(128, 1000);
    zet.work0 = 5;
    EXPECT_EQ(CountDraws([&] { ZetPhaseScript2(&zet); }), 1);
}

// At the easiest difficulty Zet never jump-dashes nor evades; above it both
// happen over enough frames.
TEST_F(ZetTest, EasiestDifficultyNeverDashesOrEvades) {
    for (int difficulty : {0, 1}) {
        g_difficulty = (uint8_t)difficulty;
        int dashes = 0, evasions = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            EnemySlot& zet = Approaching(128, 1000);
            SeedRandom(seed);
            ZetPhaseScript2(&zet);
            if (zet.work0 == 3) dashes++;
            if (zet.work0 == 4) evasions++;
        }
        if (difficulty == 0) {
            EXPECT_EQ(dashes, 0);
            EXPECT_EQ(evasions, 0);
        } else {
            EXPECT_GT(dashes, 0);
            EXPECT_GT(evasions, 0);
        }
    }
}

// The parry's counter at frame 1, age 32: the uppercut (action 9) close up
// and always at the easiest difficulty, the dash strike from further off.
TEST_F(ZetTest, CounterChoice) {
    struct Case {
        int difficulty;
        float dx;
        int action;
    };
    const Case cases[] = {{0, 100, 9}, {0, 40, 9}, {1, 100, 10}, {1, 40, 9}, {4, 100, 10}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& zet = PlaceFight(3, 300, 1000);
        RunPhase(1, 100);
        PutTarget(300 + c.dx, kFloorY);
        PutInAction(zet, 11, 1, 31);
        zet.work1 = 99;
        ZetActionHandler(&zet);
        EXPECT_EQ(zet.action, 11) << "not before age 32";
        zet.age = 32;
        ZetActionHandler(&zet);
        EXPECT_EQ(zet.action, c.action) << c.difficulty << " " << c.dx;
        EXPECT_EQ(zet.work1, 99) << c.difficulty << " " << c.dx;
    }
    // A parry from afar leaves no counter.
    EnemySlot& zet = PlaceFight(3, 300, 1000);
    PutInAction(zet, 11, 1, 32);
    ZetActionHandler(&zet);
    EXPECT_EQ(zet.action, 11);
}

// A frontal hit on the raised guard takes no life and starts the parry; a
// close one is countered at the parry's frame 1, age 32. From behind the
// guard does not help.
TEST_F(ZetTest, GuardParriesFrontalHits) {
    for (int difficulty : {0, 1}) {
        g_difficulty = (uint8_t)difficulty;
        EnemySlot& zet = PlaceFight(3, 400, 1000);
        RunPhase(1, 100);
        zet.work0 = 5;
        zet.work1 = 88;
        zet.hitWindow = -2;
        Strike(0, 0, zet, 0); // from the left, facing Zet
        EXPECT_EQ(Ibb().hp, 1000) << difficulty;
        ASSERT_EQ(zet.state, ENEMY_STATE_ACTION) << difficulty;
        EXPECT_EQ(zet.action, 11) << difficulty;
        EXPECT_EQ(zet.work1, 99) << difficulty;
        EXPECT_EQ(g_players[0].hitStop, 64) << difficulty;
        int counterFrame = -1, counterAge = -1;
        for (int i = 0; i < 80 && counterFrame < 0; i++) {
            const int frame = zet.frame, age = zet.age;
            zet.hitStop = 0;
            UpdateEnemyAction(&zet);
            zet.age++;
            if (zet.action != 11) {
                counterFrame = frame;
                counterAge = age;
                EXPECT_EQ(zet.action, 9) << difficulty;
            }
        }
        EXPECT_EQ(counterFrame, 1) << difficulty;
        EXPECT_EQ(counterAge, 32) << difficulty;
    }

    EnemySlot& zet = PlaceFight(3, 400, 1000);
    RunPhase(1, 100);
    zet.work0 = 5;
    zet.work1 = 88;
    zet.hitWindow = -2;
    Strike(0, 0, zet, 1); // from behind
    EXPECT_LT(Ibb().hp, 1000);
    EXPECT_NE(zet.action, 11);
}

// Phase 2 opens Zet from tick 303 to 499; the hold keeps it out of reach.
TEST_F(ZetTest, PhaseTwoWindow) {
    struct Case {
        int tick, hold, hitWindow;
    };
    const Case cases[] = {{250, 0, -2}, {303, 0, 0}, {400, 0, 0}, {499, 0, 0}, {500, 0, -2}, {400, 64, 2}};
    for (const Case& c : cases) {
        EnemySlot& zet = PlaceFight(2, 300);
        RunPhase(2, c.tick);
        g_bossPhase.hold = (uint16_t)c.hold;
        ZetPhaseScript3(&zet, 1);
        EXPECT_EQ(zet.hitWindow, c.hitWindow) << c.tick;
        EXPECT_EQ(zet.state, ENEMY_STATE_IDLE) << c.tick;
    }
    EnemySlot& zet = PlaceFight(2, 300);
    RunPhase(2, 302);
    ZetPhaseScript3(&zet, 1);
    EXPECT_EQ(zet.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(zet.action, 17);
}

// The fans: three shots 28 apart (action 16) or seven 32 apart (action 17)
// around the aim at the player, at 10, 14, 16, 20 or 24 by difficulty; the
// outer shots bend in toward the middle one, every other frame below the
// fourth difficulty and every frame from it; all end at age 64.
TEST_F(ZetTest, Fans) {
    struct Case {
        int difficulty, action, shots, spacing;
        float speed;
    };
    const Case cases[] = {
        {0, 16, 3, 28, 10}, {1, 16, 3, 28, 14}, {2, 16, 3, 28, 16}, {3, 16, 3, 28, 20}, {4, 16, 3, 28, 24},
        {0, 17, 7, 32, 10}, {1, 17, 7, 32, 14}, {2, 17, 7, 32, 16}, {3, 17, 7, 32, 20}, {4, 17, 7, 32, 24},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        ClearShots();
        EnemySlot& zet = PlaceFight(2, 300);
        RunPhase(2, 100);
        PutTarget(600, 300);
        PutInAction(zet, c.action, 2, 1);
        zet.airborne = 1; // the seven-way shot is fired in the air
        ZetActionHandler(&zet);
        std::vector<AttackObject*> fan = ShotsOfKind(ENEMY_TYPE_ZET, c.action + 6);
        ASSERT_EQ((int)fan.size(), c.shots) << c.difficulty << "/" << c.action;
        const int middle = c.shots / 2;
        const AttackObject& m = *fan[middle];
        const int aim = (257 - GetDirectionBetween((int)m.x, (int)m.y, 600, 300)) % 256;
        for (int k = 0; k < c.shots; k++) {
            const AttackObject& o = *fan[k];
            EXPECT_EQ(o.param0, k);
            EXPECT_EQ(o.angle, (aim + c.spacing * (k - middle) + 256) % 256) << c.difficulty << "/" << k;
            EXPECT_EQ(o.speed, c.speed);
            EXPECT_NEAR(std::hypot(o.vx, o.vy), c.speed, 0.01);
            EXPECT_EQ(o.persistsOnHit, 1);
        }
        // Two frames of flight (ages 0 and 1).
        const int first = fan[0]->angle, mid = m.angle, last = fan[c.shots - 1]->angle;
        for (int age = 0; age < 2; age++)
            for (AttackObject* o : fan) {
                o->age = age;
                ZetMoveShot(o);
            }
        const int turns = c.difficulty >= 3 ? 2 : 1;
        EXPECT_EQ(fan[0]->angle, (first + turns) % 256) << c.difficulty;
        EXPECT_EQ(m.angle, mid);
        EXPECT_EQ(fan[c.shots - 1]->angle, (last - turns + 256) % 256) << c.difficulty;
        fan[0]->age = 63;
        ZetMoveShot(fan[0]);
        EXPECT_NE(fan[0]->state, ATTACK_STATE_FREE);
        fan[0]->age = 64;
        ZetMoveShot(fan[0]);
        EXPECT_EQ(fan[0]->state, ATTACK_STATE_FREE);
    }
}

// The beam spans the arena from x 400, throws Zet across it, cannot hit in
// its first 8 frames and is gone at age 160; it outlives its hits.
TEST_F(ZetTest, Beam) {
    EnemySlot& zet = PlaceFight(4, 600);
    RunPhase(0, 300);
    PutInAction(zet, 3, 2, 1);
    SpawnEnemyShot(&zet, 0);
    std::vector<AttackObject*> beams = ShotsOfKind(ENEMY_TYPE_ZET, 9);
    ASSERT_EQ(beams.size(), 1u);
    AttackObject& beam = *beams[0];
    EXPECT_EQ(beam.x, 400);
    EXPECT_EQ(beam.width, 800);
    EXPECT_EQ(zet.vx, -80);
    PutTarget(300, kFloorY);
    const int hp = Player().hp;
    int firstHit = -1, freedAt = -1;
    for (int update = 1; update <= 200 && freedAt < 0; update++) {
        UpdateAttackObjects();
        if (firstHit < 0 && Player().hp < hp) firstHit = update;
        Player().invulnerableTimer = firstHit < 0 ? 0 : 100;
        if (beam.state == ATTACK_STATE_FREE) freedAt = update;
    }
    EXPECT_EQ(firstHit, 9); // ages 0-7 are harmless
    EXPECT_EQ(freedAt, 161);
}

// In phase 1 a blow of Zet's is repeated at the aide: while the aide
// shadows Zet the copy waits and hits 16 frames after the first box; while
// it mirrors Zet the copy faces the other way and hits at once. Both hang
// on the aide, not on Zet.
TEST_F(ZetTest, AideCopiesZetsBlows) {
    struct Case {
        int mode, hitsAfter;
    };
    const Case cases[] = {{0, 17}, {1, 1}};
    for (const Case& c : cases) {
        ClearShots();
        EnemySlot& zet = PlaceFight(3, 600, 1000);
        RunPhase(1, 100);
        EnemySlot& aide = Aide();
        StartEnemyAction(&aide, 2);
        aide.work0 = (uint16_t)c.mode;
        aide.x = 200;
        aide.y = 300;
        PutInAction(zet, 7, 3, 1); // the combo's spawn mark
        UpdateEnemyAction(&zet);
        std::vector<AttackObject*> boxes = ShotsOfKind(ENEMY_TYPE_ZET, 13);
        ASSERT_EQ(boxes.size(), 2u) << c.mode;
        const AttackObject& copy = *boxes[1];
        EXPECT_EQ(copy.param0, 9);
        EXPECT_EQ(copy.facing, c.mode == 0 ? zet.facing : 1 - zet.facing);
        // The player stands on the copy's box, far from Zet's.
        const int ahead = 1 - 2 * copy.facing;
        PutTarget(aide.x + ahead * 32, aide.y + 4);
        const int hp = Player().hp;
        int hitAt = -1;
        for (int update = 1; update <= 40 && hitAt < 0; update++) {
            UpdateAttackObjects();
            if (Player().hp < hp) hitAt = update;
        }
        EXPECT_EQ(hitAt, c.hitsAfter) << c.mode;
        EXPECT_NEAR(copy.x, aide.x + ahead * 32, 0.5) << c.mode;
    }
}

// The idle and walk frames are stored into `frame`; a leap shows its crouch,
// flight and landing poses.
TEST_F(ZetTest, AnimFrame) {
    struct Case {
        uint8_t state, image;
        int age, airborne;
        float vy;
        int frame;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 0, 12, 0, 0, 2},   {ENEMY_STATE_MOVE, 1, 25, 0, 0, 0},
        {ENEMY_STATE_AIR, 10, 4, 0, -4, 1},   {ENEMY_STATE_AIR, 11, 0, 0, -4, 1},
        {ENEMY_STATE_AIR, 11, 3, 1, 2, 2},    {ENEMY_STATE_AIR, 11, 7, 0, 0, 4},
        {ENEMY_STATE_DOWN, 4, 0, 1, 1.5f, 2}, {ENEMY_STATE_DOWN, 4, 509, 0, 0, 6},
        {ENEMY_STATE_APPEAR, 8, 4, 0, 0, 2},
    };
    for (const Case& c : cases) {
        EnemySlot& zet = PlaceFight(4, 300);
        zet.state = c.state;
        zet.image = c.image;
        zet.age = c.age;
        zet.airborne = (uint8_t)c.airborne;
        zet.vy = c.vy;
        zet.frame = 9;
        EXPECT_EQ(ZetAnimFrame(&zet), c.frame) << (int)c.state << "/" << (int)c.image;
        const int stored = c.state == ENEMY_STATE_IDLE || c.state == ENEMY_STATE_MOVE ? c.frame : 9;
        EXPECT_EQ(zet.frame, stored) << (int)c.state << "/" << (int)c.image;
    }
}

// The aide floats to the point 96 above Zet and 64 behind it, and leaves
// once Zet's slot is freed.
TEST_F(ZetTest, AideFloatsBehindZet) {
    for (int facing : {0, 1}) {
        EnemySlot& zet = PlaceFight(4, 400);
        zet.facing = (uint8_t)facing;
        EnemySlot& aide = Aide();
        aide.x = 100;
        aide.y = 100;
        double sumX = 0, sumY = 0;
        for (int i = 0; i < 600; i++) {
            Aide18Behaviour(&aide, 2);
            EXPECT_EQ(aide.hitWindow, 2);
            EXPECT_EQ(aide.noMapCollision, 2);
            if (i >= 480) {
                sumX += aide.x;
                sumY += aide.y;
            }
        }
        const float tx = 400 + 128 * facing - 64, ty = kFloorY - 96;
        EXPECT_NEAR(sumX / 120, tx, 48) << facing;
        EXPECT_NEAR(sumY / 120, ty, 48) << facing;
        zet.state = ENEMY_STATE_FREE;
        Aide18Behaviour(&aide, 2);
        EXPECT_EQ(aide.state, ENEMY_STATE_FREE);
    }
}

// The glide of action 3 closes in by an eighth of the way each frame on the
// place of its mode, and at age 64 turns into action 2 in that mode.
TEST_F(ZetTest, AideGlidesIntoPlace) {
    struct Case {
        int mode, zetWork0;
        float x, y;
    };
    // Zet at (300, 464); its position 15 frames ago (250, 440).
    const Case cases[] = {
        {0, 0, 250, 440}, {1, 0, 500, kFloorY + 224}, {2, 0, 500, kFloorY - 224},
        {1, 1, 500, 496}, {2, 2, 500, 272},
    };
    for (const Case& c : cases) {
        EnemySlot& zet = PlaceFight(3, 300);
        zet.work0 = (uint16_t)c.zetWork0;
        zet.xHistory[15] = 250;
        zet.yHistory[15] = 440;
        RunPhase(1, 0);
        EnemySlot& aide = Aide();
        StartEnemyAction(&aide, 3);
        aide.work0 = (uint16_t)c.mode;
        for (int age = 0; age < 64; age++) {
            aide.age = age;
            Aide18ActionHandler(&aide);
            ASSERT_EQ(aide.action, 3) << c.mode << " at " << age;
        }
        EXPECT_NEAR(aide.x, c.x, 0.1) << c.mode << "/" << c.zetWork0;
        EXPECT_NEAR(aide.y, c.y, 0.1) << c.mode << "/" << c.zetWork0;
        aide.age = 64;
        Aide18ActionHandler(&aide);
        EXPECT_EQ(aide.state, ENEMY_STATE_ACTION);
        EXPECT_EQ(aide.action, 2);
        EXPECT_EQ(aide.work0, c.mode);
        // Zet hurt ends the glide.
        StartEnemyAction(&aide, 3);
        zet.state = ENEMY_STATE_HURT;
        Aide18ActionHandler(&aide);
        EXPECT_EQ(aide.state, ENEMY_STATE_AIR);
    }
}

// The barrage shots brake by difficulty in a window of ages and are gone at
// age 64; a hit on the player makes the plain hit effect (one draw).
TEST_F(ZetTest, AideShotsBrakeAndHit) {
    struct Case {
        int difficulty;
        float factor;
        int from, to;
    };
    const Case cases[] = {
        {0, 0.97f, 16, 36}, {1, 0.97f, 16, 42}, {2, 0.97f, 16, 42}, {3, 0.95f, 16, 42}, {4, 0.95f, 8, 56}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        ClearShots();
        PlaceFight(4, 300);
        RunPhase(0, 300);
        EnemySlot& aide = Aide();
        StartEnemyAction(&aide, 0);
        SpawnEnemyShot(&aide, 0);
        std::vector<AttackObject*> shots = ShotsOfKind(ENEMY_TYPE_AIDE18, 6);
        ASSERT_EQ(shots.size(), 1u);
        AttackObject& o = *shots[0];
        const float speed = o.speed;
        float want = speed;
        for (int age = 0; age < 64; age++) {
            o.age = age;
            Aide18MoveShot(&o);
            if (age > c.from && age < c.to) want *= c.factor;
            EXPECT_FLOAT_EQ(o.speed, want) << c.difficulty << " at " << age;
        }
        EXPECT_NE(o.state, ATTACK_STATE_FREE);
        o.age = 64;
        Aide18MoveShot(&o);
        EXPECT_EQ(o.state, ATTACK_STATE_FREE);
    }

    g_difficulty = 1;
    ClearShots();
    PlaceFight(4, 300);
    RunPhase(0, 300);
    StartEnemyAction(&Aide(), 0);
    SpawnEnemyShot(&Aide(), 0);
    AttackObject& o = *ShotsOfKind(ENEMY_TYPE_AIDE18, 6)[0];
    o.vx = o.vy = 0;
    PutTarget(o.x, o.y + 16);
    const int hp = Player().hp;
    const int hits = ActiveEffects(EFFECT_HIT);
    EXPECT_EQ(CountDraws([&] { UpdateEnemyShot(&o); }), 1);
    EXPECT_EQ(Player().hp, hp - 16);
    EXPECT_EQ(ActiveEffects(EFFECT_HIT), hits + 1);
    EXPECT_EQ(o.state, ATTACK_STATE_FREE);
}

// Phase 1 opens by sending the aide into its glide: a shadow while Ibb is
// below half life, else a mirror above Zet on the floor or below it high up.
// The camera closes in on Zet 0.03 a frame, then follows the player.
TEST_F(ZetTest, PhaseOneOpening) {
    struct Case {
        int hp;
        float y;
        int mode;
    };
    const Case cases[] = {{1000, kFloorY, 0}, {3000, kFloorY, 2}, {3000, 250, 1}};
    for (const Case& c : cases) {
        EnemySlot& zet = PlaceFight(3, 300, c.hp);
        zet.y = c.y;
        RunPhase(1, 1);
        g_zoom = 1.0;
        ZetPhaseScript2(&zet);
        EXPECT_EQ(Aide().state, ENEMY_STATE_ACTION) << c.hp << "/" << c.y;
        EXPECT_EQ(Aide().action, 3);
        EXPECT_EQ(Aide().work0, c.mode) << c.hp << "/" << c.y;
        EXPECT_DOUBLE_EQ(g_zoom, 1.03);
        EXPECT_EQ(g_cameraMode, CAMERA_MODE_ENEMY);
        EXPECT_EQ(g_cameraEnemy, 1);
    }
    EnemySlot& zet = PlaceFight(3, 300);
    RunPhase(1, 50);
    g_zoom = 2.0;
    ZetPhaseScript2(&zet);
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
    EXPECT_EQ(Aide().state, ENEMY_STATE_AIR) << "only at ticks 0 and 1";
}

// From the approach Zet jumps at a player on its level standing more than
// 80 above it, except at a dashing player from the third difficulty on.
TEST_F(ZetTest, ApproachJumpAttack) {
    struct Case {
        int difficulty;
        uint8_t playerState;
        float playerY;
        bool jumps;
    };
    const Case cases[] = {
        {1, PLAYER_STATE_STAND, 370, true},  {1, PLAYER_STATE_DASH, 370, true},
        {2, PLAYER_STATE_DASH, 370, false},  {4, PLAYER_STATE_DASH, 370, false},
        {2, PLAYER_STATE_STAND, 370, true},  {1, PLAYER_STATE_STAND, 400, false},
        {1, PLAYER_STATE_STAND, 250, false}, // not on Zet's level
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& zet = PlaceFight(3, 300, 3000);
        RunPhase(1, 50);
        PutTarget(250, c.playerY);
        Player().state = c.playerState;
        ZetPhaseScript2(&zet);
        const bool jumped = zet.state == ENEMY_STATE_ACTION && zet.action == 14;
        EXPECT_EQ(jumped, c.jumps) << c.difficulty << "/" << (int)c.playerState << "/" << c.playerY;
        if (jumped) {
            EXPECT_EQ(zet.facing, 1) << "faces the player";
        }
    }
}

// The jump attack from the floor: frame 1 holds its age while Zet rises and
// ends once it falls at 2 a frame; the blow's box comes at frame 2; landing
// skips the rest of the blow to the landing pose, frame 8.
TEST_F(ZetTest, JumpAttackArc) {
    EnemySlot& zet = PlaceFight(3, 300, 3000);
    RunPhase(1, 50);
    PutTarget(600, kFloorY);
    zet.facing = 0;
    StartEnemyAction(&zet, 14);
    std::vector<int> frames;
    int lastFrameBeforeLanding = -1, boxes = 0;
    float vyAtStrike = 0;
    for (int i = 0; i < 200 && zet.state == ENEMY_STATE_ACTION; i++) {
        const int before = zet.frame;
        const bool wasAirborne = zet.airborne;
        UpdateEnemyAction(&zet);
        zet.age++;
        if (zet.state != ENEMY_STATE_ACTION) break;
        if (frames.empty() || frames.back() != zet.frame) frames.push_back(zet.frame);
        if (before == 1 && zet.frame == 2) vyAtStrike = zet.vy;
        if (before == 1 && zet.frame == 1) {
            EXPECT_LE(zet.age, 3) << "held while rising";
        }
        if (wasAirborne && !zet.airborne) lastFrameBeforeLanding = before;
        boxes = std::max(boxes, (int)ShotsOfKind(ENEMY_TYPE_ZET, 20).size());
    }
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    EXPECT_EQ(frames[2], 2);
    EXPECT_EQ(frames.back(), 8);
    EXPECT_GE(vyAtStrike, 2.0f);
    EXPECT_LT(vyAtStrike, 2.5f);
    EXPECT_GE(lastFrameBeforeLanding, 2);
    EXPECT_LT(lastFrameBeforeLanding, 8);
    EXPECT_EQ(boxes, 1);
    EXPECT_FLOAT_EQ(zet.y, kFloorY);
}

// The entrance: placed at the left edge, Zet glides to x 550 and faces left
// at age 90; from age 200 (the play frame being past 260) its opening
// action opens phase 0 at the action's frame 3, age 1, out of reach.
TEST_F(ZetTest, EntranceOpensPhaseZero) {
    SetBossBonusTable();
    for (int slot = 0; slot < 3; slot++)
        SpawnBossAreaEnemy(slot);
    EnemySlot& zet = Zet();
    ASSERT_EQ(zet.type, ENEMY_TYPE_ZET);
    ASSERT_EQ(zet.state, ENEMY_STATE_APPEAR);
    int openedFrame = -1, openedAge = -1, actionAtAge = -1;
    for (int i = 0; i < 600 && !g_bossPhase.active; i++) {
        const int frame = zet.frame, age = zet.age;
        const bool appearing = zet.state == ENEMY_STATE_APPEAR;
        PlayFrames(1);
        if (appearing && age == 90) {
            EXPECT_NEAR(zet.x, 550, 1.5);
            EXPECT_EQ(zet.facing, 1);
            EXPECT_EQ(zet.image, 0);
        }
        if (appearing && zet.state == ENEMY_STATE_ACTION) actionAtAge = age;
        if (g_bossPhase.active) {
            openedFrame = frame;
            openedAge = age;
        }
    }
    EXPECT_EQ(actionAtAge, 200);
    EXPECT_EQ(zet.action, 0);
    EXPECT_EQ(openedFrame, 3);
    EXPECT_EQ(openedAge, 1);
    EXPECT_EQ(g_bossPhase.kind, 0);
    EXPECT_GT(zet.hitWindow, 0); // out of reach (the update counts it down after the action)
}

// The drawing of the free-flying shots through the draw-call log: the beam
// across the screen, the fans with their fading trails, the aide's shots.
class ZetShotDraw : public ZetTest {
  protected:
    static int Handle(int sheet) { return (1 << 29) + sheet * 64; }
    void SetUp() override {
        ZetTest::SetUp();
        for (int sheet : {109, 110, 113}) {
            saved_.push_back({sheet, g_spriteSheets[sheet][0]});
            g_spriteSheets[sheet][0] = {Handle(sheet), 32, 32};
        }
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        g_shakeTimer = 0;
        EnableDrawLog(true);
    }
    void TearDown() override {
        EnableDrawLog(false);
        for (const auto& [sheet, cell] : saved_)
            g_spriteSheets[sheet][0] = cell;
        SetBlendMode(BLEND_MODE_NONE, 255);
        ZetTest::TearDown();
    }
    static AttackObject& Shot(int type, int kind, int age) {
        AttackObject& o = g_attackObjects[3];
        o = AttackObject{};
        o.state = ATTACK_STATE_ACTIVE;
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = (uint8_t)type;
        o.ownerIndex = type == ENEMY_TYPE_ZET ? 1 : 2;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = 3;
        o.x = 400;
        o.y = 448;
        o.age = age;
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)(400 - 10 * k);
            o.yHistory[k] = 448;
            o.angleHistory[k] = (uint8_t)(20 + k);
        }
        o.angle = 16;
        return o;
    }
    static std::vector<DrawLogEntry> Draw(AttackObject& o) {
        ClearDrawLog();
        DrawEnemyShot(&o);
        return GetDrawLog();
    }

  private:
    std::vector<std::pair<int, SpriteCell>> saved_;
};

TEST_F(ZetShotDraw, BeamFansAndAideShots) {
    PlaceFight(4, 300);
    struct BeamCase {
        int age;
        std::vector<std::pair<int, int>> bands; // (alpha, top y)
    };
    const BeamCase beams[] = {
        {10, {{224, (int)(448 - (48 - 0.03 * 10) / 2)}}},
        {12, {{224, (int)(448 - (48 - 0.03 * 12) / 2)}, {64, (int)(448 - (54 - 0.03 * 12) / 2)}}},
        {156, {{224, 448 - 12}}},
    };
    for (const BeamCase& c : beams) {
        const auto log = Draw(Shot(ENEMY_TYPE_ZET, 9, c.age));
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), c.bands.size()) << c.age;
        for (size_t k = 0; k < log.size(); k++) {
            EXPECT_EQ(log[k].handle, Handle(110)) << c.age;
            EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[k].blendParam, c.bands[k].first) << c.age;
            EXPECT_EQ(log[k].x, 400 - 700) << "screen coordinates, 1400 wide";
            EXPECT_EQ(log[k].y, c.bands[k].second) << c.age << "/" << k;
        }
    }

    // A fan shot at age 3: three trail sprites fading by 8, then the shot twice.
    auto log = Draw(Shot(ENEMY_TYPE_ZET, 23, 3));
    ASSERT_EQ(log.size(), 5u);
    const int fanAlphas[] = {64, 56, 48, 255, 255};
    const int fanX[] = {400, 390, 380, 400, 400};
    const int fanAngles[] = {20, 21, 22, 16, 16};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(log[k].handle, Handle(113));
        EXPECT_EQ(log[k].blendParam, fanAlphas[k]) << k;
        EXPECT_EQ(log[k].x, fanX[k]) << k;
        EXPECT_NEAR(log[k].b, (256 - fanAngles[k]) * 0.0245436875, 1e-9) << k;
        EXPECT_EQ(log[k].a, 1.0);
    }

    // An aide shot at age 2: two trail sprites, then the shot, at scale 1.4.
    log = Draw(Shot(ENEMY_TYPE_AIDE18, 6, 2));
    ASSERT_EQ(log.size(), 3u);
    const int aideAlphas[] = {64, 48, 224};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].handle, Handle(109));
        EXPECT_EQ(log[k].blendParam, aideAlphas[k]) << k;
        EXPECT_NEAR(log[k].a, 1.4, 1e-12);
    }
    // The attached boxes are not drawn.
    EXPECT_TRUE(Draw(Shot(ENEMY_TYPE_ZET, 13, 2)).empty());
}

} // namespace
