// Ve's moves: how each starts and plays, her follow-ups, the volleys her
// moves fire, the dive's homing, the clutch's loop and her frame pick.
#include "support/move_world.h"

namespace {

// Fixture pairing Ve with Du; every test drives P(0), so Ve is always the player under test.
class VeMoves : public MoveWorld {
  protected:
    void SetUp() override { SetUpPair(CHARACTER_VE, CHARACTER_DU); }
};

} // namespace

// Plays every move from its trigger and checks that it runs to the end, visiting every cell of its
// action exactly once in total.
TEST_F(VeMoves, EveryMoveStartsFromItsInputAndPlaysToItsEnd) {
    // Each entry holds a name, whether Ve starts airborne, how the move is started, a pad sequence
    // or request, and the move expected to start. Some inputs map elsewhere: an air quick tap up
    // and a dash attack request both give the air shot. Plain move ids and the raw index 10 pass
    // through unchanged.
    const MoveCase cases[] = {
        {"attack", false, START_BY_PAD, {PAD_ATTACK}, 0, VE_MOVE_SHOT},
        {"quick tap sideways", false, START_BY_PAD, {PAD_LEFT | PAD_ATTACK}, 0, VE_MOVE_RUSH_SHOT},
        {"quick tap up", false, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, VE_MOVE_GRAB_ARC},
        {"quick tap down", false, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, VE_MOVE_BOMB},
        {"air attack", true, START_BY_PAD, {PAD_ATTACK}, 0, VE_MOVE_AIR_SHOT},
        {"air quick tap up", true, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, VE_MOVE_AIR_SHOT},
        {"air quick tap sideways", true, START_BY_PAD, {PAD_RIGHT | PAD_ATTACK}, 0, VE_MOVE_AIR_RUSH_SHOT},
        {"air quick tap down", true, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, VE_MOVE_DIVE},
        {"down, forward",
         false,
         START_BY_PAD,
         {PAD_DOWN, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK},
         0,
         VE_MOVE_MINE},
        {"down, forward in the air",
         true,
         START_BY_PAD,
         {PAD_DOWN, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK},
         0,
         VE_MOVE_MINE},
        {"up, forward", false, START_BY_PAD, {PAD_UP, 0, PAD_LEFT, PAD_LEFT | PAD_ATTACK}, 0, VE_MOVE_CLUTCH},
        {"down, up", false, START_BY_PAD, {PAD_DOWN, 0, PAD_UP, PAD_UP | PAD_ATTACK}, 0, VE_MOVE_SNARE},
        {"special", false, START_BY_PAD, {PAD_SPECIAL}, 0, VE_MOVE_SCREEN_SPECIAL},
        {"special in the air", true, START_BY_PAD, {PAD_SPECIAL}, 0, VE_MOVE_SCREEN_SPECIAL},
        {"team move", false, START_BY_REQUEST, {}, MOVE_REQUEST_TEAM_MOVE, VE_MOVE_TEAM},
        {"rescue", false, START_BY_REQUEST, {}, MOVE_REQUEST_RESCUE, VE_MOVE_RESCUE},
        {"dash attack", true, START_BY_REQUEST, {}, MOVE_REQUEST_DASH_ATTACK, VE_MOVE_AIR_SHOT},
        {"cross shot", false, START_BY_REQUEST, {}, VE_MOVE_CROSS_SHOT, VE_MOVE_CROSS_SHOT},
        {"star volley", false, START_BY_REQUEST, {}, VE_MOVE_STAR_VOLLEY, VE_MOVE_STAR_VOLLEY},
        {"air cross shot", true, START_BY_REQUEST, {}, VE_MOVE_AIR_CROSS_SHOT, VE_MOVE_AIR_CROSS_SHOT},
        {"air star volley", true, START_BY_REQUEST, {}, VE_MOVE_AIR_STAR_VOLLEY, VE_MOVE_AIR_STAR_VOLLEY},
        {"move 10", true, START_BY_REQUEST, {}, 10, 10},
        {"grab launch", false, START_BY_REQUEST, {}, VE_MOVE_GRAB_LAUNCH, VE_MOVE_GRAB_LAUNCH},
        {"snare finish", false, START_BY_REQUEST, {}, VE_MOVE_SNARE_FINISH, VE_MOVE_SNARE_FINISH},
        {"clutch slam", false, START_BY_REQUEST, {}, VE_MOVE_CLUTCH_SLAM, VE_MOVE_CLUTCH_SLAM},
        {"special barrage", false, START_BY_REQUEST, {}, VE_MOVE_SPECIAL_BARRAGE, VE_MOVE_SPECIAL_BARRAGE},
        {"special finale", true, START_BY_REQUEST, {}, VE_MOVE_SPECIAL_FINALE, VE_MOVE_SPECIAL_FINALE},
    };
    // The cases share one fixture, so each case calls SetUp() again to reset the world.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MovePlay play = PlayCase(c);
        // ASSERT stops this case here, because a different move would index the wrong action
        // below.
        ASSERT_EQ(play.startedMove, c.expectedMove);
        EXPECT_TRUE(play.ended);
        // Actions for moves sit after PLAYER_ACTION_FIRST_MOVE, so the move id is offset to find
        // its action.
        const int cells = P(0).actions[c.expectedMove + PLAYER_ACTION_FIRST_MOVE].cellCount;
        // framesSeen is a bitmask with one bit per cell, so a fully played action with 5 cells
        // gives (1 << 5) - 1 = 0x1f.
        EXPECT_EQ(play.framesSeen, (1u << cells) - 1);
        // The update count is the sum of all frame durations plus one more update.
        EXPECT_EQ(play.updates, SumDurations(P(0), c.expectedMove) + 1);
        EXPECT_EQ(play.badPick, "");
    }
}

