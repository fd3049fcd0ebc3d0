// Command input and the pair's gauges and timers: stock costs and refill, tag
// switch and stay toggle, tag timeout, team balance, regeneration, poison.
#include "support/player_world.h"

// Taps as ReadCommandTaps leaves them, then one move start.
struct CommandCase {
    const char* name;
    uint8_t older, prev, last;
    uint32_t held; // directions held at the press
    int heldFrames;
    bool airborne;
    uint16_t stock;
    uint8_t move; // expected move, or 0xff for no move
    uint16_t stockAfter;
    uint8_t facing; // expected facing; every case starts facing left
};

TEST_F(PlayerWorld, CommandSearchOrderCostsAndMoves) {
    const CommandCase cases[] = {
        {"down-forward from 250 leaves 100", 0, TAP_DOWN, TAP_RIGHT, 0, 0, false, 250, 12, 100, 0},
        {"up-forward", 0, TAP_UP, TAP_RIGHT, 0, 0, false, 300, 13, 200, 0},
        {"down-up two taps keeps facing", 0, TAP_DOWN, TAP_UP, 0, 0, false, 300, 14, 200, 1},
        {"down-up three taps faces the middle tap", TAP_DOWN, TAP_RIGHT, TAP_UP, 0, 0, false, 300, 14, 200,
         0},
        {"down-up not with down held", 0, TAP_DOWN, TAP_UP, PAD_DOWN, 3, false, 300, 0, 300, 1},
        {"down-forward without stock turns but plays the normal", 0, TAP_DOWN, TAP_RIGHT, 0, 0, false, 99, 0,
         99, 0},
        {"quick tap sideways is free", 0, 0, TAP_RIGHT, PAD_RIGHT, 3, false, 300, 3, 300, 0},
        {"quick tap up", 0, 0, TAP_UP, PAD_UP, 2, false, 0, 4, 0, 1},
        {"quick tap down in the air", 0, 0, TAP_DOWN, PAD_DOWN, 7, true, 0, 11, 0, 1},
        {"held 8 frames is no quick tap", 0, 0, TAP_RIGHT, PAD_RIGHT, 8, false, 300, 0, 300, 0},
        {"air normal", 0, 0, 0, 0, 0, true, 300, 6, 300, 1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerState& p = P(0);
        p.facing = 1;
        p.olderTap = c.older;
        p.prevTap = c.prev;
        p.lastTap = c.last;
        p.tapWindow = 5;
        p.airborne = c.airborne ? 1 : 0;
        g_stockGauge = c.stock;
        g_stockAtLastSpend = 0;
        for (int i = 0; i < c.heldFrames; i++)
            SetPad(c.held);
        StartPlayerMove(&p, MOVE_REQUEST_ATTACK);
        EXPECT_EQ(p.move, c.move);
        EXPECT_EQ(p.action, c.move + 7);
        EXPECT_EQ(p.state, c.airborne ? PLAYER_STATE_AIR_ATTACK : PLAYER_STATE_ATTACK);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
        EXPECT_EQ(p.facing, c.facing);
        if (c.stockAfter != c.stock) {
            EXPECT_EQ(g_stockAtLastSpend, c.stockAfter);
        }
    }
}

TEST_F(PlayerWorld, FoundCommandClearsTapsAndQuickTapGivesInvulnerability) {
    PlayerState& p = P(0);
    p.lastTap = TAP_RIGHT;
    p.tapWindow = 9;
    SetPad(PAD_RIGHT);
    StartPlayerMove(&p, MOVE_REQUEST_ATTACK);
    EXPECT_EQ(p.lastTap, TAP_NONE);
    EXPECT_EQ(p.tapWindow, 0);
    EXPECT_EQ(p.invulnerableTimer, 16);
}

// Scripted through the pad: down, right, attack within the tap window.
TEST_F(PlayerWorld, ScriptedDownForwardCommand) {
    g_stockGauge = 250;
    Frame(PAD_DOWN);
    Frame();
    Frame(PAD_RIGHT);
    Frame(PAD_RIGHT | PAD_ATTACK);
    EXPECT_EQ(P(0).state, PLAYER_STATE_ATTACK);
    EXPECT_EQ(P(0).move, KO_MOVE_BEAM);
    EXPECT_EQ(g_stockAtLastSpend, 100);
}

TEST_F(PlayerWorld, TapWindowIsTwelveFrames) {
    Frame(PAD_DOWN); // the tap frame already counts: 11 left
    Frames(10);
    EXPECT_EQ(P(0).lastTap, TAP_DOWN);
    EXPECT_EQ(P(0).tapWindow, 1);
    Frame(PAD_RIGHT);
    Frame(PAD_RIGHT | PAD_ATTACK);
    EXPECT_EQ(P(0).move, KO_MOVE_BEAM);

    SetUp();
    Frame(PAD_DOWN);
    Frames(12); // the window runs out, then the lone tap is dropped
    EXPECT_EQ(P(0).tapWindow, 0);
    EXPECT_EQ(P(0).lastTap, TAP_NONE);
    Frame(PAD_RIGHT);
    Frames(9, PAD_RIGHT); // right held long: no quick tap either
    Frame(PAD_RIGHT | PAD_ATTACK);
    EXPECT_EQ(P(0).move, KO_MOVE_STRIKE_1);
}

// Refill of the stock while the active character is on its feet, by the
// rule of the last spend, capped at the maximum; none during a combo.
TEST_F(PlayerWorld, StockRefillRates) {
    struct Case {
        const char* name;
        uint16_t stock, lastSpend;
        uint8_t targetState; // chain target's state, 0xff for no target
        uint8_t partnerState;
        uint16_t after;
    };
    const Case cases[] = {
        {"same hundred as the last spend", 250, 200, 0xff, PLAYER_STATE_STAND, 252},
        {"refilled past the last spend", 250, 100, 0xff, PLAYER_STATE_STAND, 256},
        {"capped", 298, 0, 0xff, PLAYER_STATE_STAND, 300},
        {"target standing", 250, 100, ENEMY_STATE_IDLE, PLAYER_STATE_STAND, 256},
        {"target hurt", 250, 100, ENEMY_STATE_HURT, PLAYER_STATE_STAND, 250},
        {"partner attacking", 250, 100, 0xff, PLAYER_STATE_ATTACK, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_stockGauge = c.stock;
        g_stockAtLastSpend = c.lastSpend;
        if (c.targetState != 0xff) {
            g_enemySlotCount = 1;
            g_enemySlots[0].state = c.targetState;
            g_chainTarget = 0;
        }
        UpdatePlayerGround(&P(0));
        // The partner's state only matters to the refill, so set it after it stood.
        P(1).state = c.partnerState;
        g_stockGauge = c.stock;
        UpdatePlayerGround(&P(0));
        EXPECT_EQ(g_stockGauge, c.after);
    }
}

TEST_F(PlayerWorld, TagSwitchAndStayToggleNeedStockButSpendNone) {
    g_stockGauge = 150;
    Frame(PAD_DOWN | PAD_TAG);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_STAY);
    EXPECT_EQ(g_stockGauge, 150 + 6);
    EXPECT_EQ(g_activePlayer, 0);
    Frames(20);
    g_stockGauge = 150;
    g_stockAtLastSpend = 100;
    Frame(PAD_TAG);
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_EQ(g_partnerPlayer, 0);
    EXPECT_EQ(g_stockGauge, 152);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_STAY); // the stay mode survives a switch
    EXPECT_EQ(g_tagBonusArmed, 1);
    EXPECT_EQ(g_freezeTimer, 16);

    SetUp();
    g_stockGauge = 90; // 96 after this frame's refill, which comes before the tag
    Frame(PAD_TAG);
    EXPECT_EQ(g_activePlayer, 0);
}

