// The gauge specials and the boss-phase clock, frame by frame: each frame
// runs the slot update the way the game mode does and then counts the freeze
// down the way the frame loop does.
#include <gtest/gtest.h>

#include <cstring>

#include "stage/specials.h"
#include "support/effect_log.h"
#include "support/player_world.h"

namespace {

class SpecialsTest : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        g_dimTimer = g_darkTimer = 0;
        g_bonusPauseTimer = 0;
        g_flashTimer = g_flashLength = 0;
        g_shakeTimer = 0;
        g_zoomPulseTimer = 0;
        g_cameraMode = CAMERA_MODE_FIXED;
        g_seVolume = 20;
        ClearSoundEffectFlags();
        InitPlayerSpecialTable(0);
        InitPlayerSpecialTable(1);
    }

    // One frame of the slots, then the frame loop's freeze countdown.
    void Tick() {
        ClearSoundEffectFlags();
        UpdateSpecialSlots();
        if (g_freezeTimer > 0) g_freezeTimer--;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++)
            Tick();
    }
    static int LiveObjects() {
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            if (o.state != ATTACK_STATE_FREE) n++;
        return n;
    }
};

TEST_F(SpecialsTest, TableRows) {
    const uint16_t durations[3] = {96, 128, 6000};
    g_bossPhaseTable[0] = SpecialParam{0, 5400, 10};
    for (int row = 0; row < 2; row++)
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(g_specialParams[row][k].index, k);
            EXPECT_EQ(g_specialParams[row][k].duration, durations[k]);
            EXPECT_EQ(g_specialParams[row][k].value, 0);
        }
    InitPlayerSpecialTable(2); // the boss-phase row is not a character's
    EXPECT_EQ(g_bossPhaseTable[0].duration, 5400);
}

TEST_F(SpecialsTest, RefusedStartsChangeNothing) {
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t gauge;
        uint8_t index;
    };
    const Case cases[] = {
        {"hurt", PLAYER_STATE_HURT, 3000, 0},
        {"down", PLAYER_STATE_DOWN, 3000, 0},
        {"knocked out", PLAYER_STATE_KO, 3000, 0},
        {"999 gauge", PLAYER_STATE_ATTACK, 999, 0},
        {"the launch record", PLAYER_STATE_ATTACK, 3000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int special : {SPECIAL_SWAP, SPECIAL_REVIVE, SPECIAL_SCREEN}) {
            SetUp();
            PlayerState& p = c.index == 2 ? g_players[2] : P(0);
            p.state = c.state;
            g_specialGauge = c.gauge;
            SpecialSlot before[SPECIAL_SLOT_COUNT];
            std::memcpy(before, g_specialSlots, sizeof before);
            StartSpecialMove(&p, special);
            EXPECT_EQ(std::memcmp(before, g_specialSlots, sizeof before), 0);
            EXPECT_EQ(g_specialGauge, c.gauge);
            EXPECT_EQ(g_freezeTimer, 0);
            EXPECT_EQ(g_flashTimer, 0);
            EXPECT_EQ(g_activePlayer, 0);
            EXPECT_EQ(g_sePlayed[SE_SPEL00], 0);
        }
    }
    // A special number past the table's row starts nothing.
    SetUp();
    g_specialGauge = 3000;
    StartSpecialMove(&P(0), 7);
    EXPECT_EQ(g_specialSlots[0].active, 0);
    EXPECT_EQ(g_specialGauge, 3000);

    // Exactly 1000 is enough.
    g_specialGauge = 1000;
    P(0).state = PLAYER_STATE_ATTACK;
    StartSpecialMove(&P(0), SPECIAL_SCREEN);
    EXPECT_EQ(g_specialSlots[0].active, 1);
    EXPECT_EQ(g_specialGauge, 0);
}

