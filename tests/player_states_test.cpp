// Moves, cancels and the states after enemy hits: hurt, down, get-up, KO,
// the forced swaps and the game over.
#include "support/player_world.h"

// Ko's first strike (frames of 2, 4, 2 and 16 ticks; the hitbox on frame 1 at
// tick 1, living 2 frames; cancels open on frame 3 from tick 1): pressed on
// frame 1, it spawns its hitbox on frame 5 and ends on frame 26.
TEST_F(PlayerWorld, KoStrikePlaysItsFramesAndSpawnsItsHitbox) {
    Frame(PAD_ATTACK);
    ASSERT_EQ(P(0).state, PLAYER_STATE_ATTACK);
    ASSERT_EQ(P(0).move, KO_MOVE_STRIKE_1);
    int spawnFrame = 0, freedFrame = 0, endFrame = 0;
    for (int frame = 2; frame <= 40 && endFrame == 0; frame++) {
        Frame();
        bool live = g_attackObjects[0].state == ATTACK_STATE_ACTIVE;
        if (live && spawnFrame == 0) spawnFrame = frame;
        if (!live && spawnFrame != 0 && freedFrame == 0) freedFrame = frame;
        if (P(0).state == PLAYER_STATE_STAND) endFrame = frame;
    }
    EXPECT_EQ(spawnFrame, 5);
    EXPECT_EQ(freedFrame, 7);
    EXPECT_EQ(endFrame, 26);
    const AttackObject& obj = g_attackObjects[0];
    EXPECT_EQ(obj.ownerType, CHARACTER_KO);
    EXPECT_EQ(obj.ownerAction, 7);
    EXPECT_EQ(obj.ownerFrame, 1);
    EXPECT_EQ(obj.width, 52);
    EXPECT_EQ(obj.height, 36);
}

TEST_F(PlayerWorld, HitboxFacesWithItsOwner) {
    P(0).facing = 1;
    SetPad(0);
    StartPlayerMove(&P(0), MOVE_REQUEST_ATTACK);
    P(0).frame = 1;
    SpawnPlayerHitbox(&P(0), 0);
    EXPECT_EQ(g_attackObjects[0].x, 128.0f - 24.0f);
    EXPECT_EQ(g_attackObjects[0].y, 400.0f - 8.0f);
    EXPECT_EQ(g_attackObjects[0].facing, 1);
}

TEST_F(PlayerWorld, FullPoolDropsTheHitbox) {
    for (AttackObject& o : g_attackObjects)
        o.state = ATTACK_STATE_ACTIVE;
    g_attackObjects[511].state = ATTACK_STATE_FREE;
    P(0).action = 7;
    P(0).frame = 1;
    SpawnPlayerHitbox(&P(0), 0);
    EXPECT_EQ(g_attackObjects[511].selfIndex, 511);
    SpawnPlayerHitbox(&P(0), 0); // nothing left: no crash, nothing changed
    EXPECT_EQ(g_attackObjects[511].ownerAction, 7);
}

// The dash cancel opens at the frame's buffer tick once its cancel tick is
// set, costs one stock, and on the ground not with down held.
TEST_F(PlayerWorld, DashCancel) {
    struct Case {
        const char* name;
        uint32_t held;
        uint16_t stock;
        int cancelFrame; // 0 = the move plays to its end
        uint16_t stockAfter;
    };
    const Case cases[] = {
        {"jump and right", PAD_JUMP | PAD_RIGHT, 300, 11, 200},
        {"down on the ground", PAD_JUMP | PAD_DOWN, 300, 0, 300},
        {"no stock", PAD_JUMP | PAD_RIGHT, 90, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_stockGauge = c.stock;
        Frame(PAD_ATTACK);
        g_stockGauge = c.stock; // undo the refill of the press frame
        int cancelFrame = 0;
        for (int frame = 2; frame <= 26 && cancelFrame == 0; frame++) { // the move ends on 26
            Frame(c.held);
            if (P(0).state == PLAYER_STATE_DASH) cancelFrame = frame;
        }
        EXPECT_EQ(cancelFrame, c.cancelFrame);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
    }
}

// A connected hit with tag held for 1-29 frames brings the partner in: one
// stock spent, a 16-frame freeze, then the incoming character dashes the
// held way while the old one finishes its move as the partner.
TEST_F(PlayerWorld, TagCancelAndTagInDash) {
    g_enemySlotCount = 1;
    g_enemySlots[0].state = ENEMY_STATE_DOWN;
    g_enemySlots[0].x = 300.0f;
    g_enemySlots[0].y = 380.0f;
    g_chainTarget = 0;
    Frame(PAD_ATTACK);
    P(0).attackConnected = 1;
    g_stockGauge = 300;
    Frame(PAD_TAG | PAD_RIGHT);
    ASSERT_EQ(g_activePlayer, 1);
    EXPECT_EQ(g_stockGauge, 200);
    EXPECT_EQ(g_stockAtLastSpend, 200);
    EXPECT_EQ(g_tagInDashRequest, 1);
    EXPECT_EQ(g_freezeTimer, 16);
    EXPECT_EQ(P(0).state, PLAYER_STATE_ATTACK);
    Frames(16, PAD_TAG | PAD_RIGHT);
    EXPECT_EQ(P(1).state, PLAYER_STATE_STAND);
    Frame(PAD_TAG | PAD_RIGHT);
    EXPECT_EQ(P(1).state, PLAYER_STATE_DASH);
    EXPECT_EQ(P(1).dashKind, DASH_KIND_TAG_DIRECTION);
    EXPECT_EQ(P(1).dashAngle, 0);
    EXPECT_EQ(g_tagInDashRequest, 0);
    Frames(30);
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND); // finished as the partner
}

