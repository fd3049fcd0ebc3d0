// The stage-4 fight's pieces on a flat arena: Vau's and Sug's tables (Sug's
// in both of its banks), the refill and advance of the phase engine and what
// holds them back, the action-1 window by difficulty, the blast's freeze,
// the wall bursts and dash chains, the orbit's sub-phases, the landing
// bursts, Sug's volleys by firing slot, the detonation's rings, the pellets,
// and the marker that no longer follows a spark whose record was reused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

// Each test starts at difficulty 1 with Vau in slot 0 and Sug in slot 1. Both are airborne at rest
// at y 250 and age 5, with Vau at x 400 and Sug at x 600.
class VauTest : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        Enter(1);
    }
    // A test can call Enter again to change difficulty; this respawns both slots and rewrites
    // their state.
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
    // The age is set to 1 after starting the action, so the handler sees age 1 whatever
    // StartEnemyAction left.
    static void Start(EnemySlot* e, int action) {
        StartEnemyAction(e, action);
        e->age = 1;
    }
};

// These spot-check single image and frame records of the resource tables against literal values.
TEST_F(VauTest, TablesAsWritten) {
    const int vau = GetEnemyResourceSlot(ENEMY_TYPE_VAU);
    const ActionRecord& blast = GetEnemyImage(vau, 7);
    EXPECT_EQ(blast.hurtTime, 32);
    EXPECT_EQ(blast.damage, 100);
    EXPECT_EQ(blast.launchSpeed, 28.0f);
    EXPECT_EQ(GetEnemyImage(vau, 10).reaction, 4);
    EXPECT_EQ(GetEnemyImage(vau, 12).cellCount, 13);
    const FrameRecord& dash = GetEnemyFrame(vau, 10, 0);
    EXPECT_EQ(dash.spawnsAttack, 1);
    EXPECT_EQ(dash.spawnTick, 1);
    EXPECT_EQ(dash.attackLife, 64);
    EXPECT_EQ(GetEnemyFrame(vau, 12, 11).duration, 9999);
    EXPECT_EQ(GetEnemyFrame(vau, 12, 12).duration, 224);
    EXPECT_EQ(GetEnemyFrame(vau, 7, 0).boxY, -24);
    EXPECT_EQ(GetEnemyFrame(vau, 11, 3).boxWidth, 0); // the wall burst's 0 x 0 box in dash frame 3
    EXPECT_EQ(GetEnemyFrame(vau, 17, 0).cellWidth, 0);
    // Sug's tables sit in bank 1 (type 28) and again in bank 2 (type 19).
    const int sug = GetEnemyResourceSlot(ENEMY_TYPE_SUG), aide = GetEnemyResourceSlot(ENEMY_TYPE_AIDE19);
    // The banks must be distinct slots, or the loop would check one copy twice.
    ASSERT_NE(sug, aide);
    for (int bank : {sug, aide}) {
        EXPECT_EQ(GetEnemyImage(bank, 13).hitStop, 38);
        EXPECT_EQ(GetEnemyImage(bank, 8).launchSpeed, 24.0f);
        EXPECT_EQ(GetEnemyImage(bank, 16).cellCount, 5);
        EXPECT_EQ(GetEnemyFrame(bank, 7, 0).boxWidth, 80);
        EXPECT_EQ(GetEnemyFrame(bank, 9, 2).duration, 230);
        EXPECT_EQ(GetEnemyFrame(bank, 10, 1).duration, 286);
        EXPECT_EQ(GetEnemyFrame(bank, 13, 0).boxWidth, 88);
    }
}

