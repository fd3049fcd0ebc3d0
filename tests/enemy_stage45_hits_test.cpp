// Player hits on Fad and Faf: a guarded hit answered by Fad's counter-jump
// with its downward bombs and by Faf's counter strike, and player hits that
// pass through Faf during its strike on difficulties 2-4.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/characters.h"
#include "stage/stage.h"
#include "support/hit_world.h"

namespace {

class Stage45Hits : public HitWorld {
  protected:
    static void LoadType(int type) {
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        RunEnemyInitActions(type, 0);
        RunEnemyInitFrames(type, 0);
    }
    static int Bombs(int* angle) {
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            if (o.state != 0 && o.owner == ATTACK_OWNER_ENEMY && o.ownerAction == 6) {
                n++;
                *angle = o.angle;
            }
        return n;
    }
};

// A frontal hit on a Fad is guarded (action 1); on difficulties 1-4 the guard
// ends in the counter-jump backward 23 updates later, and the jump throws
// its bomb down at the character's side; never on 0 or in practice.
TEST_F(Stage45Hits, FadGuardsAndCounterJumps) {
    struct Case {
        int difficulty;
        bool practice, jumps;
    };
    for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{2, true, false}}) {
        SetUp();
        LoadType(ENEMY_TYPE_FAD);
        g_difficulty = (uint8_t)c.difficulty;
        g_practiceMode = c.practice;
        EnemySlot& fad = Stand(0, 400.0f, ENEMY_TYPE_FAD, 1);
        Strike(0, KO_MOVE_STRIKE_1, fad);
        ASSERT_EQ(fad.state, ENEMY_STATE_ACTION) << "guarded";
        ASSERT_EQ(fad.action, 1);
        EXPECT_EQ(fad.hp, 1000);
        int jumpAt = -1;
        for (int update = 1; update <= 40 && jumpAt < 0; update++) {
            Frame();
            if (fad.action == 2 && fad.state == ENEMY_STATE_ACTION) jumpAt = update;
        }
        EXPECT_EQ(jumpAt, c.jumps ? 23 : -1) << "d" << c.difficulty << " practice " << c.practice;
        if (!c.jumps) continue;
        EXPECT_FLOAT_EQ(fad.vx, 9.0f) << "away from the character on its left";
        int angle = -1;
        for (int k = 0; k < 60 && Bombs(&angle) == 0; k++)
            Frame();
        EXPECT_EQ(Bombs(&angle), 1);
        EXPECT_EQ(angle, 148) << "thrown down toward its facing side";
        g_practiceMode = 0;
    }
}

// A frontal hit on a Faf is guarded and answered by the counter strike 30
// updates after the guard began.
TEST_F(Stage45Hits, FafGuardsAndCounterStrikes) {
    LoadType(ENEMY_TYPE_FAF);
    EnemySlot& faf = Stand(0, 400.0f, ENEMY_TYPE_FAF, 1);
    Strike(0, KO_MOVE_STRIKE_1, faf);
    ASSERT_EQ(faf.action, 1);
    int strikeAt = -1;
    for (int update = 1; update <= 60 && strikeAt < 0; update++) {
        Frame();
        if (faf.state == ENEMY_STATE_ACTION && faf.action == 0) strikeAt = update;
    }
    EXPECT_EQ(strikeAt, 31) << "the guard's own update and 30 more";
}

// Hits from behind land on a Faf in the middle of its strike on difficulty
// 1; on difficulty 2 they pass through frames 3-7 and land again in frame 8.
TEST_F(Stage45Hits, FafStrikeFramesLetHitsThroughOnDifficulty2) {
    struct Case {
        int difficulty, frame;
        bool lands;
    };
    const Case cases[] = {{1, 3, true},  {1, 7, true}, {2, 3, false},
                          {2, 7, false}, {2, 8, true}, {4, 5, false}};
    for (const Case& c : cases) {
        SetUp();
        LoadType(ENEMY_TYPE_FAF);
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& faf = Stand(0, 400.0f, ENEMY_TYPE_FAF, 1);
        StartEnemyAction(&faf, 0);
        faf.frame = (uint8_t)c.frame;
        faf.age = 2; // past the lunge and its box
        Frame();
        Strike(0, KO_MOVE_STRIKE_1, faf, 1); // from behind: no guard
        EXPECT_EQ(faf.hp < 1000, c.lands) << "d" << c.difficulty << " frame " << c.frame;
        EXPECT_EQ(faf.state == ENEMY_STATE_ACTION, !c.lands);
    }
}

} // namespace
