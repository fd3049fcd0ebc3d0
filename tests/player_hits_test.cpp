// Player hits on enemies: damage through the correction rate and through
// armour, knock-back by kind, the chain over several enemies, tag combos and
// the chain bonus marks, guards and the chain they close, items per hit, the
// boss's guard break and phase end, and the map rule of Ve's screen special.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "player/characters.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/hit_world.h"

namespace {

using PlayerHits = HitWorld;

// Ko's strikes 1-3 and the blow-away on one enemy: the correction rate
// decays by (100 - c) x rate x 0.01 after each hit (c halved on difficulty
// 4), and a rate below 1 scales the damage.
TEST_F(PlayerHits, KoStringDamageFollowsTheCorrectionRate) {
    struct Case {
        int difficulty;
        int damage[4];
    };
    const Case cases[] = {
        {0, {100, 99, 174, 310}}, {1, {100, 99, 174, 310}},  {2, {100, 99, 174, 310}},
        {3, {100, 99, 174, 310}}, {4, {100, 100, 178, 326}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Stand(0, 400.0f);
        e.hp = 5000;
        int total = 0;
        for (int m = 0; m < 4; m++) {
            const int before = e.hp;
            Strike(0, m, e);
            EXPECT_EQ(before - e.hp, c.damage[m]) << "move " << m;
            EXPECT_EQ(e.shownHp, before);
            total += c.damage[m];
        }
        EXPECT_EQ(g_chainCount, 4);
        EXPECT_EQ(g_chainDamage, total);
        EXPECT_EQ(e.comboDamage, total);
        EXPECT_EQ(e.damageTrailTimer, 48);
    }
    SetUp();
    EnemySlot& e = Stand(0, 400.0f);
    e.hp = 5000;
    Strike(0, KO_MOVE_BLOW_AWAY, e, 0, true);
    EXPECT_EQ(e.hp, 5000 - 595) << "a charged blow-away as the first hit";
}

// Practice changes no life but counts the damage, the chain and the score.
TEST_F(PlayerHits, PracticeKeepsLifeButCountsTheChain) {
    g_practiceMode = 1;
    EnemySlot& e = Stand(0, 400.0f);
    Strike(0, KO_MOVE_STRIKE_3, e);
    EXPECT_EQ(e.hp, 1000);
    EXPECT_EQ(g_chainDamage, 180);
    EXPECT_EQ(g_chainCount, 1);
    EXPECT_EQ(g_score, 15u);
    EXPECT_EQ(e.state, ENEMY_STATE_HURT);
}

// Armour: damage / 2, 3, 4, 6, 3 by difficulty, x 1.75 charged, capped at
// none, none, 150, 100, 150, then x 3 (Ko, Ve) or x 5 (Du) for the late
// moves, at least 1; life never below 1; no chain, score or knock-back.
TEST_F(PlayerHits, ArmourDamageByDifficultyAndMove) {
    struct Case {
        uint8_t partner;
        int player, move, difficulty;
        bool charged;
        int damage;
    };
    const Case cases[] = {
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 0, false, 170},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 1, false, 113},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 2, false, 85},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 3, false, 56},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 4, false, 113},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 2, true, 148},
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 0, true, 297},
        {CHARACTER_VE, 0, KO_MOVE_SCREEN_SPECIAL, 2, false, 21},
        {CHARACTER_VE, 0, KO_MOVE_RESCUE, 0, false, 1},
        {CHARACTER_VE, 1, VE_MOVE_SPECIAL_FINALE, 0, false, 1500},
        {CHARACTER_VE, 1, VE_MOVE_SPECIAL_FINALE, 2, false, 450},
        {CHARACTER_VE, 1, VE_MOVE_SPECIAL_FINALE, 3, false, 300},
        {CHARACTER_VE, 1, VE_MOVE_MINE, 4, false, 83},
        {CHARACTER_DU, 1, DU_MOVE_SCREEN_SPECIAL, 1, false, 45},
        {CHARACTER_DU, 1, DU_MOVE_SPECIAL_FINALE, 4, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player " << c.player << " move " << c.move << " difficulty "
                                          << c.difficulty << (c.charged ? " charged" : ""));
        SetUpPair(CHARACTER_KO, c.partner);
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Stand(0, 400.0f);
        e.hp = 3000;
        e.hitWindow = -60;
        Strike(c.player, c.move, e, 0, c.charged);
        EXPECT_EQ(3000 - e.hp, c.damage);
        EXPECT_EQ(e.shownHp, 3000);
        EXPECT_EQ(g_bonusPauseTimer, 60);
        EXPECT_EQ(g_chainCount, 0);
        EXPECT_EQ(g_score, 0u);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << "no knock-back";
        EXPECT_EQ(g_chainTarget, 0) << "the target moves all the same";
        if (c.move == KO_MOVE_BLOW_AWAY) {
            EXPECT_EQ(g_players[0].hitStop, 22);
            EXPECT_EQ(g_players[0].invulnerableTimer, 34);
            EXPECT_EQ(g_shakeTimer, c.charged ? 27 : 22) << "a charged finisher shakes more";
        }
    }
    // Life stops at 1; at 1 nothing dies; practice takes none.
    for (int hp : {50, 1}) {
        SetUp();
        EnemySlot& e = Stand(0, 400.0f);
        e.hp = (int16_t)hp;
        e.hitWindow = -60;
        Strike(0, KO_MOVE_BLOW_AWAY, e);
        EXPECT_EQ(e.hp, 1);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    }
    SetUp();
    g_practiceMode = 1;
    EnemySlot& e = Stand(0, 400.0f);
    e.hitWindow = -60;
    Strike(0, KO_MOVE_BLOW_AWAY, e);
    EXPECT_EQ(e.hp, 1000);
    // A holder's hit on armour only sparks, and the chain stays where it was.
    SetUp();
    EnemySlot& held = Stand(0, 400.0f);
    held.hitWindow = -60;
    g_players[0].holdingEnemy = 1;
    Strike(0, KO_MOVE_BLOW_AWAY, held);
    EXPECT_EQ(held.hp, 1000);
    EXPECT_EQ(g_chainTarget, INDEX_NONE);
    EXPECT_EQ(g_players[0].attackConnected, 0);
    EXPECT_EQ(g_bonusPauseTimer, 0);
}

