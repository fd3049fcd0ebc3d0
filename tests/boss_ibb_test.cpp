// Ibb on the boss-area fixture: how many shots its spray and rising shots
// throw, the ring bursts, the volleys of its last phase (their ages, the
// turned ones, their sizes, speeds and directions), and the last phase lost
// without the defeat, which must still end the fight.
#include <gtest/gtest.h>

#include <vector>

#include "boss/boss.h"
#include "enemy/enemy_types.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

class IbbTest : public BossWorld {
  protected:
    static EnemySlot& Ibb() { return g_enemySlots[0]; }
    // Ibb placed at (400, 200) for the difficulty, playing `action` in the
    // phase its phasesLeft gives, with `hp` of the shared life.
    static EnemySlot& Put(int difficulty, int action, int phasesLeft, int hp = 1500) {
        EnterBossArea(3, CHARACTER_KO, CHARACTER_VE, difficulty);
        SpawnBossAreaEnemy(0);
        EnemySlot& e = Ibb();
        e.x = 400;
        e.y = 200;
        e.hp = e.maxHp = (int16_t)hp;
        e.phasesLeft = (uint8_t)phasesLeft;
        StartEnemyAction(&e, action);
        RunPhase(4 - phasesLeft, 100);
        return e;
    }
    // The shots of a kind fired in the frame just run, in the order fired.
    static std::vector<AttackObject*> NewShots(int kind) {
        std::vector<AttackObject*> out;
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_IBB, kind))
            if (o->age == 0) out.push_back(o);
        return out;
    }
    // Frames until the action ends; the shots of a kind it fired, each
    // checked by `check` in the frame it was fired.
    template <typename Check> static int PlayAction(int kind, Check check) {
        int fired = 0;
        for (int n = 0; n < 400 && Ibb().state == ENEMY_STATE_ACTION; n++) {
            FightFrame();
            for (const AttackObject* o : NewShots(kind)) {
                fired++;
                check(*o);
            }
        }
        return fired;
    }
};