TEST_F(PlayerWorld, TagInDashWithoutDirectionHomesOnTheTarget) {
    g_enemySlotCount = 1;
    g_enemySlots[0].state = ENEMY_STATE_DOWN;
    g_enemySlots[0].x = 300.0f;
    g_enemySlots[0].y = 400.0f;
    g_chainTarget = 0;
    SetPad(PAD_TAG);
    StartTagInDash(&P(0));
    EXPECT_EQ(P(0).state, PLAYER_STATE_DASH);
    EXPECT_EQ(P(0).dashKind, DASH_KIND_HOMING);
    EXPECT_EQ(P(0).dashAngle, 1); // (257 - 0) mod 256: level and to the right
    // The target gone, the homing dash ends at once.
    g_chainTarget = INDEX_NONE;
    UpdatePlayerDash(&P(0));
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
}

// A dash that stopped moving after its launch ends as a stop to stand: the
// character stands with no speed at all, and the handler returns at once
// (no braking, no step, no tick). A diagonal dash stops on either axis.
TEST_F(PlayerWorld, BlockedDashStopsToStand) {
    struct Case {
        const char* name;
        uint8_t angle;
        bool xMoved, yMoved;
        bool stops;
    };
    const Case cases[] = {
        {"straight, both still", 0, false, false, true}, {"straight, sliding down", 0, false, true, false},
        {"diagonal, x still", 32, false, true, true},    {"diagonal, y still", 96, true, false, true},
        {"diagonal, moving", 32, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerState& p = P(0);
        p.state = PLAYER_STATE_DASH;
        p.action = 3;
        p.dashKind = DASH_KIND_NONE;
        p.dashAngle = c.angle;
        p.stateTick = 6;
        p.airborne = 1;
        p.invulnerableTimer = 20;
        p.x = 300.0f;
        p.y = 200.0f;
        p.vx = 9.0f;
        p.vy = -3.0f;
        p.xHistory[0] = p.xHistory[1] = 300;
        p.yHistory[0] = p.yHistory[1] = 200;
        if (c.xMoved) p.xHistory[1] = 290;
        if (c.yMoved) p.yHistory[1] = 210;
        SetPad(PAD_JUMP);
        UpdatePlayerDash(&p);
        if (!c.stops) {
            EXPECT_EQ(p.state, PLAYER_STATE_DASH);
            continue;
        }
        EXPECT_EQ(p.state, PLAYER_STATE_STAND);
        EXPECT_EQ(p.action, 0);
        EXPECT_EQ(p.vx, 0.0f);
        EXPECT_EQ(p.vy, 0.0f);
        EXPECT_EQ(p.x, 300.0f) << "no step after the stop";
        EXPECT_EQ(p.y, 200.0f);
        EXPECT_EQ(p.stateTick, 0);
        EXPECT_EQ(p.invulnerableTimer, 0);
        EXPECT_EQ(p.airborne, 1) << "left to the stand handler";
    }
}

TEST_F(PlayerWorld, HurtLastsItsHurtTime) {
    P(0).state = PLAYER_STATE_HURT;
    P(0).hurtTime = 20;
    P(0).vx = -3.0f;
    Frames(19);
    EXPECT_EQ(P(0).state, PLAYER_STATE_HURT);
    Frame();
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
    EXPECT_EQ(P(0).vx, 0.0f);
}

// Down on the ground: the first ground frame jumps the tick to 500, the stock
// refills by 10, and the character gets up after 48 ground frames.
TEST_F(PlayerWorld, DownAndGetUpTicks) {
    P(0).state = PLAYER_STATE_DOWN;
    g_stockGauge = 100;
    g_stockAtLastSpend = 100;
    Frame();
    EXPECT_EQ(P(0).stateTick, 501);
    EXPECT_EQ(g_stockGauge, 110);
    Frames(46);
    EXPECT_EQ(P(0).state, PLAYER_STATE_DOWN);
    Frame();
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
    EXPECT_EQ(g_tagFlashTimer, 127); // 128, then this frame's countdown
    EXPECT_EQ(g_stockGauge, 300);

    // Stage 6 keeps everybody down in its first 260 play frames.
    SetUp();
    g_stage = 6;
    g_modeFrame = 0;
    P(0).state = PLAYER_STATE_DOWN;
    Frames(100);
    EXPECT_EQ(P(0).state, PLAYER_STATE_DOWN);
}

TEST_F(PlayerWorld, HeldDownSwapsAfter40Frames) {
    g_enemySlots[0].state = ENEMY_STATE_IDLE;
    P(0).state = PLAYER_STATE_DOWN;
    P(0).reaction = PLAYER_REACTION_HELD;
    Frames(40);
    EXPECT_EQ(g_activePlayer, 0);
    Frame();
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_GE(g_tagFlashTimer, 63);
}

TEST_F(PlayerWorld, KoSwapAt530) {
    P(0).state = PLAYER_STATE_KO;
    P(0).hp = 0;
    Frames(29);
    EXPECT_EQ(g_activePlayer, 0);
    Frame();
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_EQ(P(0).stateTick, 530);
}

// Both out: the zoom capture at tick 599 without continues, the game over at
// 600; with continues the continue menu instead.
TEST_F(PlayerWorld, BothOutEndsTheRun) {
    struct Case {
        uint8_t continues;
        int32_t modeAfter;
    };
    const Case cases[] = {{0, GAME_MODE_GAME_OVER}, {2, GAME_MODE_GAME}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continues);
        SetUp();
        g_continues = c.continues;
        for (int i = 0; i < 2; i++) {
            P(i).state = PLAYER_STATE_KO;
            P(i).hp = 0;
        }
        Frames(98);
        EXPECT_EQ(g_zoomCapture, 0);
        Frame();
        EXPECT_EQ(g_zoomCapture, c.continues == 0 ? 1 : 0);
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
        Frame();
        EXPECT_EQ(g_gameMode, c.modeAfter);
    }
}

