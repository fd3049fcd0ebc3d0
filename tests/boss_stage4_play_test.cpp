// How the stage-4 fight plays over time on a flat arena: the lengths of the
// passes of the last phase and their early end once Vau has lost 5 HP, the
// cycle of Sug's beams in its second phase and the sweep of each beam, and
// the bounce on which each of Sug's aides fires its first volley.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

class Stage4Play : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        Enter(1);
    }
    static void Enter(int difficulty) {
        EnterBossArea(4, CHARACTER_KO, CHARACTER_VE, difficulty);
        SpawnBossAreaEnemy(0);
        SpawnBossAreaEnemy(1);
        for (EnemySlot* e : {&Vau(), &Sug()}) {
            e->state = ENEMY_STATE_AIR;
            e->x = 400.0f;
            e->y = 250.0f;
            e->vx = e->vy = 0.0f;
            e->age = 5;
        }
        Sug().x = 600.0f;
    }
    static EnemySlot& Vau() { return g_enemySlots[0]; }
    static EnemySlot& Sug() { return g_enemySlots[1]; }
};

// Stage lengths 192 (stages 1-3), 140 (4-6), 110 (7-9) and 80 (10-12, and on
// for Sug); rests and passes alike. Vau ends the passes after stage 12, or
// from stage 4 once its HP has fallen 5 below the HP it had at stage 1 (never
// asking for less than 1 HP), and then sends Sug into the finale too.
TEST_F(Stage4Play, PassStageLengthsAndTheEarlyFinale) {
    RunPhase(3, 200);
    struct Length {
        int stage, frames;
    } lengths[] = {{1, 192}, {2, 192}, {3, 192}, {4, 140}, {5, 140}, {6, 140},
                   {7, 110}, {8, 110}, {9, 110}, {10, 80}, {11, 80}, {12, 80}};
    for (const Length& c : lengths) {
        for (EnemySlot* e : {&Vau(), &Sug()}) {
            const bool vau = e == &Vau();
            StartEnemyAction(e, vau ? (int)VAU_ACTION_PASSES : (int)SUG_ACTION_PASSES);
            e->work0 = (uint16_t)c.stage;
            e->x = 900.0f; // off the arena: no pellets
            if (vau) {
                e->work1 = 5000;
                e->hp = 5000;
            }
            e->age = (uint16_t)(c.frames - 1);
            (vau ? VauActionHandler : SugActionHandler)(e);
            EXPECT_EQ(e->work0, c.stage) << (vau ? "Vau" : "Sug") << " stage " << c.stage;
            e->age = (uint16_t)c.frames;
            (vau ? VauActionHandler : SugActionHandler)(e);
            EXPECT_EQ(e->age, 0);
            const int next = vau && c.stage == 12 ? 99 : c.stage + 1;
            EXPECT_EQ(e->work0, next) << (vau ? "Vau" : "Sug") << " stage " << c.stage;
        }
    }
    // Sug keeps passing at 80-frame stages until Vau ends it.
    StartEnemyAction(&Sug(), SUG_ACTION_PASSES);
    Sug().work0 = 40;
    Sug().age = 80;
    SugActionHandler(&Sug());
    EXPECT_EQ(Sug().work0, 41);

    struct Early {
        int stage, hpAtStage1, hp, next;
    } early[] = {
        {3, 5000, 4995, 99},                // 5 lost: stage 4 never starts
        {3, 5000, 4996, 4},                 // only 4 lost
        {2, 5000, 100, 3},                  // not before stage 4
        {6, 5000, 4990, 99}, {5, 3, 1, 99}, // at 3 HP the bar is 1 HP, not −2
        {5, 3, 2, 6},
    };
    for (const Early& c : early) {
        StartEnemyAction(&Vau(), VAU_ACTION_PASSES);
        StartEnemyAction(&Sug(), SUG_ACTION_PASSES);
        Vau().work0 = (uint16_t)c.stage;
        Vau().work1 = (uint16_t)c.hpAtStage1;
        Vau().hp = (int16_t)c.hp;
        Vau().x = 900.0f;
        Vau().age = (uint16_t)(c.stage <= 3 ? 192 : 140);
        Sug().work0 = 7;
        Sug().age = 30;
        VauActionHandler(&Vau());
        EXPECT_EQ(Vau().work0, c.next) << "stage " << c.stage << " hp " << c.hp;
        EXPECT_EQ(Sug().work0, c.next == 99 ? 99 : 7);
        EXPECT_EQ(Sug().age, c.next == 99 ? 0 : 30);
    }
}