// For each difficulty, the phase engine is inactive and Vau has zero life with three phases left.
// A refill must wait while Sug is down, then give Vau's hp and maxHp and Sug's hp the difficulty's
// life, leaving Vau idle. The lives match ScaleBossHp's 5000 row, so difficulty 4 equals
// difficulty 1.
TEST_F(VauTest, RefillByDifficultyWaitsForSug) {
    struct Case {
        int difficulty, life;
    } cases[] = {{0, 4000}, {1, 5000}, {2, 5500}, {3, 5749}, {4, 5000}};
    for (const Case& c : cases) {
        Enter(c.difficulty);
        g_bossPhase.active = 0;
        Vau().hp = 0;
        Vau().phasesLeft = 3;
        Sug().state = ENEMY_STATE_DOWN;
        VauBehaviour(&Vau(), 0);
        EXPECT_EQ(Vau().hp, 0) << "no refill while Sug lies down";
        Sug().state = ENEMY_STATE_AIR;
        VauBehaviour(&Vau(), 0);
        EXPECT_EQ(Vau().hp, c.life);
        EXPECT_EQ(Vau().maxHp, c.life);
        EXPECT_EQ(Sug().hp, c.life);
        EXPECT_EQ(Vau().state, ENEMY_STATE_IDLE);
        // The advance waits while Sug acts, then opens on both.
        Sug().state = ENEMY_STATE_ACTION;
        VauBehaviour(&Vau(), 0);
        EXPECT_EQ(Vau().phasesLeft, 3);
        Sug().state = ENEMY_STATE_AIR;
        VauBehaviour(&Vau(), 0);
        // The advance takes phasesLeft from 3 to 2, puts Vau into ACTION and starts Sug's opening.
        EXPECT_EQ(Vau().phasesLeft, 2);
        EXPECT_EQ(Vau().state, ENEMY_STATE_ACTION);
        EXPECT_EQ(Sug().action, SUG_ACTION_OPENING);
    }
    // Before the last phase a refill also waits while Sug acts.
    Enter(1);
    Vau().hp = 0;
    // With two phases left, Sug acting alone is enough to hold the refill; the loop above never
    // had Sug acting at refill time.
    Vau().phasesLeft = 2;
    Sug().state = ENEMY_STATE_ACTION;
    VauBehaviour(&Vau(), 0);
    EXPECT_EQ(Vau().hp, 0);
}

// The blast handler runs at frame 7, age 9, with work1 set to use, and open means hitWindow ends
// at 0. Difficulty 1 opens at use 2 rather than 1, and difficulty 3 at use 3 rather than 2.
TEST_F(VauTest, BlastRecoveryWindowByDifficultyAndUse) {
    struct Case {
        int difficulty, use;
        bool open;
    } cases[] = {{0, 1, true},  {1, 1, false}, {1, 2, true}, {2, 4, true},
                 {3, 2, false}, {3, 3, true},  {4, 6, true}, {4, 999, true}};
    for (const Case& c : cases) {
        Enter(c.difficulty);
        RunPhase(0, 200);
        g_bossPhase.hold = 0;
        Start(&Vau(), VAU_ACTION_BLAST);
        Vau().work1 = (uint16_t)c.use;
        Vau().frame = 7;
        Vau().age = 9;
        VauActionHandler(&Vau());
        EXPECT_EQ(Vau().hitWindow == 0, c.open) << c.difficulty << " use " << c.use;
        // The age is checked only when use equals VAU_BLAST_CAUGHT; it must read 64 after the
        // handler.
        if (c.use == VAU_BLAST_CAUGHT) {
            EXPECT_EQ(Vau().age, 64) << "a caught player shortens the recovery";
        }
    }
}

TEST_F(VauTest, BlastFreezesTheCaughtPlayer) {
    RunPhase(0, 200);
    g_bossPhase.hold = 0;
    // The pass with a living player expects hitStop 240, and the pass at zero hp expects 120.
    // ClearShots keeps exactly one blast per pass.
    for (int hp : {100, 0}) {
        ClearShots();
        Vau().facing = 0;
        Vau().image = 7;
        Vau().frame = 6;
        SpawnEnemyShot(&Vau(), 0);
        std::vector<AttackObject*> blasts = ShotsOfKind(ENEMY_TYPE_VAU, VAU_SHOT_BLAST);
        ASSERT_EQ(blasts.size(), 1u);
        PlayerState& p = g_players[g_activePlayer];
        p.hp = (int16_t)hp;
        VauShotHitsPlayer(blasts[0], &p);
        EXPECT_EQ(p.hitStop, hp > 0 ? 240 : 120);
        EXPECT_EQ(Vau().work1, VAU_BLAST_CAUGHT);
        EXPECT_EQ(blasts[0]->state, 2);
    }
}

// ChooseVauDashCode is checked only for inputs whose choice needs no draw, with g_difficulty set
// directly. For example, previous 8 with one dash made gives 5 at difficulty 0 but 9 at difficulty
// 2.
TEST_F(VauTest, DashCodesAndChains) {
    // Draw-free choices of the table.
    struct Case {
        int difficulty, previous, made, code;
    } cases[] = {{0, 8, 1, 5}, {2, 8, 1, 9}, {3, 4, 2, 5}, {3, 10, 1, 14}, {2, 14, 1, 15}, {4, 14, 2, 15}};
    for (const Case& c : cases) {
        g_difficulty = c.difficulty;
        EXPECT_EQ(ChooseVauDashCode(c.previous, c.made), c.code);
    }
    struct Chain {
        int difficulty, setA, setB;
    } chains[] = {{0, 2, 1}, {1, 2, 1}, {2, 3, 2}, {3, 3, 3}, {4, 3, 3}};
    // Argument 0 gives 2 dashes on difficulties 0 and 1 and 3 above that. Argument 10 gives 1, 1,
    // 2, 3, 3 across difficulties 0 to 4.
    for (const Chain& c : chains) {
        g_difficulty = c.difficulty;
        EXPECT_EQ(VauDashesInChain(0), c.setA);
        EXPECT_EQ(VauDashesInChain(10), c.setB);
    }
}