// Knock-back by kind, s = +1 for an object facing right.
TEST_F(PlayerHits, KnockBackByKind) {
    struct Case {
        const char* name;
        int kind;
        bool airborne, killing, down;
        uint8_t facing;
        uint8_t state;
        float vx, vy;
        uint8_t airborneAfter;
    };
    const Case cases[] = {
        {"stun, ground", KNOCKBACK_STUN, false, false, false, 0, ENEMY_STATE_HURT, 6.0f, 2.0f, 0},
        {"stun, air", KNOCKBACK_STUN_HANG, true, false, false, 1, ENEMY_STATE_HURT, -0.05f, -5.5f, 1},
        {"stun, killing, ground", KNOCKBACK_STUN_2, false, true, false, 0, ENEMY_STATE_DOWN, 6.0f, -7.5f, 1},
        {"stun, killing, air", KNOCKBACK_STUN, true, true, false, 0, ENEMY_STATE_DOWN, 0.05f, -5.5f, 1},
        {"stun keeps a downed enemy down", KNOCKBACK_STUN, false, false, true, 0, ENEMY_STATE_DOWN, 6.0f,
         2.0f, 0},
        {"blow-away", KNOCKBACK_BLOW_AWAY, false, false, false, 1, ENEMY_STATE_DOWN, -16.0f, -5.0f, 1},
        {"launch", KNOCKBACK_LAUNCH, false, false, false, 0, ENEMY_STATE_DOWN, 0.05f, -11.5f, 1},
        {"pop-up", KNOCKBACK_POP_UP, true, false, false, 0, ENEMY_STATE_DOWN, 0.2f, -8.5f, 1},
        {"slam", KNOCKBACK_SLAM, true, false, false, 0, ENEMY_STATE_DOWN, 0.05f, 18.0f, 1},
        {"trip", KNOCKBACK_TRIP, false, false, false, 1, ENEMY_STATE_DOWN, -1.5f, -0.6f, 1},
        {"other", 9, false, false, false, 0, ENEMY_STATE_IDLE, 0.5f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_players[0].actions[PLAYER_ACTION_FIRST_MOVE].reaction = (uint8_t)c.kind;
        EnemySlot& e = Stand(0, 400.0f);
        e.airborne = c.airborne ? 1 : 0;
        e.vx = 0.5f;
        e.vy = 2.0f;
        e.age = 77;
        if (c.down) e.state = ENEMY_STATE_DOWN;
        if (c.killing) e.hp = 60;
        Strike(0, KO_MOVE_STRIKE_1, e, c.facing);
        EXPECT_EQ(e.state, c.state);
        EXPECT_FLOAT_EQ(e.vx, c.vx);
        EXPECT_FLOAT_EQ(e.vy, c.vy);
        EXPECT_EQ(e.airborne, c.airborneAfter);
        EXPECT_EQ(e.knockback, c.kind);
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(g_players[0].launcherHit, c.kind == KNOCKBACK_LAUNCH ? 1 : 0);
        EXPECT_EQ(e.facing, 1 - c.facing) << "the enemy turns toward the attack";
    }
    // A fling draws its angle, 62-66.
    SetUp();
    g_players[0].actions[PLAYER_ACTION_FIRST_MOVE].reaction = KNOCKBACK_FLING;
    EnemySlot& e = Stand(0, 400.0f);
    SeedRandom(SeedGiving({{4, 3}}));
    Strike(0, KO_MOVE_STRIKE_1, e);
    EXPECT_EQ(e.angle, 65);
    EXPECT_FLOAT_EQ(e.vx, 12 * g_cosTable[65] / 256);
    EXPECT_FLOAT_EQ(e.vy, 12 * g_negSinTable[65] / 256);
    EXPECT_EQ(e.state, ENEMY_STATE_DOWN);
}

// An airborne owner of an attached object is held up by the hit.
TEST_F(PlayerHits, AirBounceHoldsTheAttackerUp) {
    EnemySlot& e = Stand(0, 400.0f);
    AttackObject& obj = Aim(0, KO_MOVE_STRIKE_1, e);
    PlayerState& ko = g_players[0];
    ko.airborne = 1;
    ko.vx = 4.0f;
    ko.vy = 3.0f;
    UpdatePlayerHitbox(&obj);
    EXPECT_FLOAT_EQ(ko.vx, 1.0f);
    EXPECT_FLOAT_EQ(ko.vy, -5.5f);
    EXPECT_EQ(ko.hitStop, 1);
    EXPECT_EQ(e.hitStop, 1);
    EXPECT_EQ(e.stunTime, 20);
    EXPECT_EQ(ko.invulnerableTimer, 2);
    EXPECT_EQ(g_shakeTimer, 4) << "at least 4 once any shake is due";
    Stand(1, 400.0f);
    Strike(0, KO_MOVE_BLOW_AWAY, g_enemySlots[1]);
    EXPECT_EQ(g_shakeTimer, 33) << "1.5 x 22";
}

// One object may hit several enemies in one pass; each counts in the chain
// and the last becomes the target. It never hits the same enemy twice.
TEST_F(PlayerHits, OneObjectHitsThreeEnemies) {
    for (int i = 0; i < 3; i++)
        Stand(i, 400.0f);
    Stand(3, 600.0f);
    AttackObject& obj = Strike(0, KO_MOVE_STRIKE_1, g_enemySlots[0]);
    EXPECT_EQ(g_chainCount, 3);
    EXPECT_EQ(g_chainTarget, 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(obj.hitEnemy[i], 1);
        EXPECT_LT(g_enemySlots[i].hp, 1000);
    }
    EXPECT_EQ(g_enemySlots[3].hp, 1000);
    obj.state = ATTACK_STATE_ACTIVE;
    UpdatePlayerHitbox(&obj);
    EXPECT_EQ(g_chainCount, 3);
}

// The slots an object passes by.
TEST_F(PlayerHits, SkippedSlots) {
    struct Case {
        const char* name;
        void (*setUp)(EnemySlot& e, AttackObject& obj);
        bool hit;
    };
    const Case cases[] = {
        {"appearing", [](EnemySlot& e, AttackObject&) { e.state = ENEMY_STATE_APPEAR; }, false},
        {"frozen", [](EnemySlot& e, AttackObject&) { e.state = ENEMY_STATE_FROZEN; }, false},
        {"hit window", [](EnemySlot& e, AttackObject&) { e.hitWindow = 1; }, false},
        {"already hit", [](EnemySlot&, AttackObject& obj) { obj.hitEnemy[0] = 1; }, false},
        {"held by another",
         [](EnemySlot& e, AttackObject& obj) {
             e.holdState = 1;
             e.holderIndex = 1;
             obj.hitsHeldEnemy = 1;
         },
         false},
        {"held, object not for it", [](EnemySlot& e, AttackObject&) { e.holdState = 1; }, false},
        {"held by the owner, object for it",
         [](EnemySlot& e, AttackObject& obj) {
             e.holdState = 1;
             obj.hitsHeldEnemy = 1;
         },
         true},
        {"free, object for held ones", [](EnemySlot&, AttackObject& obj) { obj.hitsHeldEnemy = 1; }, false},
        {"boss without a phase", [](EnemySlot& e, AttackObject&) { e.isBoss = 1; }, false},
        {"held boss without a phase",
         [](EnemySlot& e, AttackObject& obj) {
             e.isBoss = 1;
             e.holdState = 1;
             obj.hitsHeldEnemy = 1;
         },
         true},
        {"out of reach", [](EnemySlot& e, AttackObject&) { e.x += 60; }, false},
        {"ordinary", [](EnemySlot&, AttackObject&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& e = Stand(0, 400.0f);
        AttackObject& obj = Aim(0, KO_MOVE_STRIKE_1, e);
        c.setUp(e, obj);
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(g_chainCount, c.hit ? 1 : 0);
    }
    // Both characters out: nothing is hit.
    SetUp();
    g_players[0].hp = g_players[1].hp = 0;
    Strike(0, KO_MOVE_STRIKE_1, Stand(0, 400.0f));
    EXPECT_EQ(g_chainCount, 0);
}

// Du's orbs, once aimed at a slot, pass every other enemy.
TEST_F(PlayerHits, AimedOrbHitsOnlyItsEnemy) {
    for (int aim : {(int)INDEX_NONE, 0, 1}) {
        SCOPED_TRACE(aim);
        SetUpPair(CHARACTER_KO, CHARACTER_DU);
        EnemySlot& e = Stand(0, 400.0f);
        AttackObject& obj = Aim(1, DU_MOVE_ORBS, e);
        obj.param0 = (int16_t)aim;
        obj.freeFlying = 0;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(g_chainCount, aim == 1 ? 0 : 1);
    }
}

// Round objects reach width / 2 + 15; boxes are 14 x 18 against the halves.
TEST_F(PlayerHits, RoundAndBoxReach) {
    struct Case {
        bool round;
        float dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {true, 38, 0, true},   {true, 39, 0, false}, {false, 29, 0, true},
        {false, 30, 0, false}, {false, 0, 33, true}, {false, 0, 34, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.round << " " << c.dx << " " << c.dy);
        SetUp();
        EnemySlot& e = Stand(0, 400.0f);
        AttackObject& obj = Aim(0, KO_MOVE_STRIKE_1, e);
        obj.freeFlying = 1;
        obj.round = c.round ? 1 : 0;
        obj.width = c.round ? 48 : 32;
        obj.height = 32;
        obj.x = e.x + c.dx;
        obj.y = e.y + c.dy;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(g_chainCount, c.hit ? 1 : 0);
    }
}

// A tag combo on the chain's own enemy earns no mark 1; a charged one earns
// mark 2. On a new enemy by a dash attack: marks 1 and 5, in that order.
// Each mark throws 16 items; the rate gains the marks' bonuses, then 0.2,
// capped at 1.2 before the hit's decay.
TEST_F(PlayerHits, TagComboAndChainBonusMarks) {
    struct Case {
        const char* name;
        int targetSlot;
        bool charged, dashAttack;
        uint8_t marks[3];
        int items;
    };
    const Case cases[] = {
        {"same enemy", 0, false, false, {0, 0, 0}, 0},
        {"same enemy, charged", 0, true, false, {2, 0, 0}, 16},
        {"new enemy by the dash attack", 1, false, true, {1, 5, 0}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Stand(0, 400.0f);
        Stand(1, 600.0f);
        Strike(0, KO_MOVE_STRIKE_1, g_enemySlots[0]);
        ASSERT_FLOAT_EQ(g_correctionRate, 0.99f);
        g_tagBonusArmed = 1;
        g_players[1].dashAttack = c.dashAttack ? 1 : 0;
        std::memset(g_effects, 0, sizeof g_effects);
        const int itemsBefore = ActiveItems();
        EnemySlot& target = g_enemySlots[c.targetSlot];
        Strike(1, VE_MOVE_SHOT, target, 0, c.charged);
        EXPECT_EQ(g_tagComboCount, 1);
        EXPECT_EQ(g_tagBonusArmed, 0);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(g_chainBonusMarks[i], c.marks[i]) << i;
            EXPECT_EQ(g_chainBonusMarkTimers[i], c.marks[i] ? 1 : 0) << i;
        }
        EXPECT_EQ(ActiveItems() - itemsBefore, c.items);
        EXPECT_EQ(ActiveEffects(EFFECT_POPUP), 1);
        EXPECT_EQ(ActiveEffects(EFFECT_HIT_SHOCKWAVE), 1);
        EXPECT_EQ(g_zoomPulseTimer, 64);
        EXPECT_EQ(g_cameraMode, CAMERA_MODE_ENEMY);
        EXPECT_EQ(g_cameraEnemy, c.targetSlot);
        EXPECT_EQ(g_lastChainHitter, 1);
        EXPECT_EQ(g_chainCount, 2);
        float bonus = 0.99f;
        for (uint8_t m : c.marks)
            if (m) bonus = (float)(bonus + (m == 1 ? 0.2 : 0.1));
        float rate = (float)(bonus + 0.2);
        if (rate > 1.2) rate = 1.2f;
        EXPECT_EQ(target.chainHoldTimer, (int)(36 * rate)) << "the hold grows with the rate";
        const int earlier = c.targetSlot == 0 ? 100 : 0; // Ko's first strike
        EXPECT_EQ(1000 - earlier - target.hp, c.charged ? 113 : 65) << "no more damage above a rate of 1";
        EXPECT_FLOAT_EQ(g_correctionRate, (float)(99 * rate * 0.01));
    }
    // The same hitter gets no tag combo.
    SetUp();
    Stand(0, 400.0f);
    Strike(0, KO_MOVE_STRIKE_1, g_enemySlots[0]);
    g_tagBonusArmed = 1;
    Strike(0, KO_MOVE_STRIKE_2, g_enemySlots[0]);
    EXPECT_EQ(g_tagComboCount, 0);
    EXPECT_EQ(g_tagBonusArmed, 1);
}

// Mark 3 comes after the character's reaction, once three feats are done in
// the running chain; a new chain starts with no marks, feats or timers.
TEST_F(PlayerHits, FeatsMarkAndTheNewChain) {
    EnemySlot& e = Stand(0, 400.0f);
    g_chainCount = 4;
    g_chainFeats[0][0] = g_chainFeats[0][2] = g_chainFeats[1][1] = 1;
    Strike(0, KO_MOVE_STRIKE_1, e);
    EXPECT_EQ(g_chainBonusMarks[0], 3);
    EXPECT_EQ(g_chainMarkEarned[2], 1);
    EXPECT_EQ(ActiveItems(), 16);
    Strike(0, KO_MOVE_STRIKE_2, e);
    EXPECT_EQ(g_chainBonusMarks[1], 0) << "each mark once per chain";
    EXPECT_EQ(ActiveItems(), 16);

    SetUp();
    EnemySlot& fresh = Stand(0, 400.0f);
    g_chainFeats[0][0] = g_chainFeats[0][2] = g_chainFeats[1][1] = 1;
    g_chainBonusMarks[0] = 4;
    g_chainBonusMarkTimers[0] = 200;
    g_chainMarkEarned[3] = 1;
    Strike(0, KO_MOVE_STRIKE_1, fresh);
    EXPECT_EQ(g_chainCount, 1);
    EXPECT_EQ(g_chainBonusMarks[0], 0);
    EXPECT_EQ(g_chainBonusMarkTimers[0], 0);
    EXPECT_EQ(g_chainMarkEarned[3], 0);
    EXPECT_EQ(g_chainFeats[0][0], 0);
}

// Score and gauge: A.score outside boss areas on enemies with a score value;
// the gauge by the pair and difficulty, doubled below 160 life.
TEST_F(PlayerHits, ScoreAndSpecialGauge) {
    struct Case {
        uint8_t partner;
        int difficulty, hp;
        int type, bossStage;
        uint32_t score;
        int gauge;
    };
    const Case cases[] = {
        {CHARACTER_VE, 1, 500, ENEMY_TYPE_KDA, 0, 30, 15}, {CHARACTER_VE, 0, 500, ENEMY_TYPE_KDA, 0, 30, 18},
        {CHARACTER_VE, 3, 159, ENEMY_TYPE_KDA, 0, 30, 18}, {CHARACTER_DU, 2, 500, ENEMY_TYPE_KDA, 0, 30, 13},
        {CHARACTER_DU, 0, 160, ENEMY_TYPE_KDA, 0, 30, 20}, {CHARACTER_VE, 1, 500, ENEMY_TYPE_KDE, 0, 0, 15},
        {CHARACTER_VE, 1, 500, ENEMY_TYPE_KDA, 1, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.partner << " " << c.difficulty << " " << c.type);
        SetUpPair(CHARACTER_KO, c.partner);
        g_difficulty = (uint8_t)c.difficulty;
        g_bossStage = c.bossStage;
        g_players[0].hp = (int16_t)c.hp;
        EnemySlot& e = Stand(0, 400.0f, c.type);
        e.scoreValue = c.type == ENEMY_TYPE_KDE ? 0 : 100;
        e.hp = 5000;
        Strike(0, KO_MOVE_BLOW_AWAY, e);
        EXPECT_EQ(g_score, c.score);
        EXPECT_EQ(g_specialGauge, c.gauge);
    }
    SetUp();
    g_specialGauge = 2995;
    Strike(0, KO_MOVE_BLOW_AWAY, Stand(0, 400.0f));
    EXPECT_EQ(g_specialGauge, SPECIAL_GAUGE_MAX);
}

// Fab, Fac, Fad and Faf guard a hit from the front unless it breaks guards.
// The guarded hit still takes the chain target, so the next behaviour step
// of any enemy closes the chain. The attacker's hit-stop: the move's, kept
// as it was for a reaction-1 move, 0 for Du's rain.
TEST_F(PlayerHits, GuardsAndTheChainTheyClose) {
    struct Case {
        const char* name;
        int type;
        uint8_t enemyFacing;
        bool charged, guards;
    };
    const Case cases[] = {
        {"Fab from the front", ENEMY_TYPE_FAB, 1, false, true},
        {"Faf from the front", ENEMY_TYPE_FAF, 1, false, true},
        {"Fad from behind", ENEMY_TYPE_FAD, 0, false, false},
        {"Fac, charged", ENEMY_TYPE_FAC, 1, true, false},
        {"Kda", ENEMY_TYPE_KDA, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Stand(0, 200.0f);
        Strike(0, KO_MOVE_STRIKE_1, g_enemySlots[0]);
        Strike(0, KO_MOVE_STRIKE_2, g_enemySlots[0]);
        EnemySlot& g = Stand(1, 400.0f, c.type, c.enemyFacing);
        Stand(2, 700.0f); // a bystander whose behaviour step runs the chain test
        std::memset(g_effects, 0, sizeof g_effects);
        Strike(0, KO_MOVE_BLOW_AWAY, g, 0, c.charged);
        EXPECT_EQ(g_chainTarget, 1);
        if (!c.guards) {
            EXPECT_EQ(g_chainCount, 3);
            EXPECT_EQ(g.state, ENEMY_STATE_DOWN);
            continue;
        }
        EXPECT_EQ(g.state, ENEMY_STATE_ACTION);
        EXPECT_EQ(g.action, 1);
        EXPECT_EQ(g.hp, 1000);
        EXPECT_EQ(g_chainCount, 2);
        EXPECT_EQ(g_players[0].hitStop, 22);
        EXPECT_EQ(g_players[0].invulnerableTimer, 34);
        EXPECT_EQ(g_players[0].attackConnected, 0);
        EXPECT_EQ(ActiveEffects(EFFECT_HIT), 1);
        Frame();
        EXPECT_EQ(g_chainCount, 0) << "closed by the next behaviour step";
        EXPECT_EQ(g_lastChainLength, 2);
        EXPECT_EQ(g_chainTarget, INDEX_NONE);
    }

    struct HitStopCase {
        uint8_t partner;
        int player, move, before, after;
    };
    const HitStopCase stops[] = {
        {CHARACTER_VE, 0, KO_MOVE_BLOW_AWAY, 5, 22},
        {CHARACTER_VE, 0, KO_MOVE_BEAM, 5, 5},
        {CHARACTER_DU, 1, DU_MOVE_RAIN, 5, 0},
    };
    for (const HitStopCase& s : stops) {
        SCOPED_TRACE(s.move);
        SetUpPair(CHARACTER_KO, s.partner);
        EnemySlot& g = Stand(0, 400.0f, ENEMY_TYPE_FAB, 1);
        g.hitStop = 6;
        AttackObject& obj = Aim(s.player, s.move, g);
        obj.freeFlying = 0;
        g_players[s.player].hitStop = (uint16_t)s.before;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(g_players[s.player].hitStop, s.after);
        EXPECT_EQ(g_players[s.player].invulnerableTimer, 1 + (int)(1.5 * s.after));
        EXPECT_EQ(g_shakeTimer, 3) << "half the enemy's hit-stop";
    }
}

// Items: a killing hit 8 (1 + 7), one more from a chain of 100; a hit on an
// enemy already dead 1 (2 from 100); a launch hitbox 16 more on every hit.
TEST_F(PlayerHits, ItemsPerHit) {
    struct Case {
        const char* name;
        int hp, chain;
        bool launch;
        int items;
    };
    const Case cases[] = {
        {"living", 1000, 0, false, 0},         {"killing", 100, 0, false, 8},
        {"killing at 100", 100, 99, false, 9}, {"dead", -5, 0, false, 1},
        {"dead at 100", -5, 99, false, 2},     {"launch, living", 1000, 0, true, 16},
        {"launch, killing", 100, 0, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& e = Stand(0, 400.0f);
        e.hp = (int16_t)c.hp;
        g_chainCount = (uint16_t)c.chain;
        g_lastChainHitter = 1;
        if (c.launch) {
            EnemySlot& carrier = Stand(1, 400.0f);
            carrier.airborne = 1;
            carrier.age = 5;
            SpawnLaunchHitbox(400.0f, kFloorY, 0, 1);
            UpdatePlayerHitbox(&g_attackObjects[0]);
        } else {
            Strike(0, KO_MOVE_BLOW_AWAY, e);
        }
        EXPECT_EQ(ActiveItems(), c.items);
        if (c.hp <= 340 || c.launch) {
            EXPECT_GE(g_shakeTimer, 16);
        }
        EXPECT_EQ(g_lastChainHitter, c.launch ? 1 : 0) << "a launch hitbox is nobody's";
    }
}

// A boss caught outside its hurt and down states breaks its guard and opens
// the stun window by difficulty; the hit that ends a phase pays its bonus,
// and a partner sharing the life is cleared after the pass.
TEST_F(PlayerHits, BossGuardBreakAndPhaseEnd) {
    const uint8_t windows[5] = {255, 128, 64, 0, 0};
    for (int d = 0; d < 5; d++) {
        SCOPED_TRACE(d);
        SetUp();
        g_difficulty = (uint8_t)d;
        g_bossStage = 1;
        g_bossPhase.active = 1;
        EnemySlot& boss = Stand(0, 400.0f, ENEMY_TYPE_WIX);
        boss.isBoss = 1;
        boss.hp = 5000;
        std::memset(g_effects, 0, sizeof g_effects);
        Strike(0, KO_MOVE_STRIKE_1, boss);
        EXPECT_EQ(g_bossStunWindow, windows[d]);
        EXPECT_EQ(g_bossStunWindowLength, windows[d]);
        EXPECT_EQ(g_freezeTimer, 16);
        EXPECT_EQ(g_flashTimer, 18);
        EXPECT_EQ(g_flashLength, 24);
        EXPECT_EQ(g_zoomPulseTimer, 96);
        EXPECT_EQ(g_cameraMode, CAMERA_MODE_ENEMY);
        EXPECT_EQ(ActiveEffects(EFFECT_POPUP), 1);
        EXPECT_EQ(ActiveEffects(EFFECT_HIT_SHOCKWAVE), 1);
        EXPECT_EQ(g_score, 10u) << "every hit of a boss scores";
        EXPECT_EQ(ActiveItems(), 1);
    }

    SetUp();
    g_bossStage = 1;
    g_bossPhase.active = 1;
    g_bossPhase.bonus = 5000;
    EnemySlot& boss = Stand(0, 400.0f, ENEMY_TYPE_WIX);
    boss.isBoss = 1;
    boss.hp = 50;
    boss.state = ENEMY_STATE_HURT;
    EnemySlot& partner = Stand(1, 700.0f, ENEMY_TYPE_HUL);
    partner.sharesBossHp = 1;
    partner.hp = 300;
    g_bossStunWindow = g_bossStunWindowLength = 30;
    Strike(0, KO_MOVE_STRIKE_1, boss);
    EXPECT_EQ(g_bossPhase.active, 0);
    EXPECT_EQ(g_score, 5010u);
    EXPECT_EQ(ActiveItems(), 1 + 8 + 64);
    EXPECT_EQ(g_phaseBonusPopupTimer, 120);
    EXPECT_EQ(g_phaseBonusPopupValue, 5000);
    EXPECT_EQ(g_bossStunWindow, 0);
    EXPECT_EQ(g_bossStunWindowLength, 0);
    EXPECT_EQ(g_freezeTimer, 24);
    EXPECT_EQ(g_flashTimer, 15);
    EXPECT_GE(g_shakeTimer, 32);
    EXPECT_GE(GetActivePlayer()->invulnerableTimer, 8);
    EXPECT_EQ(partner.hp, 0);
    EXPECT_EQ(boss.state, ENEMY_STATE_DOWN);

    // Held by a grab, a boss cannot die.
    SetUp();
    g_bossPhase.active = 1;
    EnemySlot& held = Stand(0, 400.0f, ENEMY_TYPE_WIX);
    held.isBoss = 1;
    held.hp = 50;
    held.holdState = 1;
    AttackObject& obj = Aim(0, KO_MOVE_STRIKE_1, held);
    obj.hitsHeldEnemy = 1;
    UpdatePlayerHitbox(&obj);
    EXPECT_EQ(held.hp, 1);
    EXPECT_EQ(g_bossPhase.active, 1);
}

// The last phase of Ibb and the stage-5 bosses at 1 life under armour: a few
// of Ve's and Du's moves do nothing, any other finishes it as a full hit.
TEST_F(PlayerHits, LastPhaseBossAtOneLife) {
    struct Case {
        uint8_t partner;
        int move;
        bool ends;
    };
    const Case cases[] = {
        {CHARACTER_VE, VE_MOVE_GRAB_ARC, false},
        {CHARACTER_VE, VE_MOVE_CLUTCH, false},
        {CHARACTER_VE, VE_MOVE_SCREEN_SPECIAL, false},
        {CHARACTER_DU, DU_MOVE_TIME_BOMB, false},
        {CHARACTER_VE, VE_MOVE_SHOT, true},
        {CHARACTER_DU, DU_MOVE_SHOT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        SetUpPair(CHARACTER_KO, c.partner);
        g_bossPhase.active = 1;
        EnemySlot& boss = Stand(0, 400.0f, ENEMY_TYPE_RV2);
        boss.isBoss = 1;
        boss.phasesLeft = 1;
        boss.hp = 1;
        boss.hitWindow = -40;
        AttackObject& obj = Aim(1, c.move, boss);
        obj.freeFlying = 0;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(g_bossPhase.active, c.ends ? 0 : 1);
        EXPECT_EQ(boss.hp <= 0, c.ends);
        EXPECT_EQ(g_bonusPauseTimer, 60);
        if (!c.ends) {
            EXPECT_EQ(g_players[1].attackConnected, 0);
        }
    }
}

// Zet in its counter stance answers a hit from the front with its action 11;
// close up (128 pixels, 64 on difficulty 0) the counter holds the attacker.
TEST_F(PlayerHits, ZetCounterStance) {
    struct Case {
        int difficulty;
        float distance;
        bool close;
    };
    const Case cases[] = {{1, 128, true}, {1, 129, false}, {0, 64, true}, {0, 65, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << " " << c.distance);
        SetUp();
        g_difficulty = (uint8_t)c.difficulty;
        g_bossPhase.active = 1;
        EnemySlot& zet = Stand(0, 400.0f, ENEMY_TYPE_ZET, 1);
        zet.isBoss = 1;
        zet.work1 = 88;
        AttackObject& obj = Aim(0, KO_MOVE_BLOW_AWAY, zet);
        obj.freeFlying = 1; // stays on Zet while its owner stands off
        g_players[0].x = zet.x - c.distance;
        g_players[0].y = zet.y;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(zet.state, ENEMY_STATE_ACTION);
        EXPECT_EQ(zet.action, 11);
        EXPECT_EQ(zet.hp, 1000);
        EXPECT_EQ(zet.work1, c.close ? 99 : 0);
        EXPECT_EQ(g_players[0].hitStop, c.close ? 64 : 0);
        EXPECT_EQ(g_shakeTimer, c.close ? 24 : 0);
        EXPECT_EQ(g_flashTimer, c.close ? 4 : 0);
    }
}

// Ve's screen special sinks slowly through a floor (its height put back
// while it falls slower than 4) and stops on it falling faster; it obeys the
// same rule below the bottom of the arena.
TEST_F(PlayerHits, VeScreenSpecialMeetsTheMap) {
    struct Case {
        float y, vy;
        uint8_t state;
        float yAfter;
    };
    const Case cases[] = {
        {464.0f, 3.0f, ATTACK_STATE_ACTIVE, 467.0f},
        {462.0f, 5.0f, ATTACK_STATE_STOPPED, -1.0f},
        {620.0f, 3.0f, ATTACK_STATE_ACTIVE, 623.0f},
        {620.0f, 5.0f, ATTACK_STATE_STOPPED, 625.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << " " << c.vy);
        SetUpPair(CHARACTER_KO, CHARACTER_VE);
        ClearMap();
        if (c.y < 600) SetFloor(15, 0, 24);
        EnemySlot& spot = Place(5, ENEMY_TYPE_KDA, 300.0f, c.y, ENEMY_STATE_FREE);
        AttackObject& obj = Aim(1, VE_MOVE_SCREEN_SPECIAL, spot);
        obj.freeFlying = 1;
        obj.vy = c.vy;
        obj.xHistory[0] = (int16_t)obj.x;
        obj.yHistory[0] = (int16_t)obj.y;
        UpdatePlayerHitbox(&obj);
        EXPECT_EQ(obj.state, c.state);
        if (c.yAfter >= 0) {
            EXPECT_FLOAT_EQ(obj.y, c.yAfter);
        }
        if (c.state == ATTACK_STATE_STOPPED) {
            EXPECT_EQ(obj.age, 1);
        }
    }
}

} // namespace