// The clutch's pummel loops frames 2-4 until its hold object lets go.
TEST_F(VeMoves, ClutchPummelLoops) {
    SetPad(0);
    StartPlayerMove(&P(0), VE_MOVE_CLUTCH_PUMMEL);
    P(0).frames[23][2].duration = 3; // stand in for the hold object's strike
    // Plays up to 300 updates; the loop should keep the move alive past that cap.
    MovePlay play = PlayToEnd(300);
    EXPECT_FALSE(play.ended);
    // 0x1f means bits 0-4: frames 0 to 4 were all shown, and the looping never moved past them.
    EXPECT_EQ(play.framesSeen, 0x1fu);
    EXPECT_EQ(P(0).move, VE_MOVE_CLUTCH_PUMMEL);
}

// Checks which move VeFollowUp chains into, and how it changes the stock gauge and facing.
TEST_F(VeMoves, FollowUpChoice) {
    // Case inputs are the current move, airborne and connected flags, whether a chain target
    // exists, the held pad, and the three-tap history. The expectations are the returned move, the
    // stock left over and the facing.
    struct Case {
        const char* name;
        uint8_t move;
        bool airborne, connected, target;
        uint32_t held;
        uint8_t older, prev, last;
        int stock;
        uint16_t expected;
        int stockAfter;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {"shot before it connected", 0, false, false, true, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"shot after it connected", 0, false, true, false, 0, 0, 0, 0, 300, VE_MOVE_CROSS_SHOT, 300, 0},
        {"cross shot up without a target", 1, false, true, false, PAD_UP, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"cross shot up", 1, false, false, true, PAD_UP, 0, 0, 0, 300, VE_MOVE_GRAB_ARC, 300, 0},
        {"cross shot down", 1, false, false, true, PAD_DOWN, 0, 0, 0, 300, VE_MOVE_BOMB, 300, 0},
        {"cross shot", 1, false, false, true, 0, 0, 0, 0, 300, VE_MOVE_STAR_VOLLEY, 300, 0},
        {"star volley", 2, false, false, true, 0, 0, 0, 0, 300, VE_MOVE_RUSH_SHOT, 300, 0},
        {"air shot connected", 6, true, true, false, 0, 0, 0, 0, 300, VE_MOVE_AIR_CROSS_SHOT, 300, 0},
        {"air cross shot down", 7, true, false, true, PAD_DOWN, 0, 0, 0, 300, VE_MOVE_DIVE, 300, 0},
        {"air star volley", 8, true, false, true, 0, 0, 0, 0, 300, VE_MOVE_AIR_RUSH_SHOT, 300, 0},
        {"ground move in the air", 1, true, false, true, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"a special takes nothing", VE_MOVE_SNARE, false, true, true, 0, 0, TAP_DOWN, TAP_LEFT, 300,
         INDEX_NONE, 300, 0},
        {"down, left: mine", 0, false, false, false, 0, 0, TAP_DOWN, TAP_LEFT, 250, VE_MOVE_MINE, 100, 1},
        {"up, left: clutch", 2, false, false, false, 0, 0, TAP_UP, TAP_LEFT, 100, VE_MOVE_CLUTCH, 0, 1},
        {"down, up: snare", 11, true, false, false, 0, 0, TAP_DOWN, TAP_UP, 100, VE_MOVE_SNARE, 0, 0},
        {"down, left, up: snare facing left", 0, false, false, false, 0, TAP_DOWN, TAP_LEFT, TAP_UP, 100,
         VE_MOVE_SNARE, 0, 1},
        {"no stock: turned, falls through", 0, false, true, false, 0, 0, TAP_DOWN, TAP_LEFT, 99,
         VE_MOVE_CROSS_SHOT, 99, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, because each case writes player fields and globals directly.
        SetUp();
        PlayerState& p = P(0);
        SetPad(c.held);
        p.move = c.move;
        p.airborne = c.airborne;
        p.attackConnected = c.connected;
        // A present target is placed in enemy slot 4; otherwise the chain target is INDEX_NONE.
        g_chainTarget = c.target ? 4 : INDEX_NONE;
        p.olderTap = c.older;
        p.prevTap = c.prev;
        p.lastTap = c.last;
        // The tap window is opened only when a last tap exists, so cases without taps cannot
        // complete a motion.
        p.tapWindow = c.last != TAP_NONE ? 6 : 0;
        // The stock value is narrowed to the gauge's 16-bit type.
        g_stockGauge = (uint16_t)c.stock;
        EXPECT_EQ(VeFollowUp(&p), c.expected);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
        EXPECT_EQ(p.facing, c.facingAfter);
    }
}

// Objects beyond the spawn marks: the cross shot's second shot at tick 8 of
// frame 0 and the volley's shots 2-5 at tick 1 of frames 4-7.
TEST_F(VeMoves, ShotsBeyondTheSpawnMarks) {
    // Each case holds a move, whether it starts in the air, and how many objects it should fire in
    // total.
    struct Case {
        const char* name;
        uint8_t move;
        bool inAir;
        int objects;
    };
    const Case cases[] = {
        {"cross shot", VE_MOVE_CROSS_SHOT, false, 2},   {"air cross shot", VE_MOVE_AIR_CROSS_SHOT, true, 2},
        {"star volley", VE_MOVE_STAR_VOLLEY, false, 5}, {"air star volley", VE_MOVE_AIR_STAR_VOLLEY, true, 5},
        {"special", VE_MOVE_SCREEN_SPECIAL, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Air variants must be started from the air.
        if (c.inAir) PutInAir(P(0));
        SetPad(0);
        StartPlayerMove(&P(0), c.move);
        // Records the action now, so only objects spawned by this move's action are counted.
        const int action = P(0).action;
        int spawned = 0;
        // Steps until Ve leaves the attack states, with a 200-frame cap so a stuck move cannot
        // loop forever.
        for (int i = 0; i < 200 && P(0).state >= PLAYER_STATE_ATTACK && P(0).state <= PLAYER_STATE_AIR_ATTACK;
             i++) {
            // Snapshots live objects before each frame, so NewObjects sees only what that frame
            // added.
            const LiveObjects before = NoteLiveObjects();
            Frame();
            spawned += NewObjects(before, action);
        }
        EXPECT_EQ(spawned, c.objects);
    }
}

// While it winds up the dive steers toward the chain target, at most 6 a frame.
TEST_F(VeMoves, DiveHomesOnTheChainTarget) {
    PutInAir(P(0));
    g_chainTarget = 2;
    // The target is placed 400 px ahead and 40 px below.
    g_enemySlots[2].x = P(0).x + 400;
    g_enemySlots[2].y = P(0).y + 40;
    SetPad(0);
    StartPlayerMove(&P(0), VE_MOVE_DIVE);
    // Vertical speed is cleared so any vertical steering would show up.
    P(0).vy = 0.0f;
    VeMoveBehaviour(&P(0));
    // The far target ahead gives the capped speed of 6.
    EXPECT_EQ(P(0).vx, 6.0f);
    EXPECT_EQ(P(0).vy, 0.0f); // within 48 px: left alone
    // Moves the target 80 px behind; the expected vx is -5.
    g_enemySlots[2].x = P(0).x - 80;
    VeMoveBehaviour(&P(0));
    EXPECT_EQ(P(0).vx, -5.0f);
    // At frame 2 the wind-up is over, so moving the target back ahead no longer changes vx.
    P(0).frame = 2;
    g_enemySlots[2].x = P(0).x + 400;
    VeMoveBehaviour(&P(0));
    EXPECT_EQ(P(0).vx, -5.0f);
}

// Checks which frame PickPlayerFrame chooses from the state, the state tick and the airborne flag.
TEST_F(VeMoves, FramePick) {
    struct Case {
        const char* name;
        uint8_t state;
        int tick;
        bool airborne;
        uint8_t picked;
    };
    // Standing gives frame 5 at tick 47 but 0 at tick 48. On the ground, the down states step from
    // 4 at tick 505 to 5 from 506 through 511, then to 6 at tick 512.
    const Case cases[] = {
        {"stand tick 47", PLAYER_STATE_STAND, 47, false, 5},
        {"stand tick 48", PLAYER_STATE_STAND, 48, false, 0},
        {"walk", PLAYER_STATE_WALK, 29, false, 5},
        {"hurt", PLAYER_STATE_HURT, 20, false, 0},
        {"down in the air", PLAYER_STATE_DOWN, 13, true, 0},
        {"down in the air later", PLAYER_STATE_KO, 40, true, 3},
        {"down on the ground 505", PLAYER_STATE_DOWN, 505, false, 4},
        {"down on the ground 506", PLAYER_STATE_DOWN, 506, false, 5},
        {"down on the ground 511", PLAYER_STATE_DOWN, 511, false, 5},
        {"down on the ground 512", PLAYER_STATE_KO, 512, false, 6},
    };
    // No SetUp per case; each case overwrites the only fields the pick reads here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState& p = P(0);
        p.state = c.state;
        p.stateTick = c.tick;
        p.airborne = c.airborne;
        PickPlayerFrame(&p);
        // Both frame and drawnFrame must take the picked value.
        EXPECT_EQ(p.frame, c.picked);
        EXPECT_EQ(p.drawnFrame, c.picked);
    }
}