// Vau dashes at angle 16 and speed 28 from x 775. One handler call must stop it, switch to image
// 10 and spawn 0, 16, 24, 32 or 32 wall bursts by difficulty.
TEST_F(VauTest, WallBurstsByDifficulty) {
    const int want[5] = {0, 16, 24, 32, 32};
    for (int d = 0; d <= 4; d++) {
        Enter(d);
        RunPhase(1, 200);
        ClearShots();
        Start(&Vau(), VAU_ACTION_DASH);
        Vau().dashSpeed = 28.0f;
        Vau().work0 = 6; // a straight code
        Vau().angle = 16;
        Vau().facing = 0;
        Vau().x = 775.0f;
        VauActionHandler(&Vau());
        EXPECT_EQ(Vau().dashSpeed, 0.0f);
        EXPECT_EQ((int)ShotsOfKind(ENEMY_TYPE_VAU, VAU_SHOT_WALL_BURST).size(), want[d]) << d;
        EXPECT_EQ(Vau().image, 10);
    }
    // Codes 0, 1 and 5 do not stop at the right edge.
    Enter(4);
    RunPhase(1, 200);
    Start(&Vau(), VAU_ACTION_DASH);
    Vau().dashSpeed = 28.0f;
    // With work0 10 and angle 240 at the same x, the dash must keep its speed.
    Vau().work0 = 10;
    Vau().angle = 240;
    Vau().x = 775.0f;
    VauActionHandler(&Vau());
    EXPECT_EQ(Vau().dashSpeed, 28.0f);
}

// The dash box lives only as long as the dash: once Vau's action leaves the
// dash, for the next leap of the chain or for the landing, the next pass over
// the shots removes it, and a character standing where it was takes nothing.
// (Easy: no wall burst to hit the character instead.)
TEST_F(VauTest, DashBoxEndsWithTheDash) {
    // made is work1 at the dash's start: with one dash made the next action is a leap, and with
    // two it is the landing.
    struct Case {
        int made, next;
    } cases[] = {{1, VAU_ACTION_LEAP}, {2, VAU_ACTION_LANDING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dashes made " << c.made);
        Enter(0);
        RunPhase(1, 200);
        ClearShots();
        PlayerState& p = g_players[g_activePlayer];
        // The player stands at x 100, far from Vau at 700, so the dash box cannot reach it while
        // the box still exists.
        PutTarget(100.0f, 464.0f);
        p.state = PLAYER_STATE_STAND;
        p.hp = MAX_PLAYER_HP;
        p.hitStop = p.invulnerableTimer = 0;
        Vau().x = 700.0f;
        Start(&Vau(), VAU_ACTION_DASH);
        Vau().dashSpeed = 28.0f;
        Vau().work0 = 2; // set A, straight right
        Vau().work1 = c.made;
        Vau().angle = 0;
        Vau().facing = 0;
        Vau().airborne = 1;
        FightFrame();
        ASSERT_EQ(ShotsOfKind(ENEMY_TYPE_VAU, VAU_SHOT_DASH_BOX).size(), 1u) << "the box comes with the dash";
        // Vau gets up to 8 frames to leave the dash, and the assert then checks which action
        // followed.
        for (int i = 0; i < 8 && Vau().action == VAU_ACTION_DASH; i++)
            FightFrame();
        ASSERT_EQ(Vau().action, c.next);
        // This one further frame is the pass over the shots that must remove the box.
        FightFrame();
        EXPECT_TRUE(ShotsOfKind(ENEMY_TYPE_VAU, VAU_SHOT_DASH_BOX).empty()) << "the box ends with the dash";
        // The target moves 16 below Vau; four frames later, hp and state must be unchanged.
        PutTarget(Vau().x, Vau().y + 16);
        FightFrames(4);
        EXPECT_EQ(p.hp, MAX_PLAYER_HP);
        EXPECT_EQ(p.state, PLAYER_STATE_STAND);
    }
}

// The orbit runs from frame 11 until the frame changes, recording each distinct work0 value. The
// 6000 cap only bounds the loop.
TEST_F(VauTest, OrbitSubPhasesAndABreakOnADownedSug) {
    RunPhase(2, 40);
    g_bossPhase.hold = 0;
    Start(&Vau(), VAU_ACTION_ORBIT);
    Vau().frame = 11;
    Vau().age = 1;
    std::vector<int> seen{Vau().work0};
    for (int i = 0; i < 6000 && Vau().frame == 11; i++) {
        VauActionHandler(&Vau());
        if (Vau().work0 != seen.back()) seen.push_back(Vau().work0);
        // The test advances age itself between direct handler calls.
        Vau().age++;
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 11, 22, 20, 31, 9}));
    EXPECT_EQ(Vau().frame, 12);

    // A downed Sug breaks the orbit within 200 frames and resets the clock.
    Start(&Vau(), VAU_ACTION_ORBIT);
    Vau().frame = 11;
    Vau().work0 = 11;
    Sug().state = ENEMY_STATE_DOWN;
    int frames = 0;
    while (Vau().frame == 11 && frames < 400) {
        VauActionHandler(&Vau());
        Vau().age++;
        frames++;
    }
    EXPECT_LE(frames, 202);
    EXPECT_EQ(g_bossPhase.tick, 1500);
}