// The active character that pressed tag swaps in its own update; the game
// then updates the record now numbered as partner: the same character again.
TEST_F(PlayerWorld, SwapFrameUpdatesTheOldActiveCharacterTwice) {
    P(1).xHistory[0] = -5;
    P(0).x = 130.0f;
    Frame(PAD_TAG);
    ASSERT_EQ(g_activePlayer, 1);
    EXPECT_EQ(P(1).xHistory[0], -5); // the new active character was not updated
    EXPECT_EQ(P(0).xHistory[0], 130);
    EXPECT_EQ(P(0).xHistory[1], 130);
    EXPECT_EQ(P(0).xHistory[2], 128); // shifted twice in the frame
}

TEST_F(PlayerWorld, TagTimeoutOnThe961stCountedFrame) {
    Frames(960);
    EXPECT_EQ(g_framesSinceTag, 960);
    Frame();
    EXPECT_EQ(g_framesSinceTag, 0);
    g_inputLock = 1;
    Frames(5);
    EXPECT_EQ(g_framesSinceTag, 0);
    g_inputLock = 0;
    g_areaEndCounter = 1;
    Frames(5);
    EXPECT_EQ(g_framesSinceTag, 0);
}

TEST_F(PlayerWorld, TeamBalance) {
    struct Case {
        const char* name;
        int active;
        int16_t start;
        int16_t partnerHp;
        int frames;
        int16_t after;
    };
    const Case cases[] = {
        {"record 0 active, 300 frames", 0, 0, 500, 300, 5},
        {"record 1 active, 300 frames", 1, 0, 500, 300, -5},
        {"pinned at 256", 0, 255, 500, 180, 256},
        {"pinned at -256", 1, -255, 500, 180, -256},
        {"partner out", 0, 0, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_modeFrame = 0;
        g_activePlayer = c.active;
        g_partnerPlayer = 1 - c.active;
        g_teamBalance[0] = g_teamBalance[1] = c.start;
        Partner().hp = c.partnerHp;
        if (c.partnerHp <= 0) Partner().state = PLAYER_STATE_KO;
        Frames(c.frames);
        EXPECT_EQ(g_teamBalance[0], c.after);
        EXPECT_EQ(g_teamBalance[1], c.after);
    }
}

TEST_F(PlayerWorld, PartnerRegeneration) {
    struct Case {
        const char* name;
        uint8_t mode;
        uint8_t state;
        int16_t hp;
        int frames;
        int16_t after;
    };
    const Case cases[] = {
        {"follow: 1 per 32 frames", PARTNER_MODE_FOLLOW, PLAYER_STATE_STAND, 400, 64, 402},
        {"stay: 1 per 8 frames", PARTNER_MODE_STAY, PLAYER_STATE_STAND, 400, 64, 408},
        {"never above 500", PARTNER_MODE_STAY, PLAYER_STATE_STAND, 499, 64, 500},
        {"cut to 500", PARTNER_MODE_FOLLOW, PLAYER_STATE_STAND, 520, 32, 500},
        {"out: nothing", PARTNER_MODE_FOLLOW, PLAYER_STATE_KO, 0, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_modeFrame = 0;
        g_partnerMode = c.mode;
        P(1).hp = c.hp;
        P(1).state = c.state;
        Frames(c.frames);
        EXPECT_EQ(P(1).hp, c.after);
        EXPECT_EQ(P(0).hp, 500);
    }
}

TEST_F(PlayerWorld, PoisonNeverTakesTheLastPoint) {
    struct Case {
        const char* name;
        uint8_t difficulty;
        int16_t hp;
        int frames;
        int16_t after;
    };
    const Case cases[] = {
        {"normal: 1 per 8 frames", DIFFICULTY_NORMAL, 100, 64, 92},
        {"very hard: 2 on multiples of 8, 1 on other multiples of 4", DIFFICULTY_VERY_HARD, 100, 64, 76},
        {"stays at 1", DIFFICULTY_EXTRA, 1, 64, 1},
        {"stops at 1", DIFFICULTY_VERY_HARD, 10, 64, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_modeFrame = 0;
        g_difficulty = c.difficulty;
        P(0).hp = c.hp;
        P(0).poisonTimer = 1000;
        Frames(c.frames);
        EXPECT_EQ(P(0).hp, c.after);
        EXPECT_EQ(P(0).poisonTimer, 1000 - c.frames);
    }
}

TEST_F(PlayerWorld, DuRaisesTheSpecialGaugeAlsoAsPartner) {
    SetUpPair(CHARACTER_KO, CHARACTER_DU);
    g_modeFrame = 0;
    Frames(60);
    EXPECT_EQ(g_specialGauge, 10);
    g_specialGauge = 2999;
    Frames(12);
    EXPECT_EQ(g_specialGauge, 3000);
}