// The rescue: the partner drops in over the hurt character and takes over;
// 32 frozen frames, then the swap-in attack.
TEST_F(SpecialsTest, SwapTimeline) {
    g_specialGauge = 2500;
    P(0).state = PLAYER_STATE_HURT;
    P(0).x = 333.5f;
    P(0).y = 380.25f;
    P(0).facing = 1;
    P(1).vx = 4;
    P(1).vy = -3;
    P(1).airborne = 0;
    g_partnerMode = PARTNER_MODE_CATCH_UP;
    g_framesSinceTag = 500;
    g_holdAttack[1] = 7;
    g_holdSpecial[1] = 3;
    g_holdPause[1] = 9;
    StartPlayerMove(&P(1), MOVE_REQUEST_RESCUE);
    const SpecialSlot& slot = g_specialSlots[1];
    EXPECT_EQ(g_specialGauge, 1500);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.kind, SPECIAL_SWAP);
    EXPECT_EQ(slot.timeLeft, 96);
    EXPECT_EQ(slot.hold, 96);
    EXPECT_EQ(g_freezeTimer, 32);
    EXPECT_EQ(g_flashTimer, 12);
    EXPECT_EQ(g_flashLength, 16);
    EXPECT_EQ(P(1).x, 333.5f);
    EXPECT_EQ(P(1).y, 368.25f);
    EXPECT_EQ(P(1).facing, 1);
    EXPECT_EQ(P(1).vy, 0.0f);
    EXPECT_EQ(P(1).airborne, 1);
    EXPECT_EQ(P(0).invulnerableTimer, 2);
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_EQ(g_partnerPlayer, 0);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
    EXPECT_EQ(g_tagCooldown, 60);
    EXPECT_EQ(g_tagBonusArmed, 1);
    EXPECT_EQ(g_framesSinceTag, 0);
    EXPECT_EQ(g_holdAttack[1], 0);
    EXPECT_EQ(g_holdSpecial[1], 0);
    EXPECT_EQ(g_holdPause[1], 9) << "the pause counter is not among them";
    EXPECT_EQ(g_zoomPulseTimer, 64);
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
    EXPECT_EQ(g_sePlayed[SE_SPEL00], 1);
    {
        // Pop-up texts: 0 over the new active character, 1 over the new partner.
        const Effect* in = FindEffect(18);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->variant, 0);
    }

    // The freeze: the hold counts down, the time stands still.
    for (int f = 0; f < 32; f++) {
        P(0).invulnerableTimer = P(1).invulnerableTimer = 0;
        Tick();
        EXPECT_EQ(P(0).invulnerableTimer, 2);
        EXPECT_EQ(P(1).invulnerableTimer, 2);
    }
    EXPECT_EQ(g_freezeTimer, 0);
    EXPECT_EQ(slot.hold, 64);
    EXPECT_EQ(slot.timeLeft, 96);

    // Unfrozen frames 1-10: time 96 down to 87.
    std::memset(g_effects, 0, sizeof g_effects);
    P(1).onSlope = 1;
    Ticks(10);
    EXPECT_EQ(slot.timeLeft, 86);
    EXPECT_EQ(P(1).onSlope, 0);
    EXPECT_EQ(g_tagFlashTimer, 0);
    Tick(); // time 86
    EXPECT_EQ(g_tagFlashTimer, 480);
    EXPECT_EQ(g_shakeTimer, 32);
    EXPECT_EQ(g_sePlayed[SE_CHRG02], 1);
    {
        EXPECT_EQ(ActiveEffectKinds(), (std::vector<int>{78, 79}));
        const Effect* flash = FindEffect(78);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->x, P(1).x);
        EXPECT_EQ(flash->y, P(1).y - 16);
        EXPECT_EQ(flash->life, 24);
        EXPECT_EQ(FindEffect(79)->life, 48);
    }
    const int objects = LiveObjects();
    Tick(); // time 85
    EXPECT_EQ(LiveObjects(), objects);
    Tick(); // time 84: the swap-in attack
    EXPECT_EQ(LiveObjects(), objects + 1);
    bool ownedByRescuer = false;
    for (const AttackObject& o : g_attackObjects)
        if (o.state != ATTACK_STATE_FREE && o.owner == ATTACK_OWNER_PLAYER && o.ownerIndex == 1)
            ownedByRescuer = true;
    EXPECT_TRUE(ownedByRescuer);

    Ticks(82);
    EXPECT_EQ(slot.timeLeft, 1);
    EXPECT_EQ(slot.active, 1);
    Tick();
    EXPECT_EQ(slot.active, 0);
}