// Vau falls at vy 20 from y 520. One handler call must spawn the pellet burst and switch to the
// dive landing, with 8 pellets on easy and 64 at difficulty 4.
TEST_F(VauTest, LandingBurstRings) {
    for (int d : {0, 4}) {
        Enter(d);
        RunPhase(3, 200);
        ClearShots();
        Start(&Vau(), VAU_ACTION_PASSES);
        Vau().work0 = 99;
        Vau().age = 60;
        Vau().y = 520.0f;
        Vau().vy = 20.0f;
        VauActionHandler(&Vau());
        std::vector<AttackObject*> burst = ShotsOfKind(ENEMY_TYPE_VAU, VAU_SHOT_PELLET);
        ASSERT_EQ((int)burst.size(), d == 0 ? 8 : 64);
        EXPECT_EQ(Vau().action, VAU_ACTION_DIVE_LANDING);
        if (d == 0) {
            EXPECT_EQ(burst[1]->angle, 32);
            EXPECT_EQ(burst[7]->speed, 16.0f);
        } else {
            // At difficulty 4, ring k starts at speed 16 + 7k and is rotated 8k, in rings of 16
            // pellets.
            const float speeds[4] = {16, 23, 30, 37};
            for (int ring = 0; ring < 4; ring++) {
                EXPECT_EQ(burst[16 * ring]->speed, speeds[ring]);
                EXPECT_EQ(burst[16 * ring]->angle, 8 * ring);
            }
        }
    }
}

TEST_F(VauTest, SugVolleyFollowsTheFiringSlot) {
    Enter(4);
    RunPhase(2, 200);
    ClearShots();
    // The player stands 300 to the right of Sug on the same y.
    g_players[g_activePlayer].x = Sug().x + 300; // straight right: aim 0
    g_players[g_activePlayer].y = Sug().y;
    Start(&Sug(), SUG_ACTION_VOLLEY);
    Sug().frame = 3;
    Sug().age = 1;
    SugActionHandler(&Sug());
    std::vector<AttackObject*> shots = ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_VOLLEY);
    ASSERT_EQ(shots.size(), 32u);
    for (int ring = 0; ring < 4; ring++)
        EXPECT_FLOAT_EQ(shots[8 * ring]->speed, 6.0f + 4 * ring);
    EXPECT_EQ(Sug().vx, -3.0f);
    // An aide fires under Sug's type; its volley turns harmless once the
    // aide is hurt.
    ClearShots();
    SpawnBossAreaEnemy(2);
    // The aide comes from SpawnBossAreaEnemy and runs Sug's handler. Its shots are listed under
    // Sug's type, carry ownerIndex 2, and shot 4 moves at 8.25.
    EnemySlot& aide = g_enemySlots[2];
    Start(&aide, SUG_ACTION_VOLLEY);
    aide.frame = 3;
    aide.age = 1;
    SugActionHandler(&aide);
    EXPECT_EQ(aide.type, ENEMY_TYPE_AIDE19);
    shots = ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_VOLLEY);
    ASSERT_EQ(shots.size(), 32u);
    EXPECT_EQ(shots[0]->ownerIndex, 2);
    EXPECT_FLOAT_EQ(shots[4]->speed, 8.25f);
    aide.state = ENEMY_STATE_HURT;
    SugMoveShot(shots[0]);
    // Once the owning aide is HURT, a single move sets the shot's state to 2.
    EXPECT_EQ(shots[0]->state, 2);
}

