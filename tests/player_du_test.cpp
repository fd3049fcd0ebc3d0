// Du's moves: how each starts and plays, her follow-ups, the shots and
// eruptions her moves fire, the rain's aim, the special's finale and her
// frame pick.
#include "support/move_world.h"

#include <vector>

namespace {

// Runs Du's moves in MoveWorld with Ko as her partner; each case calls SetUp again so it starts
// from a fresh pair.
class DuMoves : public MoveWorld {
  protected:
    void SetUp() override { SetUpPair(CHARACTER_DU, CHARACTER_KO); }

    // Plays the running move to its end, holding `bits`, and counts the
    // objects of its row.
    int CountSpawns(uint32_t bits) {
        // The row is captured before the loop, so objects spawned after the move turns into
        // another action are not counted. The 400-frame cap keeps a move that never leaves the
        // attack states from hanging the test.
        const int action = P(0).action;
        int spawned = 0;
        for (int i = 0; i < 400 && P(0).state >= PLAYER_STATE_ATTACK && P(0).state <= PLAYER_STATE_AIR_ATTACK;
             i++) {
            // The live pool is compared before and after each frame, so only objects born in that
            // frame add to the count.
            const LiveObjects before = NoteLiveObjects();
            Frame(bits);
            spawned += NewObjects(before, action);
        }
        return spawned;
    }
};

} // namespace

TEST_F(DuMoves, EveryMoveStartsFromItsInputAndPlaysToItsEnd) {
    // A case starts on the ground or in the air, either from a pad sequence fed frame by frame or
    // from a direct request. Some inputs share a move: the air attack and the air quick tap up
    // both give the air shot, and so does the dash attack request.
    const MoveCase cases[] = {
        {"attack", false, START_BY_PAD, {PAD_ATTACK}, 0, DU_MOVE_SHOT},
        {"quick tap sideways", false, START_BY_PAD, {PAD_RIGHT | PAD_ATTACK}, 0, DU_MOVE_HEAVY_SHOT},
        {"quick tap up", false, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, DU_MOVE_ERUPTION},
        {"quick tap down", false, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, DU_MOVE_UPPERCUT},
        {"air attack", true, START_BY_PAD, {PAD_ATTACK}, 0, DU_MOVE_AIR_SHOT},
        {"air quick tap up", true, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, DU_MOVE_AIR_SHOT},
        {"air quick tap sideways", true, START_BY_PAD, {PAD_LEFT | PAD_ATTACK}, 0, DU_MOVE_AIR_HEAVY_SHOT},
        {"air quick tap down", true, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, DU_MOVE_AIR_UPPERCUT},
        {"down, forward",
         false,
         START_BY_PAD,
         {PAD_DOWN, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK},
         0,
         DU_MOVE_RAIN},
        {"up, forward",
         false,
         START_BY_PAD,
         {PAD_UP, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK},
         0,
         DU_MOVE_TIME_BOMB},
        {"down, up", false, START_BY_PAD, {PAD_DOWN, 0, PAD_UP, PAD_UP | PAD_ATTACK}, 0, DU_MOVE_ORBS},
        {"down, up in the air",
         true,
         START_BY_PAD,
         {PAD_DOWN, 0, PAD_UP, PAD_UP | PAD_ATTACK},
         0,
         DU_MOVE_ORBS},
        {"special", false, START_BY_PAD, {PAD_SPECIAL}, 0, DU_MOVE_SCREEN_SPECIAL},
        {"team move", false, START_BY_REQUEST, {}, MOVE_REQUEST_TEAM_MOVE, DU_MOVE_TEAM},
        {"rescue", false, START_BY_REQUEST, {}, MOVE_REQUEST_RESCUE, DU_MOVE_RESCUE},
        {"dash attack", false, START_BY_REQUEST, {}, MOVE_REQUEST_DASH_ATTACK, DU_MOVE_AIR_SHOT},
        {"wave", false, START_BY_REQUEST, {}, DU_MOVE_WAVE, DU_MOVE_WAVE},
        {"air wave", true, START_BY_REQUEST, {}, DU_MOVE_AIR_WAVE, DU_MOVE_AIR_WAVE},
        {"move 8", true, START_BY_REQUEST, {}, 8, 8},
        {"wave pulse row", false, START_BY_REQUEST, {}, DU_MOVE_WAVE_PULSE, DU_MOVE_WAVE_PULSE},
        {"heavy blast row", false, START_BY_REQUEST, {}, DU_MOVE_HEAVY_BLAST, DU_MOVE_HEAVY_BLAST},
        {"bomb blast row", false, START_BY_REQUEST, {}, DU_MOVE_BOMB_BLAST, DU_MOVE_BOMB_BLAST},
        {"orb burst row", false, START_BY_REQUEST, {}, DU_MOVE_ORB_BURST, DU_MOVE_ORB_BURST},
        {"special finale", false, START_BY_REQUEST, {}, DU_MOVE_SPECIAL_FINALE, DU_MOVE_SPECIAL_FINALE},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MovePlay play = PlayCase(c);
        ASSERT_EQ(play.startedMove, c.expectedMove);
        EXPECT_TRUE(play.ended);
        const int cells = P(0).actions[c.expectedMove + PLAYER_ACTION_FIRST_MOVE].cellCount;
        // All of the move's cells must have been shown: for 4 cells the mask must be 0b1111 = 15.
        EXPECT_EQ(play.framesSeen, (1u << cells) - 1);
        // Frame durations of 3, 4 and 5 would require 13 updates.
        EXPECT_EQ(play.updates, SumDurations(P(0), c.expectedMove) + 1);
        EXPECT_EQ(play.badPick, "");
    }
}