// Phase 1: one beam per cycle at tick 96: top or bottom by a draw, then the
// other of the two, then the dash along the top from the corner on the
// player's far side, and again from the start.
TEST_F(Stage4Play, SugBeamCycle) {
    std::set<int> firstBeams;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        for (bool playerRight : {true, false}) {
            Enter(1);
            Vau().phasesLeft = 3;
            RunPhase(1, 200);
            g_players[g_activePlayer].x = playerRight ? 700.0f : 200.0f;
            Sug().x = 400.0f;
            SeedRandom(seed);
            const int drawn = 10 + GetRandomUpTo(1);
            SeedRandom(seed);
            std::vector<int> actions, codes;
            for (int cycle = 0; cycle < 5; cycle++) {
                Sug().state = ENEMY_STATE_AIR;
                Sug().x = 400.0f;
                g_bossPhase.tick2 = 96;
                SugPhaseScript2(&Sug());
                ASSERT_EQ(Sug().state, ENEMY_STATE_ACTION);
                actions.push_back(Sug().action);
                codes.push_back(Sug().work0);
            }
            EXPECT_EQ(codes[0], drawn) << "seed " << seed;
            const int top = SUG_ACTION_BEAM_TOP, bottom = SUG_ACTION_BEAM_BOTTOM;
            firstBeams.insert(actions[0]);
            ASSERT_TRUE(actions[0] == top || actions[0] == bottom);
            EXPECT_EQ(actions[1], actions[0] == top ? bottom : top);
            EXPECT_EQ(actions[2], SUG_ACTION_BEAM_DASH);
            // Code 2 fires from (60, 120), code 3 from (740, 120).
            EXPECT_EQ(codes[2] % 10, playerRight ? 2 : 3);
            EXPECT_TRUE(actions[3] == top || actions[3] == bottom);
            EXPECT_EQ(actions[4], actions[3] == top ? bottom : top);
        }
    }
    EXPECT_EQ(firstBeams.size(), 2u) << "both beams open a cycle for some draw";
}

// The aides come with 150 + 30 HP per difficulty step and start their bounce
// count at their slot number; every count of 2 mod 3 ends its bounce in a
// volley: slot 2 fires at the end of its first bounce, slot 4 of its second
// and slot 3 of its third.
TEST_F(Stage4Play, AidesFireOnTheirOwnBounce) {
    for (int d : {0, 4}) {
        Enter(d);
        Vau().phasesLeft = 2;
        RunPhase(2, 200);
        g_bossPhase.tick2 = 200; // neither boss's script acts at these ticks
        Sug().work1 = 0;
        Sug().x = 400.0f;
        Sug().y = 180.0f;
        StartEnemyAction(&Sug(), SUG_ACTION_CALL);
        Sug().work1 = 1; // standing at its calling point
        Sug().frame = 5;
        Sug().age = 16;
        FightFrame();
        for (int s = 2; s <= 4; s++) {
            ASSERT_EQ(g_enemySlots[s].type, ENEMY_TYPE_AIDE19) << s;
            EXPECT_EQ(g_enemySlots[s].hp, 150 + 30 * d);
            EXPECT_EQ(g_enemySlots[s].maxHp, 150 + 30 * d);
        }
        int bounces[5] = {}, firedAfter[5] = {-1, -1, -1, -1, -1};
        uint8_t last[5] = {};
        for (int s = 2; s <= 4; s++)
            last[s] = g_enemySlots[s].state;
        for (int frame = 0; frame < 4000; frame++) {
            FightFrame();
            bool all = true;
            for (int s = 2; s <= 4; s++) {
                const EnemySlot& a = g_enemySlots[s];
                if (last[s] == ENEMY_STATE_MOVE && a.state != ENEMY_STATE_MOVE) {
                    bounces[s]++;
                    if (a.state == ENEMY_STATE_ACTION && firedAfter[s] < 0) {
                        EXPECT_EQ(a.action, SUG_ACTION_VOLLEY);
                        firedAfter[s] = bounces[s];
                    }
                }
                last[s] = a.state;
                all = all && firedAfter[s] >= 0;
            }
            if (all) break;
        }
        EXPECT_EQ(firedAfter[2], 1) << "difficulty " << d;
        EXPECT_EQ(firedAfter[4], 2) << "difficulty " << d;
        EXPECT_EQ(firedAfter[3], 3) << "difficulty " << d;
    }
}