TEST_F(SpecialsTest, ReviveSharesLife) {
    struct Case {
        int16_t hp;
        int32_t cp;
        int16_t shared;
    };
    const Case cases[] = {{300, 12000, 153}, {1, 12000, 0}, {10, 100000, 9}, {301, 3999, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SetUp();
        g_specialGauge = 1000;
        g_cpTotal = c.cp;
        g_cpThisArea = 3000;
        P(0).hp = c.hp;
        P(0).x = 201;
        P(0).y = 400;
        P(0).vx = 5;
        P(1).hp = 0;
        P(1).state = PLAYER_STATE_KO;
        P(1).x = 100.5f;
        P(1).y = 399;
        StartSpecialMove(&P(0), SPECIAL_REVIVE);
        const SpecialSlot& slot = g_specialSlots[0];
        EXPECT_EQ(slot.kind, SPECIAL_REVIVE);
        EXPECT_EQ(slot.timeLeft, 128);
        EXPECT_EQ(slot.hold, 96);
        EXPECT_EQ(g_freezeTimer, 0);
        EXPECT_EQ(P(0).vx, (float)(5 * 0.2));
        {
            const Effect* e = FindEffect(74);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->x, 150.0f); // trunc(301.5) / 2
            EXPECT_EQ(e->y, 399.0f - 250);
            EXPECT_EQ(e->life, 96);
        }
        Ticks(8);
        EXPECT_EQ(g_sePlayed[SE_CHRG03], 0);
        Tick(); // time 120
        EXPECT_EQ(g_sePlayed[SE_CHRG03], 1);
        Ticks(71);
        EXPECT_EQ(slot.timeLeft, 48);
        EXPECT_EQ(P(1).state, PLAYER_STATE_KO);
        P(1).stateTick = 900;
        Tick(); // time 48
        EXPECT_EQ(P(0).hp, c.shared);
        EXPECT_EQ(P(1).hp, c.shared);
        EXPECT_EQ(P(0).shownHp, c.hp);
        EXPECT_EQ(P(1).shownHp, 0);
        EXPECT_EQ(P(0).damageTrailTimer, 48);
        EXPECT_EQ(P(1).damageTrailTimer, 48);
        EXPECT_EQ(P(1).state, PLAYER_STATE_DOWN);
        EXPECT_EQ(P(1).stateTick, 0);
        // The special's CP award: a third of the area's CP, x1.2 with Ko, halved outside boss areas.
        EXPECT_EQ(g_cpTotal, c.cp + 600);
    }

    // Freeze frames hold the revive still; its hold still counts down.
    SetUp();
    g_specialGauge = 1000;
    StartSpecialMove(&P(0), SPECIAL_REVIVE);
    Ticks(4);
    g_freezeTimer = 5;
    Ticks(5);
    EXPECT_EQ(g_specialSlots[0].timeLeft, 124);
    EXPECT_EQ(g_specialSlots[0].hold, 87);
}

// A character's special move: 96 frozen frames in which its time still runs,
// the dark timer counting, until the character leaves its attack.
TEST_F(SpecialsTest, ScreenSpecialEndsWithItsMove) {
    g_specialGauge = 1000;
    g_cpTotal = 9999;
    g_darkTimer = 40;
    P(0).state = PLAYER_STATE_ATTACK;
    StartSpecialMove(&P(0), SPECIAL_SCREEN);
    const SpecialSlot& slot = g_specialSlots[0];
    EXPECT_EQ(slot.timeLeft, 6000);
    EXPECT_EQ(slot.hold, 128);
    EXPECT_EQ(g_darkTimer, 0);
    EXPECT_EQ(g_freezeTimer, 96);
    EXPECT_EQ(g_flashTimer, 12);
    EXPECT_EQ(g_zoomPulseTimer, -96) << "160 in an 8-bit signed timer";
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
    { EXPECT_NE(FindEffect(80), nullptr); }
    g_tagCooldown = 0;
    Ticks(10);
    EXPECT_EQ(slot.timeLeft, 5990);
    EXPECT_EQ(slot.hold, 118);
    EXPECT_EQ(g_darkTimer, 10);
    EXPECT_EQ(g_tagCooldown, 2) << "no tag switch below 10,000 CP";

    // Leaving the attack ends it; that frame still counts as one in which it ran.
    P(0).state = PLAYER_STATE_AIR_ATTACK;
    Tick();
    EXPECT_EQ(slot.active, 1);
    P(0).state = PLAYER_STATE_STAND;
    g_tagFlashTimer = 20;
    Tick();
    EXPECT_EQ(slot.active, 0);
    EXPECT_EQ(g_flashTimer, 10);
    EXPECT_EQ(g_flashLength, 12);
    EXPECT_EQ(g_tagFlashTimer, 48);
    EXPECT_EQ(g_darkTimer, 12);
    // Dark until the freeze is over, then at once light again.
    Tick();
    EXPECT_EQ(g_darkTimer, 12);
    g_freezeTimer = 0;
    Tick();
    EXPECT_EQ(g_darkTimer, 0);

    // At 10,000 CP the tag cooldown is left alone.
    SetUp();
    g_specialGauge = 1000;
    g_cpTotal = 10000;
    P(0).state = PLAYER_STATE_ATTACK;
    StartSpecialMove(&P(0), SPECIAL_SCREEN);
    g_tagCooldown = 0;
    Tick();
    EXPECT_EQ(g_tagCooldown, 0);
}