// An orb is placed distance to the right of the player, and the detonation then runs ages 1 to 60.
// Markers are split into on-player (param0 at or above SUG_MARKER_ON_PLAYER) and on-spark. Easy
// marks an orb at 90 but not at 120; difficulty 4 marks at 280 but not 320, and always marks the
// player.
TEST_F(VauTest, DetonationRingsByDifficulty) {
    struct Case {
        int difficulty;
        float distance;
        bool marked;
        bool playerMarked;
    } cases[] = {{0, 90, true, false}, {0, 120, false, false}, {4, 280, true, true}, {4, 320, false, true}};
    for (const Case& c : cases) {
        Enter(c.difficulty);
        RunPhase(0, 200);
        ClearShots();
        // Clearing all effects leaves the orb as the only effect.
        for (Effect& e : g_effects)
            e.active = 0;
        PlayerState& p = g_players[g_activePlayer];
        p.x = 300;
        p.y = 400;
        SpawnEffect(p.x + c.distance, p.y, EFFECT_VAU_ORB, 1200, 0, 0);
        Start(&Sug(), SUG_ACTION_DETONATION);
        for (int age = 1; age <= 60; age++) {
            Sug().age = age;
            // Resetting frame each pass keeps the handler at frame 0 across all 60 ages.
            Sug().frame = 0;
            SugActionHandler(&Sug());
        }
        int onSparks = 0, onPlayer = 0;
        for (AttackObject* m : ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_MARKER))
            (m->param0 >= SUG_MARKER_ON_PLAYER ? onPlayer : onSparks)++;
        EXPECT_EQ(onSparks, c.marked ? 1 : 0) << c.difficulty << " at " << c.distance;
        EXPECT_EQ(onPlayer, c.playerMarked ? 1 : 0);
    }
}

TEST_F(VauTest, EasyPelletsStayPutAndBurstAfter97Frames) {
    Enter(0);
    RunPhase(3, 200);
    ClearShots();
    Start(&Sug(), SUG_ACTION_PASSES);
    Sug().image = SUG_SHOT_PELLET;
    SpawnEnemyShot(&Sug(), 0);
    std::vector<AttackObject*> pellets = ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_PELLET);
    ASSERT_EQ(pellets.size(), 1u);
    AttackObject* p = pellets[0];
    const float x = p->x;
    // burstAge keeps the last age at which the pellet still had state 2, which must be 97. The
    // loop stops at age 200 at the latest.
    int burstAge = -1;
    while (p->state == 2 && p->age < 200) {
        burstAge = p->age;
        SugMoveShot(p);
        p->age++;
    }
    EXPECT_EQ(burstAge, 97);
    // The easy pellet never moves before it bursts.
    EXPECT_EQ(p->x, x);
    EXPECT_EQ(p->state, ATTACK_STATE_ACTIVE);
}

TEST_F(VauTest, MarkerLeavesAReusedSparkAlone) {
    RunPhase(0, 200);
    ClearShots();
    for (Effect& e : g_effects)
        e.active = 0;
    SpawnEffect(300, 400, EFFECT_VAU_ORB, 1200, 0, 0);
    // The orb spark sits in g_effects[0] with variant2 1 when the marker is spawned from Sug's
    // image 7.
    g_effects[0].variant2 = 1;
    Start(&Sug(), SUG_ACTION_DETONATION);
    Sug().image = 7;
    SpawnEnemyShot(&Sug(), 0);
    AttackObject* marker = ShotsOfKind(ENEMY_TYPE_SUG, SUG_SHOT_MARKER)[0];
    // The spark expires and its record is taken by another effect.
    g_effects[0] = Effect{};
    SpawnEffect(100, 100, EFFECT_HIT, 30, 0, 0);
    ASSERT_EQ(g_effects[0].kind, EFFECT_HIT);
    Sug().frame = 2;
    Sug().age = 1;
    for (int i = 0; i < 20 && marker->state == 2; i++) {
        SugMoveShot(marker);
        marker->age++;
        Sug().age++;
    }
    EXPECT_EQ(marker->state, ATTACK_STATE_ACTIVE) << "the marker bursts on its fuse";
    // The marker stays at the spark's original x of 300 and does not move to the new effect's 100.
    EXPECT_EQ((int)marker->x, 300);
    EXPECT_EQ(g_effects[0].active, 1) << "the unrelated effect is not freed";
}

} // namespace