// A beam holds its first direction for 96 frames; then its drawn angle
// sweeps for 31 frames (a twelfth of the way left each frame) and its firing
// direction for 95 (a twentieth), the decreasing way round when the emitter
// faced right and the increasing way when it faced left, with one unit on
// odd ages once the share rounds to nothing. The stream flies along the
// firing direction.
TEST_F(Stage4Play, BeamSweepsByKindAndFacing) {
    struct Case {
        int action, facing, start, drawnEnd, end;
    } cases[] = {
        {SUG_ACTION_BEAM_TOP, 0, 32, 174, 160},   // down through 0 to 160
        {SUG_ACTION_BEAM_TOP, 1, 96, 210, 224},   //
        {SUG_ACTION_BEAM_BOTTOM, 0, 108, 1, 244}, // down through 0 to 244
        {SUG_ACTION_BEAM_BOTTOM, 1, 20, 127, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " facing " << c.facing);
        RunPhase(1, 200);
        ClearShots();
        StartEnemyAction(&Sug(), c.action);
        Sug().facing = (uint8_t)c.facing;
        Sug().frame = 2;
        Sug().age = 10;
        Sug().image = (uint8_t)(c.action + 6);
        SpawnEnemyShot(&Sug(), SUG_BEAM_EMITTER);
        std::vector<AttackObject*> emitters = ShotsOfKind(ENEMY_TYPE_SUG, c.action + 6);
        ASSERT_EQ(emitters.size(), 1u);
        AttackObject* o = emitters[0];
        ASSERT_EQ(o->angle, c.start);
        int lastFiring = c.start;
        for (int age = 0; age <= 200; age++) {
            ASSERT_EQ(o->age, age);
            SugMoveShot(o);
            if (age < 97) {
                ASSERT_EQ(o->angle, c.start) << age;
                ASSERT_EQ(o->param0, c.start) << age;
            }
            if (age == 127) {
                EXPECT_EQ(o->angle, c.drawnEnd);
            }
            // The firing direction never turns back or passes its end.
            const int left = c.facing == 0 ? (lastFiring - c.end + 256) % 256 : c.end - lastFiring;
            const int moved = c.facing == 0 ? (lastFiring - o->param0 + 256) % 256 : o->param0 - lastFiring;
            ASSERT_LE(moved, left) << age;
            lastFiring = o->param0;
            o->age++;
        }
        EXPECT_EQ(o->angle, c.drawnEnd);
        EXPECT_EQ(o->param0, c.end);
        // The stream's latest shot flies along the end direction at 24.
        const std::vector<AttackObject*> stream = ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_BEAM);
        const AttackObject* newest = nullptr;
        for (const AttackObject* b : stream)
            if (!b->flagA && (!newest || b->selfIndex > newest->selfIndex)) newest = b;
        ASSERT_NE(newest, nullptr);
        EXPECT_FLOAT_EQ(newest->vx, (float)(24.0 * g_cosTable[c.end] / 256));
        EXPECT_FLOAT_EQ(newest->vy, (float)(24.0 * g_negSinTable[c.end] / 256));
    }
}

} // namespace