class PhaseClockTest : public SpecialsTest {
  protected:
    void SetUp() override {
        SpecialsTest::SetUp();
        boss = &g_enemySlots[0];
        boss->state = ENEMY_STATE_ACTION;
        boss->phasesLeft = 3;
        g_bossPhaseTable[0] = SpecialParam{0, 6000, 20};
        g_bossPhaseTable[1] = SpecialParam{1, 5400, 35};
        g_bossPhaseTable[2] = SpecialParam{2, 0, 20};
        g_cpTotal = 20000;
        g_difficulty = DIFFICULTY_NORMAL;
    }
    EnemySlot* boss = nullptr;
};

TEST_F(PhaseClockTest, BonusAtTheStart) {
    struct Case {
        const char* name;
        int phase;
        int32_t cp;
        uint8_t difficulty;
        uint32_t bonus;
    };
    const Case cases[] = {
        {"x20 on normal", 0, 20000, DIFFICULTY_NORMAL, 400000},
        {"x20 on easy", 0, 20000, DIFFICULTY_EASY, 300000},
        {"x20 on hard", 0, 20000, DIFFICULTY_HARD, 600000},
        {"x20 on very hard", 0, 20000, DIFFICULTY_VERY_HARD, 800000},
        {"x20 on extra", 0, 20000, DIFFICULTY_EXTRA, 1000000},
        {"x35 capped", 1, 300000, DIFFICULTY_NORMAL, 9999999},
        {"x20 of 333 on easy", 0, 333, DIFFICULTY_EASY, 4995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        g_cpTotal = c.cp;
        g_difficulty = c.difficulty;
        ClearSoundEffectFlags();
        StartBossPhase(boss, c.phase);
        EXPECT_EQ(g_bossPhase.bonus, c.bonus);
        EXPECT_EQ(g_bossPhase.bonusFull, c.bonus);
        EXPECT_EQ(g_bossPhase.active, 1);
        EXPECT_EQ(g_bossPhase.kind, c.phase);
        EXPECT_EQ(g_bossPhase.hold, 128);
        EXPECT_EQ(g_bossPhase.timeLeft, g_bossPhaseTable[c.phase].duration);
        EXPECT_EQ(g_bossPhase.timeLimit, g_bossPhaseTable[c.phase].duration);
        EXPECT_EQ(g_flashTimer, 12);
        EXPECT_EQ(g_sePlayed[SE_SPEL00], 1);
    }
}

TEST_F(PhaseClockTest, TimeAndBonusFall) {
    StartBossPhase(boss, 0);
    Tick();
    EXPECT_EQ(g_bossPhase.timeLeft, 5999);
    EXPECT_EQ(g_bossPhase.bonus, 399933u);
    EXPECT_EQ(g_bossPhase.hold, 127);
    EXPECT_EQ(g_bossPhase.tick, 0);

    // A chain or a bonus pause stops the time, not the hold or the ticks.
    g_chainCount = 2;
    Tick();
    g_chainCount = 0;
    g_bonusPauseTimer = 5;
    Tick();
    g_bonusPauseTimer = 0;
    EXPECT_EQ(g_bossPhase.timeLeft, 5999);
    EXPECT_EQ(g_bossPhase.bonus, 399933u);
    EXPECT_EQ(g_bossPhase.hold, 125);

    // Freeze frames: nothing moves, the dim timer neither.
    const int dim = g_dimTimer;
    g_freezeTimer = 3;
    Ticks(3);
    EXPECT_EQ(g_bossPhase.timeLeft, 5999);
    EXPECT_EQ(g_bossPhase.hold, 125);
    EXPECT_EQ(g_dimTimer, dim);

    // The ticks start at 0 when the hold ends, then count every frame, chain or not.
    Ticks(124);
    EXPECT_EQ(g_bossPhase.hold, 1);
    g_bossPhase.tick = 77;
    Tick();
    EXPECT_EQ(g_bossPhase.hold, 0);
    EXPECT_EQ(g_bossPhase.tick, 0);
    EXPECT_EQ(g_bossPhase.tick2, 0);
    g_chainCount = 1;
    Ticks(5);
    EXPECT_EQ(g_bossPhase.tick, 5);
    EXPECT_EQ(g_bossPhase.tick2, 5);

    // Out of time the bonus is 0 and the phase goes on.
    g_chainCount = 0;
    g_bossPhase.timeLeft = 1;
    Ticks(3);
    EXPECT_EQ(g_bossPhase.timeLeft, 0);
    EXPECT_EQ(g_bossPhase.bonus, 0u);
    EXPECT_EQ(g_bossPhase.active, 1);
}

// A phase without a time limit pays nothing instead of dividing by zero.
TEST_F(PhaseClockTest, NoTimeLimitNoBonus) {
    StartBossPhase(boss, 2);
    EXPECT_EQ(g_bossPhase.bonusFull, 400000u);
    Tick();
    EXPECT_EQ(g_bossPhase.timeLeft, 0);
    EXPECT_EQ(g_bossPhase.bonus, 0u);
}

TEST_F(PhaseClockTest, CutInOnlyKeepsTimeAndBonus) {
    StartBossPhase(boss, 0);
    Ticks(200);
    const uint16_t time = g_bossPhase.timeLeft;
    const uint32_t bonus = g_bossPhase.bonus;
    EXPECT_EQ(time, 5800);
    g_flashTimer = 0;
    ClearSoundEffectFlags();
    StartBossPhase(boss, BOSS_PHASE_CUTIN_ONLY);
    EXPECT_EQ(g_bossPhase.kind, BOSS_PHASE_CUTIN_ONLY);
    EXPECT_EQ(g_bossPhase.hold, 128);
    EXPECT_EQ(g_bossPhase.active, 1);
    EXPECT_EQ(g_flashTimer, 12);
    EXPECT_EQ(g_sePlayed[SE_SPEL00], 1);
    Ticks(300);
    EXPECT_EQ(g_bossPhase.timeLeft, time);
    EXPECT_EQ(g_bossPhase.bonus, bonus);
    EXPECT_EQ(g_bossPhase.hold, 0);
    EXPECT_EQ(g_bossPhase.tick, 172);
    EXPECT_EQ(g_dimTimer, 500);

    // Between phases it only sets the hold and the kind.
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    StartBossPhase(boss, BOSS_PHASE_CUTIN_ONLY);
    EXPECT_EQ(g_bossPhase.active, 0);
    EXPECT_EQ(g_bossPhase.hold, 128);
    EXPECT_EQ(g_bossPhase.timeLeft, 0);
}

TEST_F(PhaseClockTest, RefusedStartChangesNothing) {
    struct Case {
        const char* name;
        uint8_t state;
        uint8_t phasesLeft;
        int phase;
    };
    const Case cases[] = {
        {"hurt", ENEMY_STATE_HURT, 3, 1},
        {"down", ENEMY_STATE_DOWN, 3, 1},
        {"frozen", ENEMY_STATE_FROZEN, 3, BOSS_PHASE_CUTIN_ONLY},
        {"no phases left", ENEMY_STATE_ACTION, 0, 1},
        {"a phase past the table", ENEMY_STATE_ACTION, 3, 6},
    };
    StartBossPhase(boss, 0);
    Ticks(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialSlot before = g_bossPhase;
        boss->state = c.state;
        boss->phasesLeft = c.phasesLeft;
        g_flashTimer = 0;
        ClearSoundEffectFlags();
        StartBossPhase(boss, c.phase);
        EXPECT_EQ(std::memcmp(&before, &g_bossPhase, sizeof before), 0);
        EXPECT_EQ(g_flashTimer, 0);
        EXPECT_EQ(g_sePlayed[SE_SPEL00], 0);
    }
}

// The dim timer counts the phase's unfrozen frames, past 32; after the phase
// it restarts from 31 and falls to 0.
TEST_F(PhaseClockTest, DimTimer) {
    StartBossPhase(boss, 0);
    Ticks(40);
    EXPECT_EQ(g_dimTimer, 40);
    g_bossPhase.active = 0;
    Tick();
    EXPECT_EQ(g_dimTimer, 31);
    g_freezeTimer = 2;
    Ticks(2);
    EXPECT_EQ(g_dimTimer, 31);
    Ticks(31);
    EXPECT_EQ(g_dimTimer, 0);
    Tick();
    EXPECT_EQ(g_dimTimer, 0);

    // A screen special beside a phase: the clock runs in unfrozen frames only.
    StartBossPhase(boss, 0);
    g_specialGauge = 1000;
    P(0).state = PLAYER_STATE_ATTACK;
    StartSpecialMove(&P(0), SPECIAL_SCREEN);
    Ticks(100);
    EXPECT_EQ(g_bossPhase.timeLeft, 5996);
    EXPECT_EQ(g_dimTimer, 4);
    EXPECT_EQ(g_darkTimer, 100);
}

} // namespace