TEST_F(DuMoves, FollowUpChoice) {
    struct Case {
        const char* name;
        uint8_t move;
        bool airborne;
        uint32_t held;
        uint8_t older, prev, last;
        int stock;
        uint16_t expected;
        int stockAfter;
        uint8_t facingAfter;
    };
    // Each case sets the current move, the held pad and the last three taps, oldest first.
    // Specials cost stock: the rain takes 150 (250 to 100), and the time bomb and the orbs 100
    // each. With 99 the rain is refused, but the left tap still turns her and the chain goes on
    // with the wave. A heavy shot, a ground move in the air or a running special ends the chain
    // with INDEX_NONE, and the running special does not turn her.
    const Case cases[] = {
        {"shot, nothing hit", 0, false, 0, 0, 0, 0, 300, DU_MOVE_WAVE, 300, 0},
        {"shot up", 0, false, PAD_UP, 0, 0, 0, 300, DU_MOVE_ERUPTION, 300, 0},
        {"shot down", 0, false, PAD_DOWN, 0, 0, 0, 300, DU_MOVE_UPPERCUT, 300, 0},
        {"wave", 1, false, 0, 0, 0, 0, 300, DU_MOVE_HEAVY_SHOT, 300, 0},
        {"wave up", 1, false, PAD_UP, 0, 0, 0, 300, DU_MOVE_ERUPTION, 300, 0},
        {"air shot", 5, true, 0, 0, 0, 0, 300, DU_MOVE_AIR_WAVE, 300, 0},
        {"air shot down", 5, true, PAD_DOWN, 0, 0, 0, 300, DU_MOVE_AIR_UPPERCUT, 300, 0},
        {"air wave", 6, true, 0, 0, 0, 0, 300, DU_MOVE_AIR_HEAVY_SHOT, 300, 0},
        {"ground move in the air", 0, true, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"heavy shot ends the chain", 2, false, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"down, left: rain", 0, false, 0, 0, TAP_DOWN, TAP_LEFT, 250, DU_MOVE_RAIN, 100, 1},
        {"up, right: time bomb", 1, false, 0, 0, TAP_UP, TAP_RIGHT, 100, DU_MOVE_TIME_BOMB, 0, 0},
        {"down, up: orbs", 5, true, 0, 0, TAP_DOWN, TAP_UP, 100, DU_MOVE_ORBS, 0, 0},
        {"down, left, up: orbs facing left", 0, false, 0, TAP_DOWN, TAP_LEFT, TAP_UP, 100, DU_MOVE_ORBS, 0,
         1},
        {"no stock: turned, chain goes on", 0, false, 0, 0, TAP_DOWN, TAP_LEFT, 99, DU_MOVE_WAVE, 99, 1},
        {"from a special: not turned", DU_MOVE_TIME_BOMB, false, 0, 0, TAP_DOWN, TAP_LEFT, 300, INDEX_NONE,
         300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerState& p = P(0);
        SetPad(c.held);
        p.move = c.move;
        p.airborne = c.airborne;
        p.olderTap = c.older;
        p.prevTap = c.prev;
        p.lastTap = c.last;
        p.tapWindow = c.last != TAP_NONE ? 6 : 0;
        g_stockGauge = (uint16_t)c.stock;
        EXPECT_EQ(DuFollowUp(&p), c.expected);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
        EXPECT_EQ(p.facing, c.facingAfter);
    }
}

// An uncharged shot fires three times, a charged one five; an eruption
// raises two, four when charged; the orbs come eight at once.
TEST_F(DuMoves, VolleysAndCharge) {
    struct Case {
        const char* name;
        uint8_t move;
        bool charged;
        int objects;
    };
    const Case cases[] = {
        {"shot", DU_MOVE_SHOT, false, 3},         {"charged shot", DU_MOVE_SHOT, true, 5},
        {"eruption", DU_MOVE_ERUPTION, false, 2}, {"charged eruption", DU_MOVE_ERUPTION, true, 4},
        {"orbs", DU_MOVE_ORBS, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetPad(0);
        // The move is started directly. Holding attack through it (the bits CountSpawns feeds each
        // frame) is what charges it.
        StartPlayerMove(&P(0), c.move);
        EXPECT_EQ(CountSpawns(c.charged ? (uint32_t)PAD_ATTACK : 0u), c.objects);
    }
}

// The rain aims at a chain target inside the arena, else 240 px ahead; its
// drops take their random numbers last argument first: speed, y, x.
TEST_F(DuMoves, RainAim) {
    struct Case {
        const char* name;
        int target;
        float targetX;
        uint8_t facing;
        float aim;
    };
    // 128 ± 240 is 240 px ahead of Du's start. A chain target at 500 is aimed at, while targets at
    // 800 or at 0 count as outside the arena and fall back to the point ahead.
    const Case cases[] = {
        {"no target", INDEX_NONE, 0, 0, 128 + 240}, {"no target, facing left", INDEX_NONE, 0, 1, 128 - 240},
        {"target inside", 5, 500, 0, 500},          {"target at the edge", 5, 800, 0, 128 + 240},
        {"target at 0", 5, 0, 1, 128 - 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_chainTarget = (uint16_t)c.target;
        if (c.target != INDEX_NONE) g_enemySlots[c.target].x = c.targetX;
        P(0).facing = c.facing;
        SetPad(0);
        StartPlayerMove(&P(0), DU_MOVE_RAIN);
        // By the third frame the aim has been stored in moveWorkX.
        Frames(3);
        EXPECT_EQ(P(0).moveWorkX, c.aim);
    }
    // Six draws a frame from frame 3 on.
    SetUp();
    SetPad(0);
    StartPlayerMove(&P(0), DU_MOVE_RAIN);
    // Frame 3 at tick 2 is a point where one behaviour call drops rain. Six throwaway draws, then
    // one kept draw, give what the generator yields next if the call uses exactly six. This relies
    // on each GetRandomUpTo call consuming one generator output whatever its range.
    P(0).frame = 3;
    P(0).stateTick = 2;
    SeedRandom(5);
    for (int i = 0; i < 6; i++)
        GetRandomUpTo(1);
    const int next = GetRandomUpTo(1000);
    SeedRandom(5);
    DuMoveBehaviour(&P(0));
    EXPECT_EQ(GetRandomUpTo(1000), next);
}

// Each drop draws its speed, then its y, then its x; the drop above the aim
// comes first.
TEST_F(DuMoves, RainDropsDrawSpeedThenYThenX) {
    SetPad(0);
    StartPlayerMove(&P(0), DU_MOVE_RAIN);
    P(0).frame = 3;
    P(0).stateTick = 2;
    P(0).moveWorkX = 400;
    SeedRandom(9);
    struct Drop {
        float x, y, speed;
    } expected[2];
    // Replays the call's six draws, three per drop. Speed 0..16 halved plus 42 gives 42 to 50. x
    // spreads 0..48 from aim − 24, so 376 to 424 for aim 400. The first drop starts 180 above its
    // y draw and the second 160 below it.
    for (int k = 0; k < 2; k++) {
        const int speed = GetRandomUpTo(16);
        const int y = GetRandomUpTo(300);
        const int x = GetRandomUpTo(48);
        expected[k] = {400.0f - 24 + x, (float)(k == 0 ? y - 180 : y + 160), speed * 0.5f + 42};
    }
    // Clearing the pool leaves only this call's drops, which are then read back in pool order.
    for (Effect& e : g_effects)
        e = Effect{};
    SeedRandom(9);
    DuMoveBehaviour(&P(0));
    std::vector<const Effect*> drops;
    for (const Effect& e : g_effects)
        if (e.active && e.kind == 53) drops.push_back(&e);
    ASSERT_EQ(drops.size(), 2u);
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        // Started one step out along its velocity (direction 192, down).
        EXPECT_EQ(drops[k]->speed, expected[k].speed);
        EXPECT_EQ(drops[k]->x, expected[k].x + drops[k]->vx);
        EXPECT_EQ(drops[k]->y, expected[k].y + drops[k]->vy);
    }
}

// From its frame 4 the uppercut rises more slowly by 0.15 a frame, taken in
// double and kept as float (the two roundings differ for this speed).
TEST_F(DuMoves, UppercutSlowsInDouble) {
    SetPad(0);
    StartPlayerMove(&P(0), DU_MOVE_UPPERCUT);
    P(0).frame = 4;
    P(0).stateTick = 3;
    P(0).vy = -0.500058234f;
    DuMoveBehaviour(&P(0));
    EXPECT_EQ(P(0).vy, (float)(-0.500058234f - 0.15));
    EXPECT_NE(P(0).vy, -0.500058234f - 0.15f);
}

// At tick 130 of its long frame the special turns into the finale only when
// the chain target is airborne more than 240 px above Du.
TEST_F(DuMoves, SpecialTurnsIntoTheFinale) {
    struct Case {
        const char* name;
        bool chain, airborne;
        float above;
        bool finale;
    };
    const Case cases[] = {
        {"high in the air", true, true, 241, true},
        {"exactly 240 above", true, true, 240, false},
        {"on the ground", true, false, 300, false},
        {"no chain", false, true, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_chainTarget = 1;
        // Slot 1 is the chain target, and a chain count of 0 means there is no chain.
        g_chainCount = c.chain ? 3 : 0;
        g_enemySlots[1].airborne = c.airborne;
        SetPad(0);
        StartPlayerMove(&P(0), MOVE_REQUEST_SCREEN_SPECIAL);
        ASSERT_EQ(P(0).move, DU_MOVE_SCREEN_SPECIAL);
        bool finale = false;
        for (int i = 0; i < 400 && !finale && P(0).state == PLAYER_STATE_ATTACK; i++) {
            // Set every frame because Du's y can change during the move. The comparison is strict,
            // so exactly 240 above gives no finale.
            g_enemySlots[1].y = P(0).y - c.above;
            Frame();
            finale = P(0).move == DU_MOVE_SPECIAL_FINALE;
        }
        EXPECT_EQ(finale, c.finale);
        if (!finale) continue;
        EXPECT_EQ(P(0).action, 27);
        MovePlay play = PlayToEnd(400);
        EXPECT_TRUE(play.ended);
        EXPECT_EQ(play.badPick, "");
        // (int8_t)160 wraps to -96, matching a signed 8-bit timer that was set to 160.
        EXPECT_EQ(g_zoomPulseTimer, (int8_t)160);
    }
}

TEST_F(DuMoves, FramePick) {
    struct Case {
        const char* name;
        uint8_t state, move, frame;
        int tick;
        bool airborne;
        uint16_t slotTime;
        uint8_t picked;
    };
    // Walk frames last 6 ticks over four frames: tick 23 gives 23 / 6 = 3, and tick 24 gives 4,
    // which wraps to 0. Downed in the air, ticks up to 4 show frame 0, ticks 5 to 12 show frame 1,
    // and tick 60 shows frame 4. On the ground, 504 shows 5, 510 shows 7 and 900 shows 10. The
    // special and the finale pick from the slot's time left, here 41, together with the current
    // frame.
    const Case cases[] = {
        {"walk, four frames of 6", PLAYER_STATE_WALK, 0, 0, 23, false, 0, 3},
        {"walk wraps", PLAYER_STATE_WALK, 0, 0, 24, false, 0, 0},
        {"special by its slot", PLAYER_STATE_ATTACK, DU_MOVE_SCREEN_SPECIAL, 2, 3, false, 41, 2},
        {"finale early", PLAYER_STATE_ATTACK, DU_MOVE_SPECIAL_FINALE, 2, 3, false, 41, 2},
        {"finale late", PLAYER_STATE_ATTACK, DU_MOVE_SPECIAL_FINALE, 4, 3, false, 41, 5},
        {"down in the air, tick 4", PLAYER_STATE_DOWN, 0, 0, 4, true, 0, 0},
        {"down in the air, tick 5", PLAYER_STATE_DOWN, 0, 0, 5, true, 0, 1},
        {"down in the air, tick 12", PLAYER_STATE_DOWN, 0, 0, 12, true, 0, 1},
        {"down in the air, late", PLAYER_STATE_KO, 0, 0, 60, true, 0, 4},
        {"down on the ground, 504", PLAYER_STATE_DOWN, 0, 0, 504, false, 0, 5},
        {"down on the ground, 510", PLAYER_STATE_DOWN, 0, 0, 510, false, 0, 7},
        {"down on the ground, late", PLAYER_STATE_KO, 0, 0, 900, false, 0, 10},
    };
    // The cases share one player with no SetUp in between; each sets the state, move, frame, tick
    // and airborne flag itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState& p = P(0);
        p.state = c.state;
        p.move = c.move;
        p.frame = c.frame;
        p.stateTick = c.tick;
        p.airborne = c.airborne;
        g_specialSlots[0].timeLeft = c.slotTime;
        PickPlayerFrame(&p);
        EXPECT_EQ(p.frame, c.picked);
        // The pick is written both to frame and to drawnFrame.
        EXPECT_EQ(p.drawnFrame, c.picked);
    }
}