TEST(PlayerMusicFade, VolumeAsTheFormulaGivesIt) {
    const struct {
        int setting, tick, volume;
    } cases[] = {{20, 500, 255}, {20, 550, 127}, {20, 600, 0}, {10, 500, 63}, {10, 599, 0}, {1, 500, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FadeMusicVolume(c.setting, c.tick), c.volume) << c.setting << " " << c.tick;
}

// Holding attack through a frame with a charge stop holds the frame until
// the charge count reaches it; the object spawned after it is charged.
TEST_F(PlayerWorld, ChargeHoldsTheFrameAndChargesTheHitbox) {
    P(0).frames[7][0].duration = 10;
    P(0).frames[7][0].holdFrames = 20;
    int lastFrameZero = 0, spawnFrame = 0;
    for (int frame = 1; frame <= 60 && spawnFrame == 0; frame++) {
        Frame(PAD_ATTACK);
        if (P(0).frame == 0) lastFrameZero = frame;
        if (g_attackObjects[0].state != ATTACK_STATE_FREE) spawnFrame = frame;
    }
    // Frame 0 ends at tick 10 (frame 12) with the charge at 1, then holds 19 more frames.
    EXPECT_EQ(lastFrameZero, 30);
    EXPECT_EQ(spawnFrame, 32);
    EXPECT_EQ(g_attackObjects[0].charged, 20);
    EXPECT_EQ(g_attackObjects[0].breaksGuard, 1);
    EXPECT_EQ(P(0).state, PLAYER_STATE_ATTACK);
}

// The three specials' triggers: the screen special, the team move beside a
// partner that has lain out for 500 ticks, and the rescue from a hurt state.
TEST_F(PlayerWorld, SpecialTriggers) {
    g_specialGauge = 1000;
    Frame(PAD_SPECIAL);
    EXPECT_EQ(P(0).state, PLAYER_STATE_ATTACK);
    EXPECT_EQ(P(0).move, KO_MOVE_SCREEN_SPECIAL);
    EXPECT_EQ(g_tagCooldown, 1); // 2, then this frame's countdown

    SetUp();
    g_specialGauge = 1000;
    P(1).hp = 0;
    P(1).state = PLAYER_STATE_KO;
    P(1).stateTick = 501;
    P(1).x = 100.0f;
    Frame(PAD_DOWN | PAD_SPECIAL);
    EXPECT_EQ(P(0).move, KO_MOVE_TEAM);
    EXPECT_EQ(P(0).facing, 1); // turned toward the partner

    SetUp();
    g_specialGauge = 1000;
    P(0).state = PLAYER_STATE_HURT;
    P(0).hurtTime = 30;
    Frame(PAD_SPECIAL); // special alone does nothing while hurt
    EXPECT_EQ(P(1).state, PLAYER_STATE_STAND);
    Frame(PAD_DOWN);
    Frame(PAD_DOWN | PAD_SPECIAL);
    // The swap drops the rescuer in just above the hurt character and hands it control.
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_EQ(P(1).state, PLAYER_STATE_AIR_ATTACK);
    EXPECT_EQ(P(1).move, VE_MOVE_RESCUE);
}