TEST_F(IbbTest, SprayAndRisingShotsPerAction) {
    struct Case {
        int difficulty, spray, rising;
    };
    const Case cases[] = {{0, 9, 24}, {1, 12, 36}, {2, 14, 48}, {3, 24, 72}, {4, 36, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Put(c.difficulty, 1, 2);
        ClearShots();
        const int spray = PlayAction(
            7, [](const AttackObject& o) { EXPECT_EQ(o.state, 2) << "a spray shot rises harmless"; });
        EXPECT_EQ(spray, c.spray);

        Put(c.difficulty, 2, 2);
        ClearShots();
        g_players[0].x = 250;
        const int rising = PlayAction(8, [](const AttackObject& o) {
            // From the floor under where the player stood when the action began.
            EXPECT_GE(o.x, 234.0f);
            EXPECT_LE(o.x, 266.0f);
            EXPECT_GE(o.y, 514.0f);
            EXPECT_LE(o.y, 530.0f);
        });
        EXPECT_EQ(rising, c.rising);
    }
}

TEST_F(IbbTest, RingBurstsByDifficulty) {
    const int sizes[5] = {8, 16, 16, 32, 32};
    for (int d = 0; d < 5; d++) {
        EnemySlot& e = Put(d, 4, 1);
        ClearShots();
        e.age = 32;
        FightFrame();
        EXPECT_EQ((int)NewShots(10).size(), sizes[d]) << d;
    }
    // Difficulty 0: ring 0 on the four axes, ring 1 between them turned by
    // the burst's random 0-16; the two spin in opposite senses from 4 a frame.
    EnemySlot& e = Put(0, 4, 1);
    ClearShots();
    e.age = 32;
    FightFrame();
    const std::vector<AttackObject*> ring = NewShots(10);
    ASSERT_EQ(ring.size(), 8u);
    const int turn = e.work1;
    EXPECT_LE(turn, 16);
    for (int p = 0; p < 8; p++) {
        const int want = p < 4 ? 64 * p : (32 + 64 * (p - 4) + turn) % 256;
        EXPECT_EQ(ring[p]->angle, want) << p;
        EXPECT_EQ(ring[p]->param0, p / 4);
    }
    const float before0 = ring[0]->speed, before1 = ring[4]->speed;
    FightFrame();
    EXPECT_FLOAT_EQ(ring[0]->speed - before0, 4.0f);
    EXPECT_FLOAT_EQ(ring[4]->speed - before1, -4.0f);
    // Ring 1 turns below zero and wraps into 0-255.
    FightFrames(80);
    EXPECT_EQ(ring[4]->angle, ((int)ring[4]->speed % 256 + 256) % 256);
    EXPECT_EQ(ring[0]->state, 2) << "harmless while it spins";
    FightFrames(20);
    EXPECT_EQ(ring[0]->state, ATTACK_STATE_ACTIVE);
}

// Difficulty 1, first stage: three volleys a window, the middle two
// windows' turned by half a circle; 16 shots each, faster down the window.
TEST_F(IbbTest, FirstStageVolleysAtNormal) {
    Put(1, 4, 1);
    ClearShots();
    struct Volley {
        int age, count, frame;
        float speed;
    };
    std::vector<Volley> seen;
    for (int n = 0; n <= 800; n++) {
        const int age = Ibb().age;
        FightFrame();
        const std::vector<AttackObject*> v = NewShots(11);
        if (!v.empty()) seen.push_back({age, (int)v.size(), v[0]->ownerFrame, v[0]->speed});
    }
    const int ages[] = {80, 100, 120, 280, 300, 320, 480, 500, 520, 680, 700, 720};
    ASSERT_EQ(seen.size(), 12u);
    for (int k = 0; k < 12; k++) {
        SCOPED_TRACE(ages[k]);
        EXPECT_EQ(seen[k].age, ages[k]);
        EXPECT_EQ(seen[k].count, 16);
        EXPECT_EQ(seen[k].frame, ages[k] >= 280 && ages[k] <= 520 ? 1 : 0);
        EXPECT_FLOAT_EQ(seen[k].speed, (float)(8 + (k % 3) * 1.7));
    }
    EXPECT_EQ(Ibb().frame, 0) << "the frame is set only around each volley";
}

TEST_F(IbbTest, VolleySizesByDifficulty) {
    const int sizes[5] = {12, 16, 20, 20, 28};
    for (int d = 0; d < 5; d++) {
        EnemySlot& e = Put(d, 4, 1);
        ClearShots();
        e.age = 80;
        FightFrame();
        EXPECT_EQ((int)NewShots(11).size(), sizes[d]) << d;
    }
}

// Difficulty 2: two fans of ten, 37-91 up and 165-219 down. The first
// stage turns them by 128 for frame 1; the second stage turns them too and
// gives the odd volleys frame 1, so those two turns cancel.
TEST_F(IbbTest, VolleyDirectionsAndSpeedsAtHard) {
    struct Case {
        const char* name;
        bool secondStage;
        int age, firstDirection, curl1;
        float speed;
    };
    const Case cases[] = {
        {"first stage, frame 0", false, 80, 37, 0, 8.0f},
        {"first stage, frame 1, n 3", false, 325, 165, 0, (float)(8 + 3 * 1.7)},
        {"second stage, n 0", true, 280, 165, 1, 8.0f},
        {"second stage, n 3 (frame 1)", true, 304, 37, 1, (float)(8 + 3 * 1.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySlot& e = Put(2, 4, 1, c.secondStage ? 300 : 1500);
        e.work0 = c.secondStage ? 1 : 0;
        ClearShots();
        e.age = c.age;
        FightFrame();
        const std::vector<AttackObject*> v = NewShots(11);
        ASSERT_EQ(v.size(), 20u);
        for (int p = 0; p < 20; p++) {
            const int plain = 128 * (p / 10) + 6 * (p % 10) + 37;
            const int turned = c.firstDirection == 37 ? plain : (plain + 128) % 256;
            EXPECT_EQ(v[p]->angle, turned) << p;
            EXPECT_FLOAT_EQ(v[p]->speed, c.speed);
            EXPECT_EQ(v[p]->param0, p % 4);
        }
        EXPECT_EQ(v[1]->param1, c.curl1) << "the second stage curls by turns";
        EXPECT_EQ(v[0]->angle, c.firstDirection);
    }
}

// Mended: the last phase lost while Ibb stood out of its armour (its window
// ran down to 0 during hit-stop) starts no defeat from the hit; Ibb must
// still be defeated, free both bosses and end the area.
TEST_F(IbbTest, LastPhaseLostOutOfArmourStillEndsTheFight) {
    EnemySlot& e = Put(1, 4, 1, 1);
    EnemySlot& zet = g_enemySlots[1];
    zet = EnemySlot{};
    zet.type = ENEMY_TYPE_ZET;
    zet.state = ENEMY_STATE_DOWN;
    zet.slotIndex = 1;
    zet.x = 300;
    zet.y = 464;
    e.hitStop = 4;
    e.hitWindow = 0;
    g_areaEndCounter = 0;
    Strike(0, 3, e);
    ASSERT_EQ(g_bossPhase.active, 0) << "the hit ends the last phase";
    EXPECT_FALSE(e.state == ENEMY_STATE_ACTION && e.action == 6) << "no defeat from an open hit";

    const uint32_t score = g_score;
    int defeatAge = -1;
    for (int n = 0; n < 3000 && e.state != ENEMY_STATE_FREE; n++) {
        if (e.state == ENEMY_STATE_ACTION && e.action == 6 && defeatAge < 0) defeatAge = n;
        FightFrame();
    }
    ASSERT_GE(defeatAge, 0) << "the defeat never started";
    EXPECT_EQ(e.state, ENEMY_STATE_FREE);
    EXPECT_EQ(zet.state, ENEMY_STATE_FREE);
    EXPECT_EQ(e.phasesLeft, 0);
    EXPECT_EQ(g_score - score, 5000u);
    EXPECT_EQ(g_areaEndCounter, 1);
}

} // namespace
